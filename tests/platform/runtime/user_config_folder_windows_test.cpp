#include "platform/runtime/user_config_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(UserConfigFolder, IsTheRoamingApplicationData) {
  const std::filesystem::path folder = rt::UserConfigFolder();
  EXPECT_TRUE(folder.is_absolute()) << folder.string();
  EXPECT_EQ(folder.filename(), "Dolmet");
  EXPECT_EQ(folder.parent_path().filename(), "Roaming");
}

TEST(SystemConfigFolders, AreTheMachinesApplicationData) {
  const std::vector<std::filesystem::path> folders = rt::SystemConfigFolders();
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_TRUE(folders[0].is_absolute()) << folders[0].string();
  EXPECT_EQ(folders[0].filename(), "Dolmet");
  EXPECT_NE(folders[0], rt::UserConfigFolder()) << "the machine's, not the user's";
}

}  // namespace
