// On Windows a name's path is its UTF-16 units, whatever the code page: a Cyrillic folder is
// reached by name on a system whose code page has no Cyrillic.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/runtime/file_names.h"
#include "tests/support/temporary_folder.h"

namespace rt {
namespace {

TEST(FileNamePaths, APathIsTheNamesUtf16Units) {
  struct Case {
    const char* what;
    std::u16string name;
    std::wstring native;
  };
  const Case cases[] = {
      {"Cyrillic", u"C:\\Users\\Студент\\Шаблоны кафедры\\template1.doc",
       L"C:\\Users\\Студент\\Шаблоны кафедры\\template1.doc"},
      {"a unit that stands for a byte on POSIX is only a unit here", u"C:\\caf\xDCE9", L"C:\\caf\xDCE9"},
      {"outside the BMP", u"C:\\data\\\U0001F600", L"C:\\data\\\U0001F600"},
      {"an unpaired surrogate", u"C:\\data\\a\xD800z", L"C:\\data\\a\xD800z"},
      {"relative", u"шаблон.doc", L"шаблон.doc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path path = PathOfFileName(c.name);
    EXPECT_EQ(path.native(), c.native);
    EXPECT_EQ(path.is_relative(), c.what == std::string_view("relative"));
    EXPECT_EQ(FileNameOfPath(path), c.name);
  }
}

TEST(FileNamePaths, ACyrillicFolderIsReachedByItsName) {
  dolmet::testing::TemporaryFolder root("file-names");
  const std::u16string folder = FileNameOfPath(root.path()) + u"\\Шаблоны кафедры";
  ASSERT_TRUE(std::filesystem::create_directory(PathOfFileName(folder)));
  std::ofstream(PathOfFileName(folder + u"\\шаблон.doc"), std::ios::binary) << "template";
  std::vector<std::u16string> names;
  for (const auto& entry : std::filesystem::directory_iterator(root.path()))
    names.push_back(FileNameOfPath(entry.path()));
  EXPECT_EQ(names, std::vector<std::u16string>{folder});
  EXPECT_TRUE(std::filesystem::is_regular_file(PathOfFileName(folder + u"\\шаблон.doc")));
}

}  // namespace
}  // namespace rt
