#pragma once
// Form: a top-level window. A program's window is a class derived from Form
// whose controls are its members, for example
//
//   class frmMain : public forms::Form {
//    public:
//     forms::Label lblStepName;
//     forms::ControlArray<forms::OptionButton> optIntroduction;
//     forms::CommandButton cmdNext;
//    protected:
//     void Design() override;                    // the design-time properties
//     void Form_Unload(int16_t& Cancel) override;
//   };
//
// Create windows with forms::New<frmMain>() so that the toolkit can keep a
// window alive while one of its events runs. Controls attach to the form
// whose constructor runs last, so do not create another form in a member
// initialiser that precedes controls. A form is loaded implicitly by the
// first access to any property of it or of its controls (or by Show / Load);
// loading resets every property to its default, runs Design(), creates the
// native window (hidden) and raises Form_Load. forms::Unload(form) raises
// Form_QueryUnload and Form_Unload; a non-zero Cancel keeps the form loaded.
// After an unload the run-time elements of its control arrays are gone and the
// next access loads the form again with its design values.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/font.h"
#include "platform/forms/picture.h"

namespace forms {

class Control;
class ControlArrayBase;
struct FrameMetrics;

class Form : public std::enable_shared_from_this<Form> {
 public:
  Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form();

  // Outer position and size (frame and title bar included), in twips.
  float Left() const;
  float Top() const;
  float Width() const;
  float Height() const;
  void SetLeft(float twips);
  void SetTop(float twips);
  void SetWidth(float twips);
  void SetHeight(float twips);
  void Move(float left, float top, float width, float height);
  // Client area, in twips (read-only, as ScaleMode is always twips here).
  float ScaleWidth() const;
  float ScaleHeight() const;
  // Design-time client size (what a form designer stores); the outer size
  // follows from it and the frame metrics.
  void SetClientWidth(float twips);
  void SetClientHeight(float twips);
  // Twips per pixel of the screen this form is on.
  float TwipsPerPixelX() const;
  float TwipsPerPixelY() const;

  const std::u16string& Caption() const;
  void SetCaption(const std::u16string& caption);
  int16_t BorderStyle() const;  // vbBSNone ... vbSizableToolWindow; default vbSizable
  void SetBorderStyle(int16_t border_style);
  bool ControlBox() const;
  void SetControlBox(bool control_box);
  bool MinButton() const;
  void SetMinButton(bool min_button);
  bool MaxButton() const;
  void SetMaxButton(bool max_button);
  bool ShowInTaskbar() const;
  void SetShowInTaskbar(bool show_in_taskbar);
  bool KeyPreview() const;
  void SetKeyPreview(bool key_preview);
  const forms::Picture& Icon() const;
  void SetIcon(const forms::Picture& icon);
  int16_t MousePointer() const;  // vbDefault, vbHourglass, ...
  void SetMousePointer(int16_t pointer);
  // The form's own font: the font its controls start with.
  const forms::Font& Font() const;
  void SetFont(const forms::Font& font);

  bool Visible() const;
  void SetVisible(bool visible);
  // Modeless, with no owner window: loads the form if needed and shows it.
  void Show();
  void Hide();

  bool IsLoaded() const { return state_ == State::kLoaded || state_ == State::kUnloading; }
  bool IsUnloading() const { return state_ == State::kUnloading; }
  // Inside Design(), while the form is being loaded.
  bool IsDesigning() const { return state_ == State::kLoading; }

  // Every control of the form, design-time and run-time, in creation order.
  const std::vector<Control*>& Controls() const { return controls_; }
  // The same controls in the tab order (TabIndex 0 first).
  const std::vector<Control*>& TabOrder() const { return tab_order_; }
  // The control that has the focus, or nullptr when the form itself has it
  // (no control could take it, or the one that had it was hidden, disabled or
  // unloaded: the next Tab starts again at the first tab stop).
  Control* ActiveControl() const;

 protected:
  // Sets the design-time properties of the form and its controls; runs at every load.
  virtual void Design() {}
  virtual void Form_Load() {}
  // Only for character keys, and only when KeyPreview is on; setting KeyAscii
  // to 0 swallows the key.
  virtual void Form_KeyPress(int16_t& KeyAscii) { (void)KeyAscii; }
  // UnloadMode: vbFormControlMenu (the user closed the window) or vbFormCode.
  virtual void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
  }
  virtual void Form_Unload(int16_t& Cancel) { (void)Cancel; }

 private:
  friend class Control;
  friend class ControlArrayBase;
  friend class ViewEvents;
  friend void Load(Form& form);
  friend void Unload(Form& form);
  friend void UnloadSilently(Form& form);
  friend class FormRegistry;

  enum class State { kUnloaded, kLoading, kLoaded, kUnloading };
  struct Props {
    float left = 0, top = 0;
    float client_width = 4680, client_height = 3195;
    std::u16string caption;
    int16_t border_style = 2;
    bool control_box = true, min_button = true, max_button = true;
    bool show_in_taskbar = true;
    bool key_preview = false;
    forms::Picture icon;
    int16_t mouse_pointer = 0;
    forms::Font font;
    bool visible = false;
  };

  void Touch() const;  // implicit load
  void DoLoad();
  void DoUnload(int16_t unload_mode);
  void DestroyNatives();
  void Changed();
  void AddControl(Control* control);
  void RemoveControl(Control* control);
  void AddArray(ControlArrayBase* array);
  void FocusOn(Control* control);
  // The focused control (or a frame around it) was hidden or disabled: the
  // form itself has the focus now, and showing it again does not give it back.
  void DropLostFocus();
  void RemoveArray(ControlArrayBase* array);
  FrameMetrics WindowFrame() const;  // for the current border style and title bar
  float FrameWidth() const;          // outer minus client, in twips
  float FrameHeight() const;

  State state_ = State::kUnloaded;
  bool native_ = false;
  Props props_;
  std::vector<Control*> controls_;
  std::vector<Control*> tab_order_;
  Control* active_ = nullptr;
  // The button or option that Space went down on; it is pressed when Space
  // comes up, unless the focus left it meanwhile.
  Control* space_down_on_ = nullptr;
  std::vector<ControlArrayBase*> arrays_;
};

// Creates a window object; it is loaded at its first use.
template <class F>
std::shared_ptr<F> New() {
  return std::make_shared<F>();
}

// The Load and Unload statements for forms. Unloading a form that is not
// loaded, or one that is already unloading, does nothing.
void Load(Form& form);
void Unload(Form& form);
template <class F>
void Unload(const std::shared_ptr<F>& form) {
  if (form) Unload(*form);
}

}  // namespace forms
