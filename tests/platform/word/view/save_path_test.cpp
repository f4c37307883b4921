#include "platform/word/view/save_path.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "fixture_document.h"

namespace word::view {
namespace {

TEST(WithDocxExtensionTest, AddsTheExtensionOnlyWhenThereIsNone) {
  struct Case {
    const char* typed;
    const char* expected;
  } cases[] = {
      {"/tmp/Записка", "/tmp/Записка.docx"},
      {"/tmp/Записка.docx", "/tmp/Записка.docx"},
      {"/tmp/Записка.DOCX", "/tmp/Записка.DOCX"},
      {"/tmp/Записка.", "/tmp/Записка.docx"},
      {"/tmp/v1.2/Записка", "/tmp/v1.2/Записка.docx"},
      {"/tmp/архив.zip", "/tmp/архив.zip"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithDocxExtension(c.typed), std::filesystem::path(c.expected)) << c.typed;
}

TEST(SuggestedSavePathTest, NewDocumentsGoToTheDocumentsFolderUnderTheirName) {
  testing::FixtureDocument document("<w:p/>");
  std::filesystem::path suggested = SuggestedSavePath(document);
  EXPECT_EQ(suggested.filename(), std::filesystem::path("Документ1.docx"));
  EXPECT_EQ(suggested.parent_path(), DefaultSaveFolder());
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QString expected = QDir(documents).exists() ? documents : QDir::homePath();
  EXPECT_EQ(ToQString(DefaultSaveFolder()), expected);

  document.path_ = "/srv/notes/Записка.docx";
  EXPECT_EQ(SuggestedSavePath(document), document.path_);
}

TEST(SavePathTest, CyrillicNamesSurviveTheTripThroughQt) {
  std::filesystem::path path("/tmp/Документ1.docx");
  EXPECT_EQ(ToQString(path), QString("/tmp/Документ1.docx"));
  EXPECT_EQ(FromQString(ToQString(path)), path);
}

}  // namespace
}  // namespace word::view
