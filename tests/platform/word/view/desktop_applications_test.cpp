// Whether the desktop has a program for .docx, read from the freedesktop.org
// lists of a small XDG tree.
#include "platform/word/view/desktop_applications.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/environment.h"
#include "tests/support/temporary_folder.h"

namespace word::view {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(DesktopApplications, AProgramCountsWhenAListNamesItAndItIsInstalled) {
  const std::string docx = kDocxMimeType;
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // below the tree's root
    bool expected;
  };
  const std::string writer = "[Desktop Entry]\nType=Application\nExec=writer %U\n";
  const Case cases[] = {
      {"no lists at all", {}, false},
      {"the user's default",
       {{"config/mimeapps.list", "[Default Applications]\n" + docx + "=writer.desktop\n"},
        {"data/applications/writer.desktop", writer}},
       true},
      {"a default that is not installed",
       {{"config/mimeapps.list", "[Default Applications]\n" + docx + "=gone.desktop;\n"}},
       false},
      {"declared by a system application",
       {{"system/applications/mimeinfo.cache",
         "[MIME Cache]\ntext/plain=edit.desktop;\n" + docx + "=writer.desktop;\n"},
        {"system/applications/writer.desktop", writer}},
       true},
      {"declared, and removed by the user",
       {{"system/applications/mimeinfo.cache", "[MIME Cache]\n" + docx + "=writer.desktop;\n"},
        {"system/applications/writer.desktop", writer},
        {"config/mimeapps.list", "[Removed Associations]\n" + docx + "=writer.desktop;\n"}},
       false},
      {"added by the system's list",
       {{"xdg/mimeapps.list", "[Added Associations]\n" + docx + " = other.desktop;writer.desktop;\n"},
        {"data/applications/writer.desktop", writer}},
       true},
      {"another type only",
       {{"system/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=writer.desktop;\n"},
        {"system/applications/writer.desktop", writer}},
       false},
      {"a desktop id with a vendor prefix in a subfolder",
       {{"config/mimeapps.list", "[Default Applications]\n" + docx + "=kde-writer.desktop\n"},
        {"system/applications/kde/writer.desktop", writer}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dolmet::testing::TemporaryFolder root("desktop-applications");
    for (const auto& [name, text] : c.files) Write(root / name, text);
    const XdgFolders folders{root / "config", {root / "xdg"}, root / "data", {root / "system"}};
    EXPECT_EQ(HasApplicationFor(docx, folders), c.expected);
  }
}

TEST(DesktopApplications, TheEnvironmentsFoldersWithTheirDefaults) {
  dolmet::testing::Environment environment;
  environment.Set("HOME", "/home/student");
  environment.Unset("XDG_CONFIG_HOME");
  environment.Set("XDG_CONFIG_DIRS", "");
  environment.Set("XDG_DATA_HOME", "/data/home");
  environment.Set("XDG_DATA_DIRS", "/a::/b");
  const XdgFolders folders = XdgFoldersOfEnvironment();
  EXPECT_EQ(folders.config_home, fs::path("/home/student/.config"));
  EXPECT_EQ(folders.config_dirs, std::vector<fs::path>{"/etc/xdg"}) << "empty is unset";
  EXPECT_EQ(folders.data_home, fs::path("/data/home"));
  EXPECT_EQ(folders.data_dirs, (std::vector<fs::path>{"/a", "/b"}));
}

}  // namespace
}  // namespace word::view
