// KeyPress: character keys only, to KeyPreview forms, with their ANSI codes.
#include <gtest/gtest.h>

#include <functional>

#include "platform/forms/headless/headless_view.h"
#include "platform/forms/view_events.h"
#include "tests/platform/forms/test_forms.h"

namespace forms {
namespace {

using headless::HeadlessView;
using testing::TestForm;

TEST(Keyboard, OnlyKeyPreviewFormsGetKeyPress) {
  HeadlessView view;
  for (bool preview : {false, true}) {
    auto f = New<TestForm>();
    f->Show();
    f->SetKeyPreview(preview);
    view.PressKey(*f, u'a');
    view.PressNonCharacterKey(*f);
    view.PressKeyAscii(*f, 13);
    std::vector<std::string> expected = {"Form_Load"};
    if (preview) expected.insert(expected.end(), {"Form_KeyPress 97", "Form_KeyPress 13"});
    EXPECT_EQ(f->events, expected);
  }
}

TEST(Keyboard, AnsiKeyCodes) {
  struct Case {
    char16_t character;
    int16_t code;
  };
  for (const Case c : {Case{u'a', 97}, Case{u'A', 65}, Case{u' ', 32}, Case{u'\r', 13}, Case{u'\x1b', 27},
                       Case{u'\b', 8}, Case{u'\x01', 1}, Case{u'А', 192}, Case{u'я', 255}, Case{u'Ё', 168},
                       Case{u'ё', 184}, Case{u'№', 185}, Case{u'€', 136}, Case{u'中', 63}}) {
    SCOPED_TRACE(static_cast<int>(c.character));
    EXPECT_EQ(AnsiKeyCode(c.character), c.code);
    if (c.code != 63) {
      EXPECT_EQ(CharacterOfAnsiKeyCode(c.code), c.character) << "and back";
    }
  }
}

// The splash window's pattern: any key unloads it.
TEST(Keyboard, KeyPressThatUnloadsTheForm) {
  HeadlessView view;
  auto f = New<TestForm>();
  f->SetKeyPreview(true);
  f->Show();
  f->on_key_press = [&](int16_t&) { Unload(*f); };
  view.PressKey(*f, u'x');
  EXPECT_FALSE(f->IsLoaded());
}

}  // namespace
}  // namespace forms

// --- the toolkit's keyboard rules: Tab, option groups, Enter, Esc, Space ---

