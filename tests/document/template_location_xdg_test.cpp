// The template's folders on an XDG system, from the environment with their defaults.
#include <gtest/gtest.h>

#include "document/template_location.h"
#include "tests/support/environment.h"

namespace modMain {
namespace {

TEST(TemplateLocation, TheFoldersComeFromTheEnvironmentWithTheirDefaults) {
  struct Case {
    const char* home;
    const char* config_home;  // nullptr: unset
    const char* config_dirs;
    std::u16string expected_home;
    std::vector<std::u16string> expected_dirs;
  };
  const Case cases[] = {
      {"/home/student", nullptr, nullptr, u"/home/student/.config/dolmet", {u"/etc/xdg/dolmet"}},
      {"/home/student", "", "", u"/home/student/.config/dolmet", {u"/etc/xdg/dolmet"}},
      {"/home/student", "/cfg", "/a:/b::/c", u"/cfg/dolmet", {u"/a/dolmet", u"/b/dolmet", u"/c/dolmet"}},
  };
  dolmet::testing::Environment environment;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config_dirs ? c.config_dirs : "(unset)");
    environment.Set("HOME", c.home);
    const std::pair<const char*, const char*> values[] = {{"XDG_CONFIG_HOME", c.config_home},
                                                          {"XDG_CONFIG_DIRS", c.config_dirs}};
    for (const auto& [name, value] : values) {
      if (value) {
        environment.Set(name, value);
      } else {
        environment.Unset(name);
      }
    }
    const TemplateSearch search = TemplateSearchOf(u"/opt/dolmet", std::nullopt);
    EXPECT_EQ(search.user_folder, c.expected_home);
    EXPECT_EQ(search.system_folders, c.expected_dirs);
    EXPECT_EQ(search.program_folder, u"/opt/dolmet");
  }
}

}  // namespace
}  // namespace modMain
