#include "platform/word/view/save_path.h"

#include <fstream>

#include <gtest/gtest.h>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "fixture_document.h"

namespace word::view {
namespace {

TEST(WithDocxExtensionTest, AddsTheExtensionUnlessTheNameEndsInDocx) {
  struct Case {
    const char* typed;
    const char* expected;
  } cases[] = {
      {"/tmp/Записка", "/tmp/Записка.docx"},
      {"/tmp/Записка.docx", "/tmp/Записка.docx"},
      {"/tmp/Записка.DOCX", "/tmp/Записка.DOCX"},
      {"/tmp/Записка.", "/tmp/Записка.docx"},
      {"/tmp/v1.2/Записка", "/tmp/v1.2/Записка.docx"},
      // Only .docx is written: a dot in a typed name is part of the name.
      {"/tmp/архив.zip", "/tmp/архив.zip.docx"},
      {"/tmp/Записка Иванов И.И", "/tmp/Записка Иванов И.И.docx"},
      {"/tmp/v1.2", "/tmp/v1.2.docx"},
      {"/tmp/Записка.docx.bak", "/tmp/Записка.docx.bak.docx"},
      {"/tmp/.docx", "/tmp/.docx.docx"},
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

TEST(SaveFailureReasonTest, NamesWhatIsWrongWithTheTarget) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  std::filesystem::path root = FromQString(folder.path());
  std::filesystem::create_directory(root / "Записка.docx");
  { std::ofstream(root / "файл") << "x"; }
  { std::ofstream(root / "только чтение.docx") << "x"; }
  std::filesystem::permissions(root / "только чтение.docx", std::filesystem::perms::owner_read);
  const std::string too_long(300, 'x');
  struct Case {
    std::filesystem::path target;
    std::u16string expected;
  } cases[] = {
      {root / "нет" / "a.docx", u"Папка «" + ToQString(root / "нет").toStdU16String() + u"» не существует."},
      {root / "файл" / "a.docx", u"«" + ToQString(root / "файл").toStdU16String() + u"» — не папка."},
      {root / "Записка.docx", u"На месте файла находится папка с тем же именем."},
      {root / "только чтение.docx",
       u"Файл «" + ToQString(root / "только чтение.docx").toStdU16String() + u"» доступен только для чтения."},
      {root / too_long, u"Имя файла слишком длинное: в этой папке можно не больше 255 байт."},
      // Nothing to see from outside: the engine's own words, its CR line breaks made LF.
      {root / "a.docx", u"Word cannot complete the save.\nна диске недостаточно места"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaveFailureReason(c.target, u"Word cannot complete the save.\rна диске недостаточно места"), c.expected)
        << c.target;
  }
  // The engine's line naming the path is left out: the window names the file itself.
  EXPECT_EQ(SaveFailureReason(root / "a.docx", u"Не удаётся сохранить документ.\r (" +
                                                   ToQString(root / "a.docx").toStdU16String() +
                                                   u") — На диске недостаточно места."),
            u"На диске недостаточно места.");
}

TEST(SavePathTest, CyrillicNamesSurviveTheTripThroughQt) {
  std::filesystem::path path("/tmp/Документ1.docx");
  EXPECT_EQ(ToQString(path), QString("/tmp/Документ1.docx"));
  EXPECT_EQ(FromQString(ToQString(path)), path);
}

}  // namespace
}  // namespace word::view
