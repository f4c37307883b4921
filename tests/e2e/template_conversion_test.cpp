// A template in another format through the student's own path: start-up with the real engine
// on the headless view, the splash window watching the conversion as the entry point installs
// it, and a LibreOffice on PATH that misbehaves. Each row ends within the conversion's bounds,
// leaves no LibreOffice running and no private folder behind.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "app/start_up.h"
#include "document/word_instance.h"
#include "main_window/main_window.h"
#include "platform/forms/headless/headless_view.h"
#include "platform/forms/program.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/utf16.h"
#include "platform/word/convert/libreoffice_converter.h"
#include "platform/word/server/register.h"
#include "tests/e2e/end_the_run.h"
#include "tests/e2e/hostile_fixtures.h"
#include "tests/platform/word/convert/fake_programs.h"
#include "tests/support/no_department_template.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Sets $out to the folder LibreOffice is told to write its result to.
const std::string kOutdir = "prev=\nfor a in \"$@\"; do if [ \"$prev\" = --outdir ]; then out=$a; fi; prev=$a; done\n";

bool NamespacesAllowed() {
  const pid_t child = fork();
  if (child == 0) _exit(unshare(CLONE_NEWUSER | CLONE_NEWNET) == 0 || unshare(CLONE_NEWNET) == 0 ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A socket on the loopback address that no one is meant to reach.
class Listener {
 public:
  Listener() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ready_ = bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd_, 8) == 0 &&
             getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    port_ = ntohs(address.sin_port);
  }
  ~Listener() { close(fd_); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  bool ready() const { return ready_; }
  int port() const { return port_; }
  bool Reached() const { return accept(fd_, nullptr, nullptr) >= 0; }

 private:
  int fd_;
  bool ready_ = false;
  int port_ = 0;
};

struct ConversionCase {
  const char* what;
  std::function<std::string(const Listener&)> soffice;  // the script's body
  // What the student does once the splash shows the note.
  std::function<void(forms::headless::HeadlessView&, dolmet::frmSplash&)> meanwhile;
  bool starts;  // step 1 on screen; else start-up ends with a message holding `reason`
  std::u16string reason;
};

class TemplateConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    dolmet::testing::LookForNoDepartmentTemplate();
    fs::create_directories(program() / "templates");
    fs::create_directories(scratch_.path() / "tmp");
    fs::create_directories(scratch_.path() / "bin");
    std::ofstream(program() / "templates" / "template1.doc") << "{\\rtf1\\ansi наименование вуза}";
    saved_path_ = std::getenv("PATH");
    saved_tmpdir_ = std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt;
    setenv("PATH",
           ((scratch_.path() / "bin").string() + ":" +
            word::convert::testing::UtilitiesOnly(scratch_.path() / "utilities"))
               .c_str(),
           1);
    setenv("TMPDIR", (scratch_.path() / "tmp").c_str(), 1);
    word::server::RegisterWordApplication();
    forms::App.SetPath(rt::FileNameOfPath(program()));
    forms::App.SetTitle(u"Dolmet");
  }
  void TearDown() override {
    EndTheRun();
    word::convert::SetConversionWatch({});
    setenv("PATH", saved_path_.c_str(), 1);
    if (saved_tmpdir_) {
      setenv("TMPDIR", saved_tmpdir_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  fs::path program() const { return scratch_.path() / "dolmet"; }
  fs::path temporary() const { return scratch_.path() / "tmp"; }

  // The entry point's watch, with the student's action posted as the note appears.
  void Watch(const ConversionCase& c) {
    word::convert::SetConversionWatch({[this, &c] {
                                         modMain::ConversionStarted(word::convert::kConversionTimeBound.count());
                                         splash_up_during = modMain::frmSplash && modMain::frmSplash->IsLoaded();
                                         if (c.meanwhile && splash_up_during) {
                                           view.Post([this, &c] { c.meanwhile(view, *modMain::frmSplash); });
                                         }
                                       },
                                       modMain::KeepConverting,
                                       [this] {
                                         splash_up_after = modMain::frmSplash && modMain::frmSplash->IsLoaded();
                                         modMain::ConversionEnded();
                                       }});
  }

  TemporaryFolder scratch_;
  std::string saved_path_;
  std::optional<std::string> saved_tmpdir_;

 public:
  forms::headless::HeadlessView view;
  bool splash_up_during = false, splash_up_after = false;
};

TEST_F(TemplateConversion, AMisbehavingLibreOfficeEndsWithinItsBoundsAndLeavesNothing) {
  const std::string docx = std::string(DOLMET_TEMPLATE_FILE);
  const bool isolated = NamespacesAllowed();
  const ConversionCase cases[] = {
      {"hangs, and the student presses Esc", [](const Listener&) { return "exec sleep 309.9\n"; },
       [](forms::headless::HeadlessView& v, dolmet::frmSplash& f) { v.PressKeyAscii(f, 27); }, false,
       u"преобразование в .docx с помощью LibreOffice отменено"},
      {"hangs, and the student clicks the cancel button", [](const Listener&) { return "sleep 310.9 &\nwait\n"; },
       [](forms::headless::HeadlessView& v, dolmet::frmSplash& f) { v.Click(f.cmdCancelConversion); }, false,
       u"отменено"},
      {"writes a 3 GB result",
       [](const Listener&) { return kOutdir + "head -c 3000000000 /dev/zero > \"$out/document.docx\"\n"; }, nullptr,
       false, u"больше 256 МБ"},
      {"fetches from the network, then writes a sound result",
       [&](const Listener& l) {
         return "bash -c 'exec 3<>/dev/tcp/127.0.0.1/" + std::to_string(l.port()) + "' 2>/dev/null\n" + kOutdir +
                "cp '" + docx + "' \"$out/document.docx\"\n";
       },
       nullptr, true, u""},
      {"takes a while, and a key and a click on the frame meanwhile leave the splash up",
       [&](const Listener&) { return "sleep 0.5\n" + kOutdir + "cp '" + docx + "' \"$out/document.docx\"\n"; },
       [](forms::headless::HeadlessView& v, dolmet::frmSplash& f) {
         v.PressKey(f, u'я');
         v.Click(f.Frame1);
       },
       true, u""},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Listener listener;
    ASSERT_TRUE(listener.ready());
    word::convert::testing::WriteScript(scratch_.path() / "bin" / "soffice", c.soffice(listener));
    Watch(c);
    splash_up_during = splash_up_after = false;
    const int status = forms::RunProgram(modMain::Main);
    const auto& boxes = view.MessageBoxes();
    const std::string shown = boxes.empty() ? "(no message)" : rt::ToUtf8(boxes.back().prompt);
    EXPECT_TRUE(splash_up_during);
    EXPECT_TRUE(splash_up_after) << "the splash stays up while the conversion runs";
    if (c.starts) {
      EXPECT_EQ(status, 0) << shown;
      EXPECT_EQ(modMain::intStep, 1);
    } else {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(modMain::frmMain, nullptr);
      EXPECT_NE(shown.find(rt::ToUtf8(c.reason)), std::string::npos) << shown;
    }
    if (isolated) {
      EXPECT_FALSE(listener.Reached()) << "LibreOffice reached the network";
    }
    EXPECT_TRUE(fs::is_empty(temporary())) << "its private folder is removed";
    EndTheRun();
    view.ClearMessageBoxes();
  }
  EXPECT_TRUE(word::convert::testing::NoProcessLeftWith("sleep 309.9"));
  EXPECT_TRUE(word::convert::testing::NoProcessLeftWith("sleep 310.9"));
}

}  // namespace
}  // namespace e2e
