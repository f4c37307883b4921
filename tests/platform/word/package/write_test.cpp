// Writing to a file is atomic: the target is either the new package or untouched, and no
// temporary is ever left beside it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "platform/word/package/package.h"
#include "tests/platform/word/package/fixtures.h"

namespace word::package {
namespace {

using testing::MakeZip;
using testing::MinimalDocument;
using testing::ScratchFolder;

Package Minimal() { return Package::ReadBytes(MakeZip(MinimalDocument())); }

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

ErrorReason SaveReason(const Package& package, const std::filesystem::path& path) {
  try {
    package.WriteFile(path);
  } catch (const SaveError& error) {
    EXPECT_EQ(error.path(), path);
    EXPECT_NE(std::string(error.what()).find("Не удаётся сохранить документ «" + path.string()),
              std::string::npos)
        << error.what();
    return error.reason();
  }
  ADD_FAILURE() << "saved without error";
  return ErrorReason::kPartMissing;
}

TEST(PackageWrite, NewFileInCyrillicFolderReadsBackWithTheUsualMode) {
  ScratchFolder folder;
  std::filesystem::create_directories(folder.path() / "Мои документы");
  const std::filesystem::path path = folder.path() / "Мои документы" / "Записка.docx";
  const Package package = Minimal();
  package.WriteFile(path);

  EXPECT_EQ(testing::ReadAll(path), package.WriteBytes());
  EXPECT_EQ(Package::ReadFile(path).Names(), package.Names());
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~CurrentUmask());
  EXPECT_EQ(folder.Listing(),
            (std::vector<std::string>{"Мои документы", "Мои документы/Записка.docx"}));
}

TEST(PackageWrite, ReplacingAFileKeepsItsPermissions) {
  ScratchFolder folder;
  const std::filesystem::path path = folder.Write("out.docx", "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  Minimal().WriteFile(path);
  EXPECT_EQ(testing::ReadAll(path), Minimal().WriteBytes());
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(folder.Listing(), std::vector<std::string>{"out.docx"});
}

TEST(PackageWrite, FailuresLeaveTheTargetAndNoTemporary) {
  struct Case {
    const char* name;
    std::function<std::filesystem::path(const ScratchFolder&)> make;
    ErrorReason reason;
  };
  const Case cases[] = {
      {"folder missing",
       [](const ScratchFolder& f) { return f.path() / "нет такой папки" / "out.docx"; },
       ErrorReason::kFolderMissing},
      {"folder is a file",
       [](const ScratchFolder& f) { return f.Write("file", "x") / "out.docx"; },
       ErrorReason::kFolderMissing},
      {"target is a folder",
       [](const ScratchFolder& f) {
         f.Write("out.docx/inside.txt", "kept");
         return f.path() / "out.docx";
       },
       ErrorReason::kTargetIsDirectory},
      {"no file name", [](const ScratchFolder& f) { return f.path() / ""; },
       ErrorReason::kTargetIsDirectory},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    folder.Write("keep.docx", "old content");
    const std::filesystem::path path = c.make(folder);
    const std::vector<std::string> before = folder.Listing();
    EXPECT_EQ(SaveReason(Minimal(), path), c.reason) << c.name;
    EXPECT_EQ(folder.Listing(), before) << c.name;
    EXPECT_EQ(testing::ReadAll(folder.path() / "keep.docx"), "old content");
  }
}

TEST(PackageWrite, ReadOnlyFolderIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: a read-only folder stays writable";
  ScratchFolder folder;
  const std::filesystem::path path = folder.Write("locked/out.docx", "old content");
  ASSERT_EQ(::chmod(path.parent_path().c_str(), 0555), 0);
  EXPECT_EQ(SaveReason(Minimal(), path), ErrorReason::kReadOnly);
  EXPECT_EQ(testing::ReadAll(path), "old content");
  ASSERT_EQ(::chmod(path.parent_path().c_str(), 0755), 0);
  EXPECT_EQ(folder.Listing(), (std::vector<std::string>{"locked", "locked/out.docx"}));
}

// A write that fails half-way (here: a file size limit, as a full disk would) removes the
// temporary and keeps the old file. Works as root too.
TEST(PackageWrite, WriteFailingHalfWayKeepsTheOldFile) {
  ScratchFolder folder;
  const std::filesystem::path path = folder.Write("out.docx", "old content");
  const Package package = Minimal();
  ASSERT_GT(package.WriteBytes().size(), 200u);

  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &previous), 0);
  rlimit old_limit {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit small = old_limit;
  small.rlim_cur = 200;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const ErrorReason reason = SaveReason(package, path);
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_EQ(reason, ErrorReason::kDiskFull);
  EXPECT_EQ(testing::ReadAll(path), "old content");
  EXPECT_EQ(folder.Listing(), std::vector<std::string>{"out.docx"});
}

}  // namespace
}  // namespace word::package
