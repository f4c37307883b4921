#include "platform/clipboard/clipboard.h"

#include "tests/platform/clipboard/clipboard_contract.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace clipboard
