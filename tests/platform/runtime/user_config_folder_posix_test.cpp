#include "platform/runtime/user_config_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

// Sets an environment variable for the scope of a case and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedVariable() { Set(old_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserConfigFolder, FollowsTheXdgRules) {
  struct Case {
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"/x/config", "/home/u", "/x/config/dolmet"},
      {std::nullopt, "/home/u", "/home/u/.config/dolmet"},
      {"", "/home/u", "/home/u/.config/dolmet"},                 // empty: ignored
      {"relative/config", "/home/u", "/home/u/.config/dolmet"},  // relative: ignored
      {std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    ScopedVariable xdg("XDG_CONFIG_HOME", c.xdg);
    ScopedVariable home("HOME", c.home);
    EXPECT_EQ(rt::UserConfigFolder(), c.expected) << c.xdg.value_or("(unset)") << " " << c.home.value_or("(unset)");
  }
}

TEST(SystemConfigFolders, FollowTheXdgRules) {
  struct Case {
    std::optional<std::string> dirs;
    std::vector<std::filesystem::path> expected;
  };
  const Case cases[] = {
      {std::nullopt, {"/etc/xdg/dolmet"}},
      {"", {"/etc/xdg/dolmet"}},  // empty: the default
      {"/a:/b::/c", {"/a/dolmet", "/b/dolmet", "/c/dolmet"}},
  };
  for (const Case& c : cases) {
    ScopedVariable dirs("XDG_CONFIG_DIRS", c.dirs);
    EXPECT_EQ(rt::SystemConfigFolders(), c.expected) << c.dirs.value_or("(unset)");
  }
}

}  // namespace
