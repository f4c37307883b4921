// Message boxes, DoEvents, the event loop, and the end of the program on an
// uncaught run-time error.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "platform/forms/headless/headless_view.h"
#include "tests/platform/forms/test_forms.h"

namespace forms {
namespace {

using headless::HeadlessView;
using headless::MessageBoxRecord;
using testing::TestForm;

class Program : public ::testing::Test {
 protected:
  Program() { App.SetTitle(u"Dolmet"); }
  HeadlessView view;
};

TEST_F(Program, RuntimeErrorMessageText) {
  struct Case {
    rt::RuntimeError error;
    std::u16string text;
  };
  const Case cases[] = {
      // The user reads the runtime's and the toolkit's own words in Russian.
      {rt::err::Overflow(), u"Ошибка выполнения '6':\n\nПереполнение"},
      {rt::RuntimeError(340, u"Control array element '11' doesn't exist"),
       u"Ошибка выполнения '340':\n\nЭлемент массива элементов управления '11' не существует"},
      {rt::RuntimeError(-2147023174, u"Automation error"),
       u"Ошибка выполнения '-2147023174 (800706ba)':\n\nОшибка автоматизации"},
      {rt::RuntimeError(429, u""), u"Ошибка выполнения '429':\n\n"},
      // A component's own error: its Russian line when it has one, else its words.
      {rt::RuntimeError(5174, u"Sorry, we couldn't find your file.\r (/a/b.docx) — файл не найден"),
       u"Ошибка выполнения '5174':\n\nфайл не найден"},
      {rt::RuntimeError(5854, u"String parameter too long."),
       u"Ошибка выполнения '5854':\n\nString parameter too long."},
      // A component that gives its words in the user's language too: those are shown.
      {rt::RuntimeError(5854, u"String parameter too long.", u"Слишком длинный строковый параметр."),
       u"Ошибка выполнения '5854':\n\nСлишком длинный строковый параметр."},
      {rt::RuntimeError(6, u"Overflow in the engine"), u"Ошибка выполнения '6':\n\nOverflow in the engine"},
  };
  for (const Case& c : cases) EXPECT_EQ(RuntimeErrorMessage(c.error), c.text);
}

TEST_F(Program, MsgBoxRecordsAndAnswers) {
  view.AnswerMessageBox(vbNo);
  EXPECT_EQ(MsgBox(u"Вы действительно хотите выйти?", 4, u"Подтверждение выхода"), vbNo);
  EXPECT_EQ(MsgBox(u"Again?", vbYesNo), vbYes) << "default button when nothing is scripted";
  EXPECT_EQ(MsgBox(u"Second default", vbYesNo | vbDefaultButton2), vbNo);
  EXPECT_EQ(MsgBox(u"Info"), vbOK);
  ASSERT_EQ(view.MessageBoxes().size(), 4u);
  const MessageBoxRecord& first = view.MessageBoxes()[0];
  EXPECT_EQ(first.prompt, u"Вы действительно хотите выйти?");
  EXPECT_EQ(first.style, 4);
  EXPECT_EQ(first.title, u"Подтверждение выхода");
  EXPECT_EQ(view.MessageBoxes()[1].title, u"Dolmet") << "App.Title by default";
  EXPECT_EQ(MsgBox(u"Empty title", 0, u""), vbOK);
  EXPECT_EQ(view.MessageBoxes().back().title, u"") << "an explicit empty title stays empty";
}

TEST_F(Program, EventLoopEndsWhenNoFormIsLoaded) {
  auto a = New<TestForm>();
  auto b = New<TestForm>();
  a->Show();
  b->Show();
  view.PostClose(*a);
  view.PostClick(a->cmdGo);  // a is gone by then: dropped
  view.PostClose(*b);
  const int status = RunProgram([] {});
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(a->IsLoaded());
  EXPECT_FALSE(b->IsLoaded());
  EXPECT_EQ(view.PendingEvents(), 0u);
  EXPECT_EQ(a->events, (std::vector<std::string>{"Form_Load", "Form_QueryUnload 0", "Form_Unload"}));
}

TEST_F(Program, LoopStopsAtTheLastUnloadEvenWithInputLeft) {
  auto a = New<TestForm>();
  int status = RunProgram([&] {
    a->Show();
    view.PostClose(*a);
    view.Post([] { ADD_FAILURE() << "the loop should have ended"; });
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(view.PendingEvents(), 1u);
}

TEST_F(Program, AHiddenLoadedFormKeepsTheProgramAlive) {
  auto a = New<TestForm>();
  Load(*a);
  EXPECT_EQ(DoEvents(), 1);
  EXPECT_EQ(LoadedFormCount(), 1);
  Unload(*a);
  EXPECT_EQ(LoadedFormCount(), 0);
}

TEST_F(Program, ErrorInMainShowsTheMessageAndEndsWithNonZeroStatus) {
  auto a = New<TestForm>();
  const int status = RunProgram([&] {
    a->Show();
    a->optChoice.Unload(3);
    ADD_FAILURE() << "not reached";
  });
  EXPECT_EQ(status, 1);
  ASSERT_EQ(view.MessageBoxes().size(), 1u);
  EXPECT_EQ(view.MessageBoxes()[0].prompt,
            u"Ошибка выполнения '340':\n\nЭлемент массива элементов управления '3' не существует");
  EXPECT_EQ(view.MessageBoxes()[0].title, u"Dolmet");
  EXPECT_EQ(view.MessageBoxes()[0].style, vbOKOnly | vbCritical);
  EXPECT_FALSE(a->IsLoaded()) << "every window goes";
  EXPECT_TRUE(a->events.size() == 1) << "no Unload event on the way out";
}

TEST_F(Program, ErrorInAnEventHandlerEndsTheLoop) {
  auto a = New<TestForm>();
  auto b = New<TestForm>();
  a->cmdGo.Click = [] { throw rt::err::DivisionByZero(); };
  const int status = RunProgram([&] {
    a->Show();
    b->Show();
    view.PostClick(a->cmdGo);
    view.PostClick(b->cmdGo);
  });
  EXPECT_EQ(status, 1);
  ASSERT_EQ(view.MessageBoxes().size(), 1u);
  EXPECT_EQ(view.MessageBoxes()[0].prompt, u"Ошибка выполнения '11':\n\nДеление на ноль");
  EXPECT_FALSE(b->IsLoaded());
  EXPECT_EQ(b->events, std::vector<std::string>{"Form_Load"}) << "b's click never ran";
}

// Anything else that escapes a handler ends the program the same way: memory that ran
// out as the toolkit's own error 7, any other C++ failure as an internal error.
TEST_F(Program, OtherExceptionsAreTheToolkitsRuntimeErrors) {
  struct Case {
    const char* name;
    std::function<void()> click;
    std::u16string prompt;
  } cases[] = {
      {"memory ran out", [] { throw std::bad_alloc(); }, u"Ошибка выполнения '7':\n\nНедостаточно памяти"},
      {"a library's exception", [] { throw std::length_error("vector"); },
       u"Ошибка выполнения '51':\n\nВнутренняя ошибка"},
      {"not an exception at all", [] { throw 42; }, u"Ошибка выполнения '51':\n\nВнутренняя ошибка"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.ClearMessageBoxes();
    ResetProgram();
    auto a = New<TestForm>();
    a->Show();
    a->cmdGo.Click = c.click;
    view.Click(a->cmdGo);
    ASSERT_EQ(view.MessageBoxes().size(), 1u);
    EXPECT_EQ(view.MessageBoxes()[0].prompt, c.prompt);
    EXPECT_EQ(ExitStatus(), 1);
    EXPECT_FALSE(a->IsLoaded());
  }
}

// While the error message is up, input that arrives runs no handler.
TEST_F(Program, NoHandlerRunsWhileTheErrorMessageIsUp) {
  auto a = New<TestForm>();
  a->Show();
  a->cmdGo.Click = [] { throw rt::err::Overflow(); };
  int keys = 0;
  a->SetKeyPreview(true);
  a->on_key_press = [&](int16_t&) { ++keys; };
  view.OnMessageBox([&](const MessageBoxRecord&) {
    view.PressKey(*a, u'k');  // the user keeps typing at the window behind
    return vbOK;
  });
  view.Click(a->cmdGo);
  EXPECT_EQ(keys, 0);
  EXPECT_TRUE(ProgramEnded());
  EXPECT_EQ(ExitStatus(), 1);
}

// Main waits in DoEvents while a handler fails: Main must not go on either.
TEST_F(Program, ErrorInAHandlerRunByDoEventsStopsMain) {
  auto a = New<TestForm>();
  a->SetKeyPreview(true);
  a->on_key_press = [](int16_t&) { throw rt::err::Overflow(); };
  bool after_do_events = false;
  const int status = RunProgram([&] {
    a->Show();
    view.PostKey(*a, u'q');
    DoEvents();
    after_do_events = true;
  });
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(after_do_events);
  EXPECT_EQ(view.MessageBoxes().size(), 1u);
}

// The splash pattern: a key press already waiting when DoEvents runs closes
// the window at once; the later Unload is harmless.
TEST_F(Program, DoEventsDrainsAPendingKeyPress) {
  auto splash = New<TestForm>();
  splash->on_key_press = [&](int16_t&) { Unload(*splash); };
  const int status = RunProgram([&] {
    splash->SetKeyPreview(true);
    splash->Show();
    view.PostKey(*splash, u' ');
    EXPECT_EQ(DoEvents(), 0);
    EXPECT_FALSE(splash->IsLoaded());
    Unload(*splash);
    splash.reset();
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(view.DoEventsCalls(), 1);
}

TEST_F(Program, InputPostedDuringDoEventsWaitsForTheNextCall) {
  int runs = 0;
  view.Post([&] {
    ++runs;
    view.Post([&] { ++runs; });
  });
  DoEvents();
  EXPECT_EQ(runs, 1);
  DoEvents();
  EXPECT_EQ(runs, 2);
}

// The exit question: a close request whose Unload asks, and No keeps the window.
TEST_F(Program, ConfirmationInUnload) {
  auto a = New<TestForm>();
  a->on_unload = [](int16_t& Cancel) {
    if (MsgBox(u"Вы действительно хотите выйти?", 4, u"Подтверждение выхода") == vbNo) Cancel = 1;
  };
  a->Show();
  view.AnswerMessageBox(vbNo);
  view.RequestClose(*a);
  EXPECT_TRUE(a->IsLoaded());
  view.AnswerMessageBox(vbYes);
  view.RequestClose(*a);
  EXPECT_FALSE(a->IsLoaded());
  EXPECT_EQ(view.MessageBoxes().size(), 2u);
}

// While a box is open the user can still act on other windows' queued input;
// the handler plays that part and gives the answer.
TEST_F(Program, MessageBoxHandlerRunsWhileTheBoxIsOpen) {
  auto a = New<TestForm>();
  a->Show();
  bool loaded_during_box = false;
  view.OnMessageBox([&](const MessageBoxRecord& box) {
    loaded_during_box = a->IsLoaded();
    return box.style == vbYesNo ? vbNo : vbOK;
  });
  EXPECT_EQ(MsgBox(u"?", vbYesNo), vbNo);
  EXPECT_TRUE(loaded_during_box);
  EXPECT_EQ(view.MessageBoxes().size(), 1u);
}

// A handler that ends the program while a box is open: the code that opened
// the box stops at once.
TEST_F(Program, MsgBoxThrowsWhenTheProgramEndedMeanwhile) {
  view.OnMessageBox([](const MessageBoxRecord&) {
    EndProgram(1);
    return vbOK;
  });
  bool after = false;
  EXPECT_EQ(RunProgram([&] {
              MsgBox(u"x");
              after = true;
            }),
            1);
  EXPECT_FALSE(after);
}

TEST_F(Program, ScreenMousePointerReachesTheView) {
  Screen.SetMousePointer(vbHourglass);
  EXPECT_EQ(view.ScreenMousePointer(), vbHourglass);
  Screen.SetMousePointer(vbDefault);
  EXPECT_EQ(Screen.MousePointer(), vbDefault);
}

TEST_F(Program, FormMousePointer) {
  auto a = New<TestForm>();
  EXPECT_EQ(a->MousePointer(), vbDefault);
  a->SetMousePointer(vbHourglass);
  EXPECT_EQ(a->MousePointer(), 11);
}

}  // namespace
}  // namespace forms
