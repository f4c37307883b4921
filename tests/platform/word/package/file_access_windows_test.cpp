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

TEST(WindowsFileAccess, AFileOpenInAnotherProgramIsNotReplaced) {
  ScratchFolder folder;
  const std::filesystem::path target = folder.Write("open.docx", "old content");
  // Word and most editors hold a document open without sharing it for deletion.
  const HANDLE held = ::CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(SaveReason(target), ErrorReason::kTargetInUse);
  ::CloseHandle(held);
  EXPECT_EQ(testing::ReadAll(target), "old content");
  // No temporary of ours is left (Wine's ReplaceFileW may leave its own backup beside it).
  for (const std::string& name : folder.Listing()) EXPECT_FALSE(name.starts_with(".dolmet-save-")) << name;
  WriteFileAtomically(target, "new content");
  EXPECT_EQ(testing::ReadAll(target), "new content");
}

}  // namespace
}  // namespace word::package
