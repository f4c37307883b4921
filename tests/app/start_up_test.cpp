// Main: the start-up sequence and its order, the splash window, and what
// happens when Word or the working document cannot be had.
#include <gtest/gtest.h>

#include "main_window/main_window.h"
#include "app/start_up.h"
#include "content/page_texts.h"
#include "platform/forms/program.h"
#include "platform/runtime/utf16.h"
#include "tests/support/no_department_template.h"
#include "tests/wizard/harness.h"
#include "wizard/next_step.h"

namespace {

using dolmet::testing::Lines;
using dolmet::testing::WizardHarness;

Lines StartUpLines() {
  Lines lines = dolmet::testing::StartWordLines(dolmet::testing::kProgramFolder);
  dolmet::testing::Append(lines, dolmet::testing::HideWordLines());
  return lines;
}

// What the splash window and the main window looked like when Word was created.
struct AtWordCreation {
  bool splash_loaded = false, splash_visible = false, main_exists = true;
  float splash_top = 0, splash_left = 0;
  int do_events = -1;
};

TEST(Main, StartUpRunsInItsOrder) {
  WizardHarness h;
  AtWordCreation seen;
  h.on_create_word = [&] {
    ASSERT_TRUE(modMain::frmSplash);
    seen.splash_loaded = modMain::frmSplash->IsLoaded();
    seen.splash_visible = modMain::frmSplash->Visible();
    seen.splash_top = modMain::frmSplash->Top();
    seen.splash_left = modMain::frmSplash->Left();
    seen.main_exists = modMain::frmMain != nullptr;
    seen.do_events = h.view.DoEventsCalls();
  };
  std::weak_ptr<dolmet::frmSplash> splash;
  ASSERT_EQ(h.Start(), 0);
  EXPECT_TRUE(seen.splash_loaded);
  EXPECT_TRUE(seen.splash_visible);
  EXPECT_FALSE(seen.main_exists);
  EXPECT_EQ(seen.do_events, 1);  // once, before Word is started
  // Outer size 7470 x 4335 with the dialog frame: centred to the half twip.
  EXPECT_EQ(seen.splash_top, 5032.5f);
  EXPECT_EQ(seen.splash_left, 5865);
  EXPECT_EQ(h.view.DoEventsCalls(), 1);
  // Word is hidden last, with step 1 already on screen.
  EXPECT_EQ(h.word.log.Lines(), StartUpLines());
  EXPECT_EQ(modMain::intStep, 1);
  EXPECT_EQ(modMain::frmSplash, nullptr);
  EXPECT_TRUE(h.Window().Visible());
  EXPECT_EQ(h.Window().lblStepName.Caption(), u"Приветствуем");
  // Start-up never changes the pointer.
  EXPECT_EQ(h.Window().MousePointer(), forms::vbDefault);
  EXPECT_EQ(h.view.ScreenMousePointer(), forms::vbDefault);
  EXPECT_TRUE(h.view.MessageBoxes().empty());
  EXPECT_EQ(h.LoadedWindows(), 1);  // the splash window is gone
}

TEST(Main, WindowsComeAndGoAroundWordInTheirOrder) {
  // The main window exists before the splash window goes, so the program
  // always has a window loaded; Word is hidden only once step 1 is on screen.
  WizardHarness h;
  ASSERT_EQ(h.Start(), 0);
  // The main window is shown with its layout metrics already computed.
  Lines expected = {"load frmSplash", "show frmSplash"};
  dolmet::testing::Append(expected, dolmet::testing::StartWordLines(dolmet::testing::kProgramFolder));
  dolmet::testing::Append(expected, {"load frmMain", "show frmMain with content 9700 x 6300 at 100, 650",
                                     "unload frmSplash", "lblStepName = " + rt::ToUtf8(content::WelcomeTitle()),
                                     "lblStepDescription = " + rt::ToUtf8(content::WelcomeDescription())});
  dolmet::testing::Append(expected, dolmet::testing::HideWordLines());
  EXPECT_EQ(h.view.Diary(), expected);
}

TEST(Main, TheWorkingDocumentIsBuiltFromTheTemplateBelowTheProgramsFolder) {
  WizardHarness h;
  dolmet::testing::LookForNoDepartmentTemplate();
  forms::App.SetPath(u"D:\\Tools\\Wizard");
  ASSERT_EQ(h.Start(), 0);
  EXPECT_EQ(h.word.log.Lines()[2], "Call objWord.Documents.Open(String \"D:\\Tools\\Wizard/templates/template1.doc\")");
}

struct SplashSnapshot {
  std::map<std::string, std::u16string> captions;
  std::u16string caption;
  int16_t border = -1;
  bool control_box = true, min = true, max = true, taskbar = true, key_preview = false;
  float client_width = 0, client_height = 0;
  bool logo = false;
};

TEST(Splash, AsDesignedWithTheTitleAndVersionOfTheBuild) {
  WizardHarness h;
  SplashSnapshot s;
  h.on_create_word = [&] {
    dolmet::frmSplash& f = *modMain::frmSplash;
    s.caption = f.Caption();
    s.border = f.BorderStyle();
    s.control_box = f.ControlBox();
    s.min = f.MinButton();
    s.max = f.MaxButton();
    s.taskbar = f.ShowInTaskbar();
    s.key_preview = f.KeyPreview();
    s.client_width = f.ScaleWidth();
    s.client_height = f.ScaleHeight();
    s.logo = !f.imgLogo.Picture().Empty() && f.imgLogo.Container() == &f.Frame1 && f.imgLogo.Width() == 1815 &&
             f.imgLogo.Height() == 2385;
    s.captions = {{"lblVersion", f.lblVersion.Caption()},
                  {"lblProductName", f.lblProductName.Caption()},
                  {"lblPlatform", f.lblPlatform.Caption()},
                  {"lblCompanyProduct", f.lblCompanyProduct.Caption()},
                  {"lblLicenseTo", f.lblLicenseTo.Caption()},
                  {"lblCopyright", f.lblCopyright.Caption()},
                  {"lblCompany", f.lblCompany.Caption()},
                  {"lblWarning", f.lblWarning.Caption()},
                  {"Frame1", f.Frame1.Caption()}};
    // Fonts: Arial, Western; bold 700 for the large ones.
    EXPECT_EQ(f.lblProductName.Font(), (forms::Font{u"Arial", 32.25f, 700, 0}));
    EXPECT_EQ(f.lblVersion.Font(), (forms::Font{u"Arial", 12, 700, 0}));
    EXPECT_EQ(f.lblWarning.Font(), (forms::Font{u"Arial", 8.25f, 400, 0}));
    EXPECT_EQ(f.lblVersion.Alignment(), forms::vbRightJustify);
    EXPECT_TRUE(f.lblVersion.AutoSize());
    EXPECT_FALSE(f.lblCopyright.AutoSize());
    EXPECT_EQ(f.lblWarning.Left(), 150);
    EXPECT_EQ(f.lblWarning.Top(), 3660);
    EXPECT_EQ(f.lblWarning.Width(), 6855);
    EXPECT_EQ(f.lblWarning.Height(), 195);
    EXPECT_EQ(f.lblLicenseTo.Alignment(), forms::vbRightJustify);
    EXPECT_EQ(f.Frame1.Left(), 150);
    EXPECT_EQ(f.Frame1.Top(), 60);
    EXPECT_EQ(f.Frame1.Width(), 7080);
    EXPECT_EQ(f.Frame1.Height(), 4050);
    EXPECT_EQ(f.lblProductName.Container(), &f.Frame1);
  };
  ASSERT_EQ(h.Start(), 0);
  EXPECT_EQ(s.caption, u"");
  EXPECT_EQ(s.border, forms::vbFixedDouble);
  EXPECT_FALSE(s.control_box);
  EXPECT_FALSE(s.min);
  EXPECT_FALSE(s.max);
  EXPECT_FALSE(s.taskbar);
  EXPECT_TRUE(s.key_preview);
  EXPECT_EQ(s.client_width, 7380);
  EXPECT_EQ(s.client_height, 4245);
  EXPECT_TRUE(s.logo);
  const std::map<std::string, std::u16string> expected = {{"lblVersion", u"Version 1.0.0"},
                                                          {"lblProductName", u"Dolmet"},
                                                          {"lblPlatform", u"Platform"},
                                                          {"lblCompanyProduct", u"CompanyProduct"},
                                                          {"lblLicenseTo", u"LicenseTo"},
                                                          {"lblCopyright", u"Copyright"},
                                                          {"lblCompany", u"Company"},
                                                          {"lblWarning", u"Warning"},
                                                          {"Frame1", u""}};
  EXPECT_EQ(s.captions, expected);
}

TEST(Splash, TheVersionIsWrittenAsPlainDecimals) {
  WizardHarness h;
  forms::App.SetVersion(12, 0, 305);
  std::u16string version;
  h.on_create_word = [&] { version = modMain::frmSplash->lblVersion.Caption(); };
  ASSERT_EQ(h.Start(), 0);
  EXPECT_EQ(version, u"Version 12.0.305");
}

TEST(Splash, AKeyOrAClickOnTheFrameWaitingAtDoEventsClosesItAndStartUpGoesOn) {
  for (const char* how : {"key", "frame click"}) {
    SCOPED_TRACE(how);
    WizardHarness h;
    const std::string kind = how;
    h.view.Post([&] {
      if (kind == "key") {
        h.view.PressKey(*modMain::frmSplash, u'я');
      } else {
        h.view.Click(modMain::frmSplash->Frame1);
      }
    });
    bool splash_loaded_at_word = true;
    h.on_create_word = [&] { splash_loaded_at_word = modMain::frmSplash->IsLoaded(); };
    ASSERT_EQ(h.Start(), 0);
    EXPECT_FALSE(splash_loaded_at_word);
    EXPECT_EQ(h.word.log.Lines(), StartUpLines());
    EXPECT_EQ(modMain::intStep, 1);
    EXPECT_EQ(modMain::frmSplash, nullptr);
    EXPECT_TRUE(h.Window().Visible());
    EXPECT_EQ(h.LoadedWindows(), 1);
  }
}

TEST(Splash, OnlyCharacterKeysReachIt) {
  struct Case {
    const char* what;
    std::function<void(forms::headless::HeadlessView&, forms::Form&)> press;
    bool closes;
  };
  const Case cases[] = {
      {"Esc", [](forms::headless::HeadlessView& v, forms::Form& f) { v.PressKeyAscii(f, 27); }, true},
      {"Enter", [](forms::headless::HeadlessView& v, forms::Form& f) { v.PressKeyAscii(f, 13); }, true},
      {"an arrow key", [](forms::headless::HeadlessView& v, forms::Form& f) { v.PressNonCharacterKey(f); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WizardHarness h;
    h.view.Post([&] { c.press(h.view, *modMain::frmSplash); });
    bool splash_loaded_at_word = false;
    h.on_create_word = [&] { splash_loaded_at_word = modMain::frmSplash->IsLoaded(); };
    ASSERT_EQ(h.Start(), 0);
    EXPECT_EQ(splash_loaded_at_word, !c.closes);
    EXPECT_EQ(modMain::intStep, 1);
  }
}

TEST(Splash, AClickOnThePictureIsNotTheFramesClick) {
  WizardHarness h;
  h.view.Post([&] { h.view.Click(modMain::frmSplash->imgLogo); });
  bool splash_loaded_at_word = false;
  h.on_create_word = [&] { splash_loaded_at_word = modMain::frmSplash->IsLoaded(); };
  ASSERT_EQ(h.Start(), 0);
  EXPECT_TRUE(splash_loaded_at_word);
}

// While the engine converts the template, it calls these from within StartWord: the splash
// window shows the note and stays up whatever is pressed or clicked, until Esc or the button.
TEST(Splash, DuringAConversionItShowsTheNoteAndOnlyEscOrTheButtonCancels) {
  struct Case {
    const char* what;
    std::function<void(forms::headless::HeadlessView&, dolmet::frmSplash&)> act;
    bool cancels;
  };
  const Case cases[] = {
      {"nothing", [](forms::headless::HeadlessView&, dolmet::frmSplash&) {}, false},
      {"a letter", [](forms::headless::HeadlessView& v, dolmet::frmSplash& f) { v.PressKey(f, u'я'); }, false},
      {"Enter", [](forms::headless::HeadlessView& v, dolmet::frmSplash& f) { v.PressKeyAscii(f, 13); }, false},
      {"a click on the frame", [](forms::headless::HeadlessView& v, dolmet::frmSplash& f) { v.Click(f.Frame1); },
       false},
      {"Esc", [](forms::headless::HeadlessView& v, dolmet::frmSplash& f) { v.PressKeyAscii(f, 27); }, true},
      {"the cancel button",
       [](forms::headless::HeadlessView& v, dolmet::frmSplash& f) { v.Click(f.cmdCancelConversion); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WizardHarness h;
    bool shown = false, kept_going = false, hidden = false, up_after = false;
    std::u16string note;
    h.on_create_word = [&] {
      dolmet::frmSplash& f = *modMain::frmSplash;
      EXPECT_FALSE(f.lblConversion.Visible());
      modMain::ConversionStarted(30);
      shown = f.lblConversion.Visible() && f.cmdCancelConversion.Visible();
      note = f.lblConversion.Caption();
      h.view.Post([&] { c.act(h.view, f); });
      kept_going = modMain::KeepConverting();
      up_after = f.IsLoaded();
      modMain::ConversionEnded();
      hidden = !f.lblConversion.Visible() && !f.cmdCancelConversion.Visible();
    };
    ASSERT_EQ(h.Start(), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(note, u"LibreOffice преобразует шаблон в .docx, не дольше 30 секунд.");
    EXPECT_EQ(kept_going, !c.cancels);
    EXPECT_TRUE(up_after);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(modMain::intStep, 1);
  }
}

TEST(Splash, AConversionAfterTheSplashIsGoneProcessesNoMessages) {
  WizardHarness h;
  h.view.Post([&] { h.view.PressKey(*modMain::frmSplash, u'я'); });  // closes it at start-up's DoEvents
  bool kept_going = false, ran = false, ran_within = true;
  h.on_create_word = [&] {
    modMain::ConversionStarted(30);
    h.view.Post([&] { ran = true; });
    kept_going = modMain::KeepConverting();
    ran_within = ran;
    modMain::ConversionEnded();
  };
  ASSERT_EQ(h.Start(), 0);
  EXPECT_TRUE(kept_going);
  EXPECT_FALSE(ran_within) << "the posted input waits for the event loop";
}

struct FailureCase {
  const char* what;
  std::function<void(WizardHarness&)> arrange;
  std::u16string message;
  Lines word_calls_after;  // the calls that follow the failing one
};

TEST(StartUpFailure, EndsWithAMessageNamingTheTemplateAndTheReason) {
  const std::u16string path = u"/opt/dolmet/templates/template1.doc";
  const rt::RuntimeError not_found(5174, u"Sorry, we couldn't find your file.");
  const rt::RuntimeError paste_failed(4198, u"Command failed");
  const rt::RuntimeError not_found_explained(5174, u"Sorry, we couldn't find your file.\rфайл не найден");
  const FailureCase cases[] = {
      {"Word missing",
       [](WizardHarness& h) { h.word_registered = false; },
       u"Не удалось запустить Word, поэтому рабочий документ по шаблону\n" + path +
           u"\nне создан.\n\nПричина: Word не установлен или не зарегистрирован.\n\nРабота программы будет завершена.",
       {}},
      {"template missing", [&](WizardHarness& h) { h.word.documents->SetError(u"Open", not_found); },
       u"Не удалось открыть шаблон\n" + path + u"\n\nПричина: файл не найден.\n\nРабота программы будет завершена.",
       dolmet::testing::DiscardAndQuitWordLines()},
      {"template missing, Word explains",
       [&](WizardHarness& h) { h.word.documents->SetError(u"Open", not_found_explained); },
       u"Не удалось открыть шаблон\n" + path + u"\n\nПричина: файл не найден.\n\nРабота программы будет завершена.",
       dolmet::testing::DiscardAndQuitWordLines()},
      {"paste failed", [&](WizardHarness& h) { h.word.selection->SetError(u"PasteAndFormat", paste_failed); },
       u"Не удалось создать рабочий документ по шаблону\n" + path +
           u"\n\nПричина: Word сообщил об ошибке 4198.\n\nРабота программы будет завершена.",
       dolmet::testing::DiscardAndQuitWordLines()},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    WizardHarness h;
    c.arrange(h);
    EXPECT_EQ(h.Start(), 1);
    ASSERT_EQ(h.view.MessageBoxes().size(), 1u);  // ours, not the standard one as well
    EXPECT_EQ(rt::ToUtf8(h.view.MessageBoxes()[0].prompt), rt::ToUtf8(c.message));
    EXPECT_EQ(h.view.MessageBoxes()[0].title, u"Dolmet");
    EXPECT_EQ(h.view.MessageBoxes()[0].style, forms::vbCritical);
    EXPECT_EQ(modMain::frmMain, nullptr);  // the wizard never starts
    EXPECT_EQ(modMain::intStep, 0);
    EXPECT_TRUE(forms::ProgramEnded());
    EXPECT_EQ(h.LoadedWindows(), 0);
    // After the failing call, Word (if it started) is told to discard and quit.
    const Lines lines = h.word.log.Lines();
    size_t failed = lines.size();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find("-> Error") != std::string::npos) failed = i;
    const Lines after(lines.begin() + static_cast<std::ptrdiff_t>(std::min(failed + 1, lines.size())), lines.end());
    EXPECT_EQ(after, c.word_calls_after);
  }
}

}  // namespace