namespace forms {
namespace {

using headless::HeadlessView;
using testing::TestForm;

// TestForm's tab stops in creation order: txtName, cmdGo, the form's option
// group (optFormA, optFormB) and the frame's (optFrameA, optFrameB, optChoice).
class KeyboardRules : public ::testing::Test {
 protected:
  KeyboardRules() {
    f = New<TestForm>();
    f->SetKeyPreview(true);
    for (OptionButton* o : {&f->optFormA, &f->optFormB, &f->optFrameA, &f->optFrameB}) {
      o->Click = [this, o] { f->events.push_back(NameOf(o) + "_Click"); };
    }
    f->Show();
    f->events.clear();
  }
  std::string NameOf(const Control* c) const {
    if (c == nullptr) return "(form)";
    const std::pair<const Control*, const char*> names[] = {
        {&f->txtName, "txtName"},   {&f->cmdGo, "cmdGo"},         {&f->optFormA, "optFormA"},
        {&f->optFormB, "optFormB"}, {&f->optFrameA, "optFrameA"}, {&f->optFrameB, "optFrameB"},
        {&f->lblTitle, "lblTitle"},
    };
    for (const auto& [control, name] : names)
      if (control == c) return name;
    for (int16_t i = 0; i <= 3; ++i)
      if (f->optChoice.Exists(i) && &f->optChoice(i) == c) return "optChoice(" + std::to_string(i) + ")";
    return "?";
  }
  std::string Focus() const { return NameOf(f->ActiveControl()); }
  // The focus after each press of the key.
  std::vector<std::string> Walk(int16_t key_code, int16_t shift, int times) {
    std::vector<std::string> seen;
    for (int i = 0; i < times; ++i) {
      view.PressKeyCode(*f, key_code, shift);
      seen.push_back(Focus());
    }
    return seen;
  }
  HeadlessView view;
  std::shared_ptr<TestForm> f;
};

TEST_F(KeyboardRules, TabHasOneStopPerOptionGroupEnteredAtItsSelection) {
  EXPECT_EQ(Focus(), "(form)");
  view.Activate(*f);
  EXPECT_EQ(Focus(), "txtName") << "an activated form focuses its first tab stop";
  using Steps = std::vector<std::string>;
  EXPECT_EQ(Walk(vbKeyTab, 0, 4), (Steps{"cmdGo", "optFormA", "optFrameA", "txtName"}));
  EXPECT_EQ(Walk(vbKeyTab, vbShiftMask, 4), (Steps{"optFrameA", "optFormA", "cmdGo", "txtName"}));
  f->optFormB.SetValue(true);
  f->optFrameB.SetValue(true);
  EXPECT_EQ(Walk(vbKeyTab, 0, 4), (Steps{"cmdGo", "optFormB", "optFrameB", "txtName"}));
  EXPECT_EQ(Walk(vbKeyTab, vbShiftMask, 2), (Steps{"optFrameB", "optFormB"}))
      << "Shift+Tab enters at the selection too";
  // Hidden, disabled and TabStop-less controls are passed over.
  f->cmdGo.SetTabStop(false);
  f->fraGroup.SetEnabled(false);
  f->txtName.SetFocus();
  EXPECT_EQ(Walk(vbKeyTab, 0, 2), (Steps{"optFormB", "txtName"}));
  EXPECT_TRUE(std::find(f->events.begin(), f->events.end(), "Form_KeyPress 9") == f->events.end())
      << "Tab raises no KeyPress";
}

TEST_F(KeyboardRules, ArrowsMoveWithinTheGroupSelectingAndClickingOnceEach) {
  f->optFrameA.SetFocus();
  struct Step {
    int16_t key;
    const char* focus;
  };
  // Down and Right go forward, Up and Left back; the group wraps around.
  const Step steps[] = {{vbKeyDown, "optFrameB"},
                        {vbKeyDown, "optFrameA"},
                        {vbKeyUp, "optFrameB"},
                        {vbKeyLeft, "optFrameA"},
                        {vbKeyRight, "optFrameB"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    f->events.clear();
    view.PressKeyCode(*f, s.key);
    EXPECT_EQ(Focus(), s.focus);
    EXPECT_EQ(f->events, std::vector<std::string>{std::string(s.focus) + "_Click"});
    EXPECT_TRUE(static_cast<OptionButton*>(f->ActiveControl())->Value());
  }
  EXPECT_FALSE(f->optFrameA.Value()) << "one selection per group";
  EXPECT_FALSE(f->optFormA.Value() || f->optFormB.Value()) << "the other group is untouched";
  // Outside a group the arrows do nothing on a button and belong to a text box.
  f->events.clear();
  f->cmdGo.SetFocus();
  EXPECT_TRUE(ViewEvents::KeyDown(*f, vbKeyDown, 0));
  EXPECT_EQ(Focus(), "cmdGo");
  f->txtName.SetFocus();
  EXPECT_FALSE(ViewEvents::KeyDown(*f, vbKeyLeft, 0)) << "the caret moves";
  EXPECT_TRUE(f->events.empty());
}

TEST_F(KeyboardRules, EnterAndSpaceClickTheFocusedButton) {
  struct Case {
    const char* what;
    int16_t key;
    bool swallow_in_preview;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"Enter", vbKeyReturn, false, {"cmdGo_Click"}},  // a command button never sees KeyPress 13
      {"Space", vbKeySpace, false, {"Form_KeyPress 32", "cmdGo_Click"}},
      {"Space swallowed by Form_KeyPress", vbKeySpace, true, {"Form_KeyPress 32"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f->on_key_press = [&](int16_t& KeyAscii) {
      if (c.swallow_in_preview) KeyAscii = 0;
    };
    f->cmdGo.SetFocus();
    f->events.clear();
    view.PressKeyCode(*f, c.key);
    EXPECT_EQ(f->events, c.events);
  }
  f->on_key_press = nullptr;
  // Space selects a focused option; Enter on a text box with no Default
  // button is only a character.
  f->optFormA.SetFocus();
  f->events.clear();
  view.PressKeyCode(*f, vbKeySpace);
  EXPECT_EQ(f->events, (std::vector<std::string>{"Form_KeyPress 32", "optFormA_Click"}));
  f->txtName.SetFocus();
  f->events.clear();
  view.PressKeyCode(*f, vbKeyReturn);
  view.PressKeyCode(*f, vbKeyEscape);
  EXPECT_EQ(f->events, (std::vector<std::string>{"Form_KeyPress 13", "Form_KeyPress 27"}));
}

// A held key presses a button once, and Space presses it as it comes up: a
// key left down too long, or a double click, must not run a wizard past the
// pages it was meant to answer.
TEST_F(KeyboardRules, AHeldKeyOrADoubleClickPressesOnce) {
  f->cmdGo.SetDefault(false);
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"Enter held", [&] { view.HoldKeyCode(*f, vbKeyReturn, 30); }, {"cmdGo_Click"}},
      {"Space held", [&] { view.HoldKeyCode(*f, vbKeySpace, 30); }, {"Form_KeyPress 32", "cmdGo_Click"}},
      {"double click", [&] { view.DoubleClick(f->cmdGo); }, {"cmdGo_Click"}},
      {"two clicks", [&] { view.Click(f->cmdGo), view.Click(f->cmdGo); }, {"cmdGo_Click", "cmdGo_Click"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f->cmdGo.SetFocus();
    f->events.clear();
    c.act();
    EXPECT_EQ(f->events, c.events);
  }
}

TEST_F(KeyboardRules, SpaceClicksWhenItComesUpOnTheControlItWentDownOn) {
  f->cmdGo.SetFocus();
  f->events.clear();
  EXPECT_TRUE(ViewEvents::KeyDown(*f, vbKeySpace, 0));
  EXPECT_EQ(f->events, std::vector<std::string>{"Form_KeyPress 32"}) << "nothing clicked while it is down";
  EXPECT_TRUE(ViewEvents::KeyUp(*f, vbKeySpace));
  EXPECT_EQ(f->events, (std::vector<std::string>{"Form_KeyPress 32", "cmdGo_Click"}));
  // The focus moved away while Space was down: nothing is pressed.
  f->events.clear();
  ViewEvents::KeyDown(*f, vbKeySpace, 0);
  view.PressTab(*f);
  EXPECT_FALSE(ViewEvents::KeyUp(*f, vbKeySpace));
  EXPECT_EQ(f->events, std::vector<std::string>{"Form_KeyPress 32"});
  // An option is selected as Space comes up, as a button is clicked.
  f->optFormA.SetFocus();
  f->events.clear();
  ViewEvents::KeyDown(*f, vbKeySpace, 0);
  EXPECT_FALSE(f->optFormA.Value());
  ViewEvents::KeyUp(*f, vbKeySpace);
  EXPECT_TRUE(f->optFormA.Value());
  // Space coming up with no press before it (it went down elsewhere) does nothing.
  f->cmdGo.SetFocus();
  f->events.clear();
  EXPECT_FALSE(ViewEvents::KeyUp(*f, vbKeySpace));
  EXPECT_TRUE(f->events.empty());
  // A disabled or hidden button is released without a click.
  ViewEvents::KeyDown(*f, vbKeySpace, 0);
  f->cmdGo.SetEnabled(false);
  ViewEvents::KeyUp(*f, vbKeySpace);
  EXPECT_EQ(f->events, std::vector<std::string>{"Form_KeyPress 32"});
}

// A dialog with a Default and a Cancel button.
class Dialog : public Form {
 public:
  TextBox txtAnswer;
  CommandButton cmdOK, cmdCancel, cmdHelp;
  std::vector<std::string> events;
  Dialog() {
    cmdOK.Click = [this] { events.push_back("cmdOK"); };
    cmdCancel.Click = [this] { events.push_back("cmdCancel"); };
    cmdHelp.Click = [this] { events.push_back("cmdHelp"); };
  }

 protected:
  void Design() override {
    SetKeyPreview(true);
    cmdOK.SetDefault(true);
    cmdCancel.SetCancel(true);
  }
  void Form_KeyPress(int16_t& KeyAscii) override { events.push_back("KeyPress " + std::to_string(KeyAscii)); }
};

TEST(Keyboard, DefaultAndCancelButtonsTakeEnterAndEscFromAnywhereOnTheForm) {
  HeadlessView view;
  auto d = New<Dialog>();
  d->Show();
  view.Activate(*d);
  ASSERT_EQ(d->ActiveControl(), &d->txtAnswer);
  view.PressKeyCode(*d, vbKeyReturn);
  view.PressKeyCode(*d, vbKeyEscape);
  EXPECT_EQ(d->events, (std::vector<std::string>{"cmdOK", "cmdCancel"})) << "no KeyPress for either";
  // A focused command button takes Enter itself.
  d->events.clear();
  d->cmdHelp.SetFocus();
  view.PressKeyCode(*d, vbKeyReturn);
  EXPECT_EQ(d->events, std::vector<std::string>{"cmdHelp"});
  // One Default per form; a hidden one takes nothing.
  d->cmdHelp.SetDefault(true);
  EXPECT_FALSE(d->cmdOK.Default());
  d->cmdHelp.SetVisible(false);
  d->cmdCancel.SetEnabled(false);
  d->events.clear();
  view.PressKeyCode(*d, vbKeyReturn);
  view.PressKeyCode(*d, vbKeyEscape);
  EXPECT_EQ(d->events, (std::vector<std::string>{"KeyPress 13", "KeyPress 27"}));
}

TEST_F(KeyboardRules, ALoadedElementTakesTheNextTabIndexAndJoinsItsGroup) {
  const int16_t last = static_cast<int16_t>(f->TabOrder().size() - 1);
  for (int16_t i : {1, 2}) {
    f->optChoice.Load(i);
    f->optChoice(i).SetVisible(true);
    EXPECT_EQ(f->optChoice(i).TabIndex(), last + i);
  }
  f->optFrameB.SetFocus();
  using Steps = std::vector<std::string>;
  EXPECT_EQ(Walk(vbKeyDown, 0, 3), (Steps{"optChoice(1)", "optChoice(2)", "optFrameA"}));
  EXPECT_EQ(Walk(vbKeyUp, 0, 1), (Steps{"optChoice(2)"}));
  EXPECT_EQ(Walk(vbKeyTab, 0, 1), (Steps{"txtName"})) << "Tab leaves the group";
  EXPECT_EQ(Walk(vbKeyTab, vbShiftMask, 1), (Steps{"optChoice(2)"})) << "and comes back to its selection";
  // Moving a control in the tab order shifts the others.
  f->cmdGo.SetTabIndex(0);
  EXPECT_EQ(f->cmdGo.TabIndex(), 0);
  EXPECT_EQ(f->lblTitle.TabIndex(), 1);
  f->cmdGo.SetTabIndex(1000);
  EXPECT_EQ(f->cmdGo.TabIndex(), static_cast<int16_t>(f->TabOrder().size() - 1)) << "past the end means the end";
  EXPECT_THROW(f->cmdGo.SetTabIndex(-1), rt::RuntimeError);
}

TEST_F(KeyboardRules, AGroupWhoseSelectedOptionIsUnloaded) {
  f->optChoice.Load(1);
  f->optChoice(1).SetVisible(true);
  f->optChoice(1).SetFocus();
  f->optChoice(1).SetValue(true);
  f->optChoice.Unload(1);
  EXPECT_EQ(Focus(), "(form)") << "the focus went with it";
  using Steps = std::vector<std::string>;
  EXPECT_EQ(Walk(vbKeyTab, 0, 1), (Steps{"txtName"})) << "the next Tab starts at the first stop";
  f->cmdGo.SetFocus();
  EXPECT_EQ(Walk(vbKeyTab, 0, 2), (Steps{"optFormA", "optFrameA"})) << "the group is entered at its first option";
  // A selected option that is hidden is passed over as well.
  f->optFrameB.SetValue(true);
  f->optFrameB.SetVisible(false);
  f->cmdGo.SetFocus();
  EXPECT_EQ(Walk(vbKeyTab, 0, 2), (Steps{"optFormA", "optFrameA"}));
  EXPECT_EQ(Walk(vbKeyDown, 0, 1), (Steps{"optFrameA"})) << "a group of one: nothing to move to";
}

TEST_F(KeyboardRules, AClickGivesTheFocusAndSetFocusRefusesWhatCannotHaveIt) {
  view.Click(f->cmdGo);
  EXPECT_EQ(Focus(), "cmdGo");
  view.Select(f->optFrameB);
  EXPECT_EQ(Focus(), "optFrameB");
  f->txtName.SetVisible(false);
  EXPECT_THROW(f->txtName.SetFocus(), rt::RuntimeError);
  EXPECT_THROW(f->lblTitle.SetFocus(), rt::RuntimeError) << "a label never has the focus";
  f->fraGroup.SetVisible(false);
  EXPECT_EQ(Focus(), "(form)") << "the frame around the focus was hidden";
  f->fraGroup.SetVisible(true);
  EXPECT_EQ(Focus(), "(form)") << "shown again, it does not take the focus back";
}

}  // namespace
}  // namespace forms
