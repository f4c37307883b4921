// On POSIX a name's path is its bytes: a byte that is not UTF-8 reaches the disk as it was.
#include <gtest/gtest.h>

#include "platform/runtime/file_names.h"

namespace rt {
namespace {

TEST(FileNamePaths, APathIsTheNamesBytes) {
  struct Case {
    const char* what;
    std::u16string name;
    std::string native;
    std::u16string read_back;  // the name the path gives back
  };
  const Case cases[] = {
      {"Cyrillic", u"/home/студент/Шаблоны кафедры/template1.doc", "/home/студент/Шаблоны кафедры/template1.doc",
       u"/home/студент/Шаблоны кафедры/template1.doc"},
      {"a lone byte that is not UTF-8", u"/srv/caf\xDCE9/x.doc", "/srv/caf\xE9/x.doc", u"/srv/caf\xDCE9/x.doc"},
      {"outside the BMP", u"/data/\U0001F600", "/data/\xF0\x9F\x98\x80", u"/data/\U0001F600"},
      {"an unpaired surrogate no byte stands for", u"/data/a\xD800z", "/data/a\xEF\xBF\xBDz", u"/data/a\uFFFDz"},
      {"relative", u"шаблон.doc", "шаблон.doc", u"шаблон.doc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path path = PathOfFileName(c.name);
    EXPECT_EQ(path.native(), c.native);
    EXPECT_EQ(path.is_relative(), !c.name.starts_with(u'/'));
    EXPECT_EQ(FileNameOfPath(path), c.read_back);
  }
}

}  // namespace
}  // namespace rt
