#include "platform/clipboard/clipboard.h"

#include "tests/platform/clipboard/clipboard_contract.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace clipboard {
namespace {

using ::testing::IsEmpty;

TEST(MemoryClipboard, SetDataReplacesEverything) {
  MemoryClipboard board;
  EXPECT_EQ(board.Text(), std::nullopt);
  ExpectSetDataReplacesEverything(board);
  board.Clear();
  EXPECT_EQ(board.Text(), std::nullopt);
  EXPECT_THAT(board.FlavourNames(), IsEmpty());
}

TEST(MemoryClipboard, MakesADeferredFlavourWhenAskedFor) {
  MemoryClipboard board;
  ExpectDeferredFlavourIsMadeWhenAskedFor(board);
}

TEST(CurrentClipboard, DefaultsToMemoryAndFollowsInstall) {
  Current().SetData(u"default", {});
  EXPECT_EQ(Current().Text(), u"default");

  auto mine = std::make_shared<MemoryClipboard>();
  Install(mine);
  EXPECT_EQ(&Current(), mine.get());
  Current().SetData(u"installed", {});
  EXPECT_EQ(mine->Text(), u"installed");

  Install(nullptr);  // back to a fresh in-memory clipboard
  EXPECT_NE(&Current(), mine.get());
  EXPECT_EQ(Current().Text(), std::nullopt);
}

// The desktop's clipboard is not touched while a private one is in place, and is the
// current one again afterwards, also when the work in between failed.
TEST(PrivateClipboard, KeepsTheOtherClipboardAsItWasAndInstallsItAfterwards) {
  auto system = std::make_shared<MemoryClipboard>();
  system->SetData(u"what the student copied", {{"image/png", "PNG"}});
  const auto run = [&](bool fail) {
    const PrivateClipboard start_up(system);
    EXPECT_NE(&Current(), system.get());
    EXPECT_EQ(Current().Text(), std::nullopt);
    Current().SetData(u"the template's text", {{"application/x-dolmet-wordml", "PK"}});
    EXPECT_EQ(Current().Data("application/x-dolmet-wordml"), "PK");
    if (fail) throw std::runtime_error("start-up failed");
  };
  for (bool fail : {false, true}) {
    if (fail) {
      EXPECT_THROW(run(fail), std::runtime_error);
    } else {
      run(fail);
    }
    EXPECT_EQ(&Current(), system.get());
    EXPECT_EQ(system->Text(), u"what the student copied");
    EXPECT_EQ(system->Data("image/png"), "PNG");
    EXPECT_EQ(system->FlavourNames(), std::vector<std::string>{"image/png"});
  }
  Install(nullptr);
}

}  // namespace
}  // namespace clipboard
