#pragma once
// Label: a caption with alignment, optional transparent background, word wrap
// and auto-size.
#include <functional>
#include <string>

#include "platform/forms/control.h"

namespace forms {

class Label : public Control {
 public:
  Label();

  const std::u16string& Caption() const;
  void SetCaption(const std::u16string& caption);
  int16_t Alignment() const;  // vbLeftJustify, vbRightJustify, vbCenter
  void SetAlignment(int16_t alignment);
  // AutoSize fits the label to its caption when the caption, font or wrapping
  // changes at run time; the edge named by Alignment stays in place.
  bool AutoSize() const;
  void SetAutoSize(bool auto_size);
  int16_t BackStyle() const;  // vbTransparent, vbOpaque (default)
  void SetBackStyle(int16_t back_style);
  // Wraps at word boundaries within the width; with AutoSize only the height grows.
  bool WordWrap() const;
  void SetWordWrap(bool word_wrap);

  std::function<void()> Click;

 protected:
  void LayoutChanged() override;
  void ResetProperties() override;
  void CopyPropertiesFrom(const Control& source) override;

 private:
  struct Props {
    std::u16string caption;
    int16_t alignment = 0;
    bool auto_size = false;
    int16_t back_style = 1;
    bool word_wrap = false;
  };
  void FitToCaption();
  Props props_;
};

}  // namespace forms
