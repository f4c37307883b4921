#pragma once
// What every clipboard implementation must do; run on each of them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/clipboard/clipboard.h"

namespace clipboard {

inline void ExpectSetDataReplacesEverything(Clipboard& board) {
  using ::testing::ElementsAre;
  using ::testing::IsEmpty;
  board.SetData(u"Первый\r\nабзац",
                {{"application/x-dolmet-wordml", std::string("PK\x03\x04\0\xff", 6)}, {"text/html", "<p>x</p>"}});
  EXPECT_EQ(board.Text(), u"Первый\r\nабзац");
  EXPECT_EQ(board.Data("application/x-dolmet-wordml"), std::string("PK\x03\x04\0\xff", 6));  // bytes kept, NUL included
  EXPECT_THAT(board.FlavourNames(), ElementsAre("application/x-dolmet-wordml", "text/html"));
  EXPECT_EQ(board.Data("application/x-other"), std::nullopt);

  board.SetData(u"plain only", {});
  EXPECT_EQ(board.Text(), u"plain only");
  EXPECT_EQ(board.Data("application/x-dolmet-wordml"), std::nullopt);  // the old rich copy must not survive
  EXPECT_THAT(board.FlavourNames(), IsEmpty());

  board.SetData(u"", {{"application/x-dolmet-wordml", ""}});
  EXPECT_EQ(board.Text(), u"");
  EXPECT_EQ(board.Data("application/x-dolmet-wordml"), std::string());
}

// Deferred content: the text and the flavour's bytes are each made once and only when asked
// for, exactly; the held object is given back until other content replaces it.
inline void ExpectDeferredFlavourIsMadeWhenAskedFor(Clipboard& board) {
  using ::testing::ElementsAre;
  int made = 0, texts = 0;
  const auto held = std::make_shared<const int>(7);
  board.SetDeferred(
      [&texts] {
        ++texts;
        return std::u16string(u"Текст\r\nкопии");
      },
      "application/x-dolmet-wordml",
      [&made] {
        ++made;
        return std::string("PK\x03\x04\0", 5);
      },
      held);
  EXPECT_EQ(board.Held("application/x-dolmet-wordml"), held);
  EXPECT_EQ(board.Held("application/x-other"), nullptr);
  EXPECT_EQ(texts, 0);
  EXPECT_EQ(board.Text(), u"Текст\r\nкопии");
  EXPECT_EQ(board.Text(), u"Текст\r\nкопии");
  EXPECT_EQ(texts, 1);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(board.Data("application/x-dolmet-wordml"), std::string("PK\x03\x04\0", 5));
  EXPECT_EQ(board.Data("application/x-dolmet-wordml"), std::string("PK\x03\x04\0", 5));
  EXPECT_EQ(made, 1);
  EXPECT_THAT(board.FlavourNames(), ElementsAre("application/x-dolmet-wordml"));

  board.SetData(u"другое", {});
  EXPECT_EQ(board.Held("application/x-dolmet-wordml"), nullptr);
  EXPECT_EQ(board.Data("application/x-dolmet-wordml"), std::nullopt);
}

}  // namespace clipboard
