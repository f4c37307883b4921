// KeyPress: character keys only, to KeyPreview forms, with their ANSI codes.
#include <gtest/gtest.h>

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
  f->onKeyPress = [&](int16_t&) { Unload(*f); };
  view.PressKey(*f, u'x');
  EXPECT_FALSE(f->IsLoaded());
}

}  // namespace
}  // namespace forms
