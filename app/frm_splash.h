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

 protected:
  void Design() override;
  void Form_Load() override;
  void Form_KeyPress(int16_t& KeyAscii) override;

 private:
  void Frame1_Click();
};

}  // namespace dolmet
