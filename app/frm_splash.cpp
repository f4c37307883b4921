#include "app/frm_splash.h"

#include "main_window/icons.h"
#include "platform/runtime/utf16.h"

namespace dolmet {

namespace {

struct LabelDesign {
  forms::Label frmSplash::*label;
  const char16_t* caption;
  float left, top, width, height;
  float points;
  bool bold;
  int16_t alignment;
  bool auto_size;
};

constexpr LabelDesign kLabels[] = {
    {&frmSplash::lblCopyright, u"Copyright", 4560, 3060, 2415, 255, 8.25f, false, forms::vbLeftJustify, false},
    {&frmSplash::lblCompany, u"Company", 4560, 3270, 2415, 255, 8.25f, false, forms::vbLeftJustify, false},
    {&frmSplash::lblWarning, u"Warning", 150, 3660, 6855, 195, 8.25f, false, forms::vbLeftJustify, false},
    {&frmSplash::lblVersion, u"Version", 5970, 2700, 885, 285, 12, true, forms::vbRightJustify, true},
    {&frmSplash::lblPlatform, u"Platform", 5580, 2340, 1275, 360, 15.75f, true, forms::vbRightJustify, true},
    {&frmSplash::lblProductName, u"Product", 2520, 1140, 2430, 765, 32.25f, true, forms::vbLeftJustify, true},
    {&frmSplash::lblLicenseTo, u"LicenseTo", 120, 240, 6855, 255, 8.25f, false, forms::vbRightJustify, false},
    {&frmSplash::lblCompanyProduct, u"CompanyProduct", 2355, 705, 3000, 435, 18, true, forms::vbLeftJustify, true},
};

constexpr int16_t kEscape = 27;

}  // namespace

frmSplash::frmSplash() {
  Frame1.Click = [this] { Frame1_Click(); };
  cmdCancelConversion.Click = [this] { cmdCancelConversion_Click(); };
}

void frmSplash::Design() {
  SetCaption(u"");
  SetBorderStyle(forms::vbFixedDouble);
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetClientWidth(7380);
  SetClientHeight(4245);

  Frame1.Move(150, 60, 7080, 4050);
  Frame1.SetCaption(u"");

  imgLogo.SetContainer(Frame1);
  imgLogo.Move(360, 795, 1815, 2385);
  imgLogo.SetPicture(LogoPicture());

  for (const LabelDesign& d : kLabels) {
    forms::Label& label = this->*d.label;
    label.SetContainer(Frame1);
    label.Move(d.left, d.top, d.width, d.height);
    forms::Font font;
    font.Name = u"Arial";
    font.Size = d.points;
    font.Weight = d.bold ? forms::kWeightBold : forms::kWeightNormal;
    font.Charset = forms::kCharsetWestern;
    label.SetFont(font);
    label.SetAlignment(d.alignment);
    // The caption goes in after AutoSize so that the label is fitted to it.
    label.SetAutoSize(d.auto_size);
    label.SetCaption(d.caption);
  }

  // Below the logo, left of the copyright lines, above the warning.
  forms::Font note_font;
  note_font.Name = u"Arial";
  note_font.Size = 8.25f;
  note_font.Weight = forms::kWeightNormal;
  note_font.Charset = forms::kCharsetCyrillic;
  cmdCancelConversion.SetContainer(Frame1);
  cmdCancelConversion.Move(150, 3225, 1215, 375);
  cmdCancelConversion.SetFont(note_font);
  cmdCancelConversion.SetCaption(u"Отмена");
  cmdCancelConversion.SetVisible(false);
  lblConversion.SetContainer(Frame1);
  lblConversion.Move(1440, 3210, 3015, 420);
  lblConversion.SetFont(note_font);
  lblConversion.SetWordWrap(true);
  lblConversion.SetVisible(false);
}

void frmSplash::ShowConversionNote(int64_t seconds) {
  converting_ = true;
  lblConversion.SetCaption(u"LibreOffice преобразует шаблон в .docx, не дольше " + rt::DecimalString(seconds) +
                           u" секунд.");
  lblConversion.SetVisible(true);
  cmdCancelConversion.SetVisible(true);
}

void frmSplash::HideConversionNote() {
  converting_ = false;
  lblConversion.SetVisible(false);
  cmdCancelConversion.SetVisible(false);
}

void frmSplash::cmdCancelConversion_Click() { conversion_cancelled_ = true; }

void frmSplash::Form_Load() {
  lblVersion.SetCaption(u"Version " + rt::DecimalString(forms::App.Major()) + u"." +
                        rt::DecimalString(forms::App.Minor()) + u"." + rt::DecimalString(forms::App.Revision()));
  lblProductName.SetCaption(forms::App.Title());
}

void frmSplash::Form_KeyPress(int16_t& KeyAscii) {
  if (converting_) {
    if (KeyAscii == kEscape) conversion_cancelled_ = true;
    return;
  }
  forms::Unload(*this);  // any key closes the splash window
}

void frmSplash::Frame1_Click() {
  if (!converting_) forms::Unload(*this);
}

}  // namespace dolmet
