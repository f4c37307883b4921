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
    const char8_t* typed;
    const char8_t* expected;
  } cases[] = {
      {u8"/tmp/Записка", u8"/tmp/Записка.docx"},
      {u8"/tmp/Записка.docx", u8"/tmp/Записка.docx"},
      {u8"/tmp/Записка.DOCX", u8"/tmp/Записка.DOCX"},
      {u8"/tmp/Записка.", u8"/tmp/Записка.docx"},
      {u8"/tmp/v1.2/Записка", u8"/tmp/v1.2/Записка.docx"},
      // Only .docx is written: a dot in a typed name is part of the name.
      {u8"/tmp/архив.zip", u8"/tmp/архив.zip.docx"},
      {u8"/tmp/Записка Иванов И.И", u8"/tmp/Записка Иванов И.И.docx"},
      {u8"/tmp/v1.2", u8"/tmp/v1.2.docx"},
      {u8"/tmp/Записка.docx.bak", u8"/tmp/Записка.docx.bak.docx"},
      {u8"/tmp/.docx", u8"/tmp/.docx.docx"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WithDocxExtension(c.typed), std::filesystem::path(c.expected)) << std::filesystem::path(c.typed);
}

TEST(SuggestedSavePathTest, NewDocumentsGoToTheDocumentsFolderUnderTheirName) {
  testing::FixtureDocument document("<w:p/>");
  std::filesystem::path suggested = SuggestedSavePath(document);
  EXPECT_EQ(suggested.filename(), std::filesystem::path(u8"Документ1.docx"));
  EXPECT_EQ(suggested.parent_path(), DefaultSaveFolder());
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QString expected = QDir(documents).exists() ? documents : QDir::homePath();
  EXPECT_EQ(ToQString(DefaultSaveFolder()), expected);

  document.path_ = u8"/srv/notes/Записка.docx";
  EXPECT_EQ(SuggestedSavePath(document), document.path_);
}

TEST(SaveFailureReasonTest, NamesWhatIsWrongWithTheTarget) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  std::filesystem::path root = FromQString(folder.path());
  std::filesystem::create_directory(root / u8"Записка.docx");
  { std::ofstream(root / u8"файл") << "x"; }
  { std::ofstream(root / u8"только чтение.docx") << "x"; }
  std::filesystem::permissions(root / u8"только чтение.docx", std::filesystem::perms::owner_read);
  const std::string too_long(300, 'x');
  struct Case {
    std::filesystem::path target;
    std::u16string expected;
  } cases[] = {
      {root / u8"нет" / "a.docx", u"Папка «" + ToQString(root / u8"нет").toStdU16String() + u"» не существует."},
      {root / u8"файл" / "a.docx", u"«" + ToQString(root / u8"файл").toStdU16String() + u"» — не папка."},
      {root / u8"Записка.docx", u"На месте файла находится папка с тем же именем."},
      {root / u8"только чтение.docx",
       u"Файл «" + ToQString(root / u8"только чтение.docx").toStdU16String() + u"» доступен только для чтения."},
      // Nothing to see from outside: the engine's own words, its CR line breaks made LF.
      {root / "a.docx", u"Word cannot complete the save.\nна диске недостаточно места"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaveFailureReason(c.target, u"Word cannot complete the save.\rна диске недостаточно места"), c.expected)
        << c.target;
  }
  // The limit in the system's own unit: bytes on Linux, UTF-16 units on Windows.
  const std::u16string too_long_reason = SaveFailureReason(root / too_long, u"");
  EXPECT_TRUE(too_long_reason.starts_with(u"Имя файла слишком длинное: в этой папке можно не больше 255 "))
      << QString::fromStdU16String(too_long_reason).toStdString();
  // The engine's line naming the path is left out: the window names the file itself.
  EXPECT_EQ(SaveFailureReason(root / "a.docx", u"Не удаётся сохранить документ.\r (" +
                                                   ToQString(root / "a.docx").toStdU16String() +
                                                   u") — На диске недостаточно места."),
            u"На диске недостаточно места.");
}

TEST(SavePathTest, CyrillicNamesSurviveTheTripThroughQt) {
  std::filesystem::path path(u8"/tmp/Документ1.docx");
  EXPECT_EQ(ToQString(path), QString::fromStdU16String(u"/tmp/Документ1.docx"));
  EXPECT_EQ(FromQString(ToQString(path)), path);
}

}  // namespace
}  // namespace word::view
