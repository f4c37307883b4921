#pragma once
// frmSplash: the start-up screen, a captionless dialog-framed window with the
// logo, the application title and the version.
#include <cstdint>

#include "platform/forms/forms.h"

namespace dolmet {

class frmSplash : public forms::Form {
 public:
  frmSplash();

  // In their stored order; all but Frame1 lie inside Frame1.
  forms::Frame Frame1;
  forms::Image imgLogo;
  forms::Label lblCopyright;
  forms::Label lblCompany;
  forms::Label lblWarning;
  forms::Label lblVersion;
  forms::Label lblPlatform;
  forms::Label lblProductName;
  forms::Label lblLicenseTo;
  forms::Label lblCompanyProduct;
  // Shown only while the template is converted to .docx at start-up.
  forms::CommandButton cmdCancelConversion;
  forms::Label lblConversion;

  // While the template is converted: the note and the button show, and Esc or the button
  // cancels. Other keys and clicks on the frame leave the window up meanwhile, as it is what
  // shows that the program is busy and how to stop it.
  void ShowConversionNote(int64_t seconds);  // the conversion's time bound
  void HideConversionNote();
  bool ConversionCancelled() const { return conversion_cancelled_; }

 protected:
  void Design() override;
  void Form_Load() override;
  void Form_KeyPress(int16_t& KeyAscii) override;

 private:
  void Frame1_Click();
  void cmdCancelConversion_Click();

  bool converting_ = false;
  bool conversion_cancelled_ = false;
};

}  // namespace dolmet
