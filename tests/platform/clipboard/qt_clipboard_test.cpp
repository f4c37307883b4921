#include "platform/clipboard/qt/qt_clipboard.h"

#include "tests/platform/clipboard/clipboard_contract.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>

namespace clipboard {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

class QtClipboardTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "clipboard_qt_tests";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QGuiApplication>(argc, argv);
  }
  static void TearDownTestSuite() { app_.reset(); }
  static inline std::unique_ptr<QGuiApplication> app_;
  QtClipboard board;
};

TEST_F(QtClipboardTest, KeepsTheContract) { ExpectSetDataReplacesEverything(board); }

TEST_F(QtClipboardTest, MakesADeferredFlavourWhenAskedFor) { ExpectDeferredFlavourIsMadeWhenAskedFor(board); }

TEST_F(QtClipboardTest, RoundTripsTextAndFlavours) {
  board.SetData(u"Первый\r\nабзац", {{"application/x-dolmet-wordml", std::string("PK\x03\x04\0\xff", 6)}});
  EXPECT_EQ(board.Text(), u"Первый\r\nабзац");
  EXPECT_EQ(board.Data("application/x-dolmet-wordml"), std::string("PK\x03\x04\0\xff", 6));
  EXPECT_THAT(board.FlavourNames(), Contains("application/x-dolmet-wordml"));
  EXPECT_THAT(board.FlavourNames(), Not(Contains("text/plain")));
  // Other programs read the plain text through the system clipboard itself.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Первый\r\nабзац"));
}

TEST_F(QtClipboardTest, SetDataReplacesEverythingAndClearEmpties) {
  board.SetData(u"rich", {{"application/x-dolmet-wordml", "zip"}});
  board.SetData(u"plain", {});
  EXPECT_EQ(board.Text(), u"plain");
  EXPECT_EQ(board.Data("application/x-dolmet-wordml"), std::nullopt);
  board.Clear();
  EXPECT_EQ(board.Text(), std::nullopt);
  EXPECT_THAT(board.FlavourNames(), IsEmpty());
}

}  // namespace
}  // namespace clipboard
