// The package layer's file access under Windows' rules: UTF-16 names, the atomic replace,
// and the names, attributes and locks Windows refuses, each leaving the old file as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/word/package/file_access.h"
#include "platform/word/package/package_error.h"
#include "tests/platform/word/package/fixtures.h"

namespace word::package {
namespace {

using testing::ScratchFolder;

ErrorReason SaveReason(const std::filesystem::path& path) {
  try {
    WriteFileAtomically(path, "new content");
  } catch (const SaveError& error) {
    return error.reason();
  }
  ADD_FAILURE() << "saved " << path.string();
  return ErrorReason::kPartMissing;
}

TEST(WindowsFileAccess, CyrillicNamesAreWrittenAndReadAsTyped) {
  ScratchFolder folder;
  const std::filesystem::path target = folder.path() / u"Мои документы" / u"Записка Ёлкина.docx";
  std::filesystem::create_directory(target.parent_path());
  WriteFileAtomically(target, "first");
  WriteFileAtomically(target, "second, replacing it");
  EXPECT_EQ(ReadWholeFileReadOnly(target, 1000), "second, replacing it");
  // Windows' own listing names the file as typed, and no temporary is left beside it.
  std::vector<std::u16string> names;
  for (const auto& entry : std::filesystem::directory_iterator(target.parent_path())) {
    names.push_back(entry.path().filename().u16string());
  }
  EXPECT_EQ(names, std::vector<std::u16string>{u"Записка Ёлкина.docx"});
}

TEST(WindowsFileAccess, RefusedTargetsKeepTheOldFile) {
  ScratchFolder folder;
  const std::filesystem::path keep = folder.path() / u"keep.docx";
  struct Case {
    const char* what;
    std::function<std::filesystem::path()> make;
    ErrorReason expected;
  };
  const Case cases[] = {
      {"a device name", [&] { return folder.path() / u"CON.docx"; }, ErrorReason::kInvalidName},
      {"a device name in lower case", [&] { return folder.path() / u"nul"; }, ErrorReason::kInvalidName},
      {"a stream after a colon", [&] { return folder.path() / u"keep.docx:stream"; }, ErrorReason::kInvalidName},
      {"a trailing dot", [&] { return folder.path() / u"keep.docx."; }, ErrorReason::kInvalidName},
      {"a trailing space", [&] { return folder.path() / u"keep.docx "; }, ErrorReason::kInvalidName},
      {"a missing folder", [&] { return folder.path() / u"нет" / u"a.docx"; }, ErrorReason::kFolderMissing},
      {"a folder in the file's place",
       [&] {
         std::filesystem::create_directory(folder.path() / u"папка.docx");
         return folder.path() / u"папка.docx";
       },
       ErrorReason::kTargetIsDirectory},
      {"the read-only attribute",
       [&] {
         EXPECT_TRUE(::SetFileAttributesW(keep.c_str(), FILE_ATTRIBUTE_READONLY));
         return keep;
       },
       ErrorReason::kTargetReadOnly},
  };
  for (const Case& c : cases) {
    { std::ofstream(keep, std::ios::binary) << "old content"; }
    const std::filesystem::path target = c.make();
    EXPECT_EQ(SaveReason(target), c.expected) << c.what;
    ::SetFileAttributesW(keep.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(testing::ReadAll(keep), "old content") << c.what;
  }
}

TEST(WindowsFileAccess, ANameWithAnUnpairedSurrogateIsSavedOrRefusedAsASave) {
  // Windows' names may hold one; the standard library's conversions of such a name throw.
  ScratchFolder folder;
  const std::filesystem::path target = folder.path() / std::wstring(L"\xD800.docx");
  try {
    WriteFileAtomically(target, "content");
    EXPECT_EQ(testing::ReadAll(target), "content");
  } catch (const SaveError&) {
    EXPECT_EQ(folder.Listing(), std::vector<std::string>{}) << "nothing left of the attempt";
  }
}

TEST(WindowsFileAccess, AFileOpenInAnotherProgramIsReplacedOnlyWhereItsSharingAllows) {
  struct Case {
    const char* what;
    DWORD sharing;
    bool replaced;
  };
  const Case cases[] = {
      // Word and most editors hold a document open without sharing it for deletion.
      {"held as an editor holds it", FILE_SHARE_READ, false},
      {"held by a viewer that lets it go", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    const std::filesystem::path target = folder.Write("open.docx", "old content");
    const HANDLE held =
        ::CreateFileW(target.c_str(), GENERIC_READ, c.sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    if (c.replaced) {
      WriteFileAtomically(target, "new content");
    } else {
      EXPECT_EQ(SaveReason(target), ErrorReason::kTargetInUse);
    }
    ::CloseHandle(held);
    EXPECT_EQ(testing::ReadAll(target), c.replaced ? "new content" : "old content");
    // Nothing beside it: neither our temporary nor a backup of the old file.
    EXPECT_EQ(folder.Listing(), std::vector<std::string>{"open.docx"});
    WriteFileAtomically(target, "saved again");
    EXPECT_EQ(testing::ReadAll(target), "saved again");
    EXPECT_EQ(folder.Listing(), std::vector<std::string>{"open.docx"});
  }
}

}  // namespace
}  // namespace word::package
