#pragma once
// Small windows shared by the toolkit's tests.
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/forms.h"

namespace forms::testing {

// A window with one control of each kind, two option groups and three arrays,
// recording every event it gets.
class TestForm : public Form {
 public:
  Label lblTitle;
  TextBox txtName;
  CommandButton cmdGo;
  Frame fraGroup;
  OptionButton optFormA;
  OptionButton optFormB;
  OptionButton optFrameA;
  OptionButton optFrameB;
  Image imgLogo;
  ControlArray<OptionButton> optChoice;
  ControlArray<Label> lblKey;
  ControlArray<TextBox> txtValue;

  std::vector<std::string> events;
  int16_t cancel_unload = 0;
  int16_t cancel_query_unload = 0;
  std::function<void()> on_load;
  std::function<void(int16_t&)> on_unload;
  std::function<void(int16_t&)> on_key_press;

  TestForm() {
    cmdGo.Click = [this] { events.push_back("cmdGo_Click"); };
    fraGroup.Click = [this] { events.push_back("fraGroup_Click"); };
  }

 protected:
  void Design() override {
    SetCaption(u"Test");
    SetBorderStyle(vbFixedSingle);
    SetClientWidth(6000);
    SetClientHeight(4000);
    lblTitle.Move(120, 120, 3000, 255);
    lblTitle.SetCaption(u"Title");
    txtName.Move(120, 500, 3000, 330);
    txtName.SetText(u"Text1");
    cmdGo.Move(120, 900, 1500, 450);
    cmdGo.SetCaption(u"Go");
    fraGroup.Move(3300, 120, 2500, 2000);
    optFormA.Move(120, 1500, 1500, 300);
    optFormB.Move(120, 1850, 1500, 300);
    optFrameA.SetContainer(fraGroup);
    optFrameA.Move(100, 300, 2000, 300);
    optFrameB.SetContainer(fraGroup);
    optFrameB.Move(100, 650, 2000, 300);
    optChoice(0).SetContainer(fraGroup);
    optChoice(0).Move(240, 240, 2000, 350);
    optChoice(0).SetCaption(u"Option1");
    optChoice(0).SetVisible(false);
    lblKey(0).Move(120, 2880, 2895, 330);
    lblKey(0).SetCaption(u"Key");
    lblKey(0).SetAlignment(vbRightJustify);
    lblKey(0).SetBackStyle(vbTransparent);
    lblKey(0).SetFont(StdFont{u"Times New Roman", 12, kWeightNormal, kCharsetCyrillic});
    lblKey(0).SetVisible(false);
    txtValue(0).Move(3360, 2880, 2895, 330);
    txtValue(0).SetText(u"Text1");
    txtValue(0).SetVisible(false);
  }
  void Form_Load() override {
    events.push_back("Form_Load");
    if (on_load) on_load();
  }
  void Form_KeyPress(int16_t& KeyAscii) override {
    events.push_back("Form_KeyPress " + std::to_string(KeyAscii));
    if (on_key_press) on_key_press(KeyAscii);
  }
  void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override {
    events.push_back("Form_QueryUnload " + std::to_string(UnloadMode));
    Cancel = cancel_query_unload;
  }
  void Form_Unload(int16_t& Cancel) override {
    events.push_back("Form_Unload");
    Cancel = cancel_unload;
    if (on_unload) on_unload(Cancel);
  }
};

}  // namespace forms::testing
