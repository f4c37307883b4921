#include "platform/runtime/user_config_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(UserConfigFolder, IsTheRoamingApplicationData) {
  const std::filesystem::path folder = rt::UserConfigFolder();
  EXPECT_TRUE(folder.is_absolute()) << folder.string();
  EXPECT_EQ(folder.filename(), "Dolmet");
  EXPECT_EQ(folder.parent_path().filename(), "Roaming");
}

}  // namespace
