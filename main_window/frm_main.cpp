#include "main_window/frm_main.h"

#include "main_window/icons.h"

namespace dolmet {

namespace {

forms::Font TimesNewRoman(float points, bool bold) {
  forms::Font font;
  font.Name = u"Times New Roman";
  font.Size = points;
  font.Weight = bold ? forms::kWeightBold : forms::kWeightNormal;
  font.Charset = forms::kCharsetCyrillic;
  return font;
}

}  // namespace

frmMain::frmMain() = default;

void frmMain::Design() {
  SetCaption(u"Формирование пояснительной записки к дипломному проекту");
  SetBorderStyle(forms::vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  SetIcon(WindowIcon());
  // CreateMainWindow gives the window its size and place before it is shown.
  SetClientWidth(6855);
  SetClientHeight(5925);

  lblStepName.Move(480, 120, 6135, 255);
  lblStepName.SetCaption(u"Название шага");
  lblStepName.SetFont(TimesNewRoman(14.25f, true));
  lblStepName.SetAlignment(forms::vbCenter);
  lblStepName.SetBackStyle(forms::vbTransparent);

  lblStepDescription.Move(240, 720, 3375, 255);
  lblStepDescription.SetVisible(false);
  lblStepDescription.SetCaption(u"Метка для приветствия");
  lblStepDescription.SetFont(TimesNewRoman(12, false));
  lblStepDescription.SetAlignment(forms::vbLeftJustify);
  lblStepDescription.SetBackStyle(forms::vbTransparent);
  lblStepDescription.SetWordWrap(true);

  fraIntroduction.Move(240, 1200, 3375, 1335);
  fraIntroduction.SetVisible(false);
  fraIntroduction.SetCaption(u"");

  forms::OptionButton& option0 = optIntroduction(0);
  option0.SetContainer(fraIntroduction);
  option0.Move(240, 240, 2895, 350);
  option0.SetVisible(false);
  option0.SetCaption(u"Option1");

  forms::Label& key0 = lblKey(0);
  key0.Move(120, 2880, 2895, 330);
  key0.SetVisible(false);
  key0.SetCaption(u"Метка пояснения к вводу");
  key0.SetFont(TimesNewRoman(12, false));
  key0.SetAlignment(forms::vbRightJustify);
  key0.SetBackStyle(forms::vbTransparent);

  forms::TextBox& value0 = txtValue(0);
  value0.Move(3360, 2880, 2895, 330);
  value0.SetVisible(false);
  value0.SetText(u"Text1");
  value0.SetFont(TimesNewRoman(9.75f, false));

  cmdNext.Move(2880, 5280, 2055, 500);
  cmdNext.SetVisible(false);
  cmdNext.SetCaption(u"Далее");
  forms::Font button;
  button.Name = u"MS Sans Serif";
  button.Size = 9.75f;
  button.Weight = forms::kWeightBold;
  button.Charset = forms::kCharsetCyrillic;
  cmdNext.SetFont(button);
}

}  // namespace dolmet
