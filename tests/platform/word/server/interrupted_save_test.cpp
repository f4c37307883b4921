// A save killed at any moment (kill -9, a power cut as the program sees it) leaves the
// target either as it was or whole and new, never torn; what it leaves beside the target is
// only our own temporary, which the next save into that folder clears once it is old.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <fstream>
#include <random>
#include <regex>

#include "platform/word/server/application.h"
#include "tests/platform/word/server/test_support.h"

namespace word::server {
namespace {

using namespace testing;

bool IsOurTemporary(const std::string& name) {
  static const std::regex kPattern(R"(\.dolmet-save-[0-9a-f]{12}\.tmp)");
  return std::regex_match(name, kPattern);
}

// Saves the opened document over `target` until it is killed; tells the parent once open.
[[noreturn]] void SaveForever(const std::filesystem::path& source, const std::filesystem::path& target, int ready) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
  ::alarm(60);
#if !defined(__SANITIZE_ADDRESS__)  // AddressSanitizer reserves terabytes of address space
  const rlimit memory{2000000000, 2000000000};
  ::setrlimit(RLIMIT_AS, &memory);
#endif
  const automation::ObjectPtr word = Application::Create();
  Call(Obj(word, u"Documents"), u"Open", {S(U(source))});
  (void)!::write(ready, "r", 1);
  for (;;) Call(Obj(word, u"ActiveDocument"), u"SaveAs2", {S(U(target))});
}

TEST(InterruptedSave, KilledAtAnyMomentTheTargetIsWholeAndOnlyOurTemporaryIsLeft) {
  TemporaryFolder dir;
  std::string body;
  for (int i = 0; i < 20000; ++i)
    body += Paragraph("Абзац " + std::to_string(i) + " пояснительной записки, который пишет студент.");
  const std::filesystem::path source = dir / "source.docx";
  MakePackage(body).WriteFile(source);
  std::filesystem::create_directory(dir / "saved");
  const std::filesystem::path target = dir / "saved" / "записка.docx";

  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delay_us(0, 250000);
  for (int attempt = 0; attempt < 24; ++attempt) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      SaveForever(source, target, ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the saving child did not open the document";
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own: " << status;

    // The target: absent only while no save has finished yet, else a whole document.
    if (std::filesystem::exists(target)) {
      EXPECT_NO_THROW(package::Package::ReadFile(target)) << "attempt " << attempt;
    }
    // Beside it: nothing but temporaries of ours.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "saved")) {
      const std::string name = entry.path().filename().string();
      if (entry.path() == target) continue;
      EXPECT_TRUE(IsOurTemporary(name)) << name;
    }
  }
  EXPECT_TRUE(std::filesystem::exists(target));
  // How many kills fell inside the write (a young temporary is a save still running).
  RecordProperty("temporaries_left_by_kills",
                 static_cast<int>(std::distance(std::filesystem::directory_iterator(dir / "saved"), {})) - 1);

  // Once they are old, the next save clears them all.
  const utimbuf long_ago{::time(nullptr) - 3600, ::time(nullptr) - 3600};
  for (const auto& entry : std::filesystem::directory_iterator(dir / "saved")) {
    if (entry.path() != target) ::utime(entry.path().c_str(), &long_ago);
  }
  const automation::ObjectPtr word = Application::Create();
  Call(Obj(word, u"Documents"), u"Open", {S(U(source))});
  Call(Obj(word, u"ActiveDocument"), u"SaveAs2", {S(U(target))});
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "saved"), {}), 1);
  EXPECT_NO_THROW(package::Package::ReadFile(target));
}

// A disk that fills up during the save (here: a file size limit, which fails the write as a
// full disk does) is named as such, in Russian, and the target stays as it was.
TEST(InterruptedSave, AFullDiskIsNamedAndTheTargetKept) {
  TemporaryFolder dir;
  std::string body;
  for (int i = 0; i < 2000; ++i) body += Paragraph("Абзац " + std::to_string(i) + " пояснительной записки.");
  const std::filesystem::path source = dir / "source.docx";
  MakePackage(body).WriteFile(source);
  const std::filesystem::path target = dir / "записка.docx";
  { std::ofstream(target) << "old"; }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(30);
    ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of ending the process
    const rlimit size{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &size);
    const automation::ObjectPtr word = Application::Create();
    Call(Obj(word, u"Documents"), u"Open", {S(U(source))});
    std::u16string description;
    const int32_t error =
        ErrorNumber([&] { Call(Obj(word, u"ActiveDocument"), u"SaveAs2", {S(U(target))}); }, &description);
    const bool named = description.find(u"На диске недостаточно места.") != std::u16string::npos &&
                       description.find(u"permission") == std::u16string::npos;
    ::_exit(error == 5487 && named ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

}  // namespace
}  // namespace word::server
