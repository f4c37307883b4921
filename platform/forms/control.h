#pragma once
// What every control shares: its form, its container, position and size in
// twips (relative to the container's client area), Visible, Enabled and Font.
//
// Controls are members of a class derived from Form and attach themselves to
// that form when constructed. Every property access loads the form first if it
// is not loaded (raising Form_Load), as the toolkit does.
#include <cstdint>

#include "platform/forms/font.h"

namespace forms {

class Form;
class Frame;

enum class ControlKind { kLabel, kTextBox, kCommandButton, kFrame, kOptionButton, kImage };

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  ControlKind Kind() const { return kind_; }
  Form& Parent() const { return *form_; }
  // The frame this control lies in, or nullptr when it lies on the form.
  Frame* Container() const;
  void SetContainer(Frame& frame);
  void SetContainer(Form& form);  // back onto the form itself

  // -1 for a control that is not an element of a control array.
  int16_t Index() const { return index_; }

  // Written sizes below zero raise 380 "Invalid property value".
  float Left() const;
  float Top() const;
  float Width() const;
  float Height() const;
  void SetLeft(float twips);
  void SetTop(float twips);
  void SetWidth(float twips);
  void SetHeight(float twips);
  void Move(float left, float top, float width, float height);

  bool Visible() const;
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);

  // The tab order. Every control has a place in it, labels and frames too,
  // though only text boxes, command buttons and option buttons take the
  // focus. Design-time controls come in the order they were created; a loaded
  // array element takes the next place after the last. Setting TabIndex moves
  // the control there and shifts the others; a value past the end means the
  // end; below zero is 380 "Invalid property value".
  int16_t TabIndex() const;
  void SetTabIndex(int16_t index);
  bool TabStop() const;  // whether Tab stops here; default True
  void SetTabStop(bool tab_stop);
  // Whether the control can have the focus now: a kind that takes it, loaded,
  // and visible and enabled together with every container it lies in.
  bool CanHaveFocus() const;
  // Gives the control the focus; 5 "Invalid procedure call or argument" when
  // it cannot have it.
  void SetFocus();

  const forms::Font& Font() const;
  void SetFont(const forms::Font& font);
  void SetFontName(const std::u16string& name);
  void SetFontSize(float points);
  void SetFontBold(bool bold);  // weight 700 or 400
  void SetFontWeight(int16_t weight);
  void SetFontCharset(int16_t charset);

 protected:
  explicit Control(ControlKind kind);
  // The form must be loaded before any property is read or written.
  void Touch() const;
  // Tells the view that a property changed (when the control has a native).
  void Changed();
  // Geometry or font changed; labels re-fit themselves here.
  virtual void LayoutChanged() {}
  // Back to the values of a freshly created control, before the form's Design runs.
  virtual void ResetProperties();
  // A control array's Load: everything of the source but Visible (and Value).
  virtual void CopyPropertiesFrom(const Control& source);

 private:
  friend class Form;
  friend class ControlArrayBase;
  friend class ViewEvents;
  template <class T>
  friend class ControlArray;

  struct Common {
    float left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    bool enabled = true;
    bool tab_stop = true;
    forms::Font font;
    Frame* container = nullptr;
  };
  float SnapX(float twips) const;
  float SnapY(float twips) const;

  ControlKind kind_;
  Form* form_;
  int16_t index_ = -1;
  bool native_ = false;  // the view has created a native for it
  Common common_;
};

}  // namespace forms
