#pragma once
// TextBox: one line of editable text.
#include <functional>
#include <string>

#include "platform/forms/control.h"

namespace forms {

class TextBox : public Control {
 public:
  TextBox();

  const std::u16string& Text() const;
  void SetText(const std::u16string& text);

  // Raised whenever Text changes, by typing or by code.
  std::function<void()> Change;

 protected:
  void ResetProperties() override;
  void CopyPropertiesFrom(const Control& source) override;

 private:
  friend class ViewEvents;
  struct Props {
    std::u16string text;
  };
  Props props_;
};

}  // namespace forms
