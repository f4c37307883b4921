// The start-up failure message: Russian only, the template's path once and
// the reason once, and for a template in another format what it is and how
// to save it as .docx.
#include "document/start_up_failure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/file_names.h"
#include "platform/runtime/utf16.h"
#include "tests/support/compound_file_builder.h"
#include "tests/support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

using dolmet::testing::CompoundFileBuilder;
const std::string kCompoundMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
const std::string kWord97 = CompoundFileBuilder().Stream(u"WordDocument").Stream(u"1Table").Build();

// A zip whose first entry is the stored "mimetype" of an OpenDocument text.
std::string OpenDocumentHead(std::string_view type) {
  std::string bytes("PK\x03\x04", 4);
  bytes += std::string(22, '\0');
  bytes += std::string("\x08\x00\x00\x00", 4);  // name length 8, no extra field
  bytes += "mimetype";
  bytes += type;
  bytes += std::string("PK\x03\x04", 4);
  return bytes;
}

class StartUpFailureMessageTest : public ::testing::Test {
 protected:
  // `name` may name a folder below the test's own, which is made first.
  std::u16string Write(const std::string& name, const std::string& bytes) {
    fs::create_directories((folder_ / name).parent_path());
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
    return rt::FileNameOfPath(folder_ / name);
  }
  std::u16string Missing() { return rt::FileNameOfPath(folder_ / "template1.doc"); }
  dolmet::testing::TemporaryFolder folder_{"start-up"};
};

size_t Occurrences(const std::u16string& text, const std::u16string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

bool HasLatinWord(const std::u16string& text) {
  // Latin letters may appear only in the names of programs and formats.
  std::u16string rest = text;
  for (const char16_t* allowed :
       {u"LibreOffice Writer", u"LibreOffice", u"Word", u"OpenDocument", u"RTF", u"docx", u"doc", u"odt"}) {
    for (size_t at = rest.find(allowed); at != std::u16string::npos; at = rest.find(allowed))
      rest.erase(at, std::u16string_view(allowed).size());
  }
  for (char16_t c : rest)
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
  return false;
}

const rt::RuntimeError kWordCannotOpen(
    5121,
    u"Word experienced an error trying to open the file.\r (PATH) — документ сохранён в старом формате Word 97-2003 (.doc); сохраните его в формате .docx");

TEST_F(StartUpFailureMessageTest, SaysWhatKindOfFileTheTemplateIs) {
  using modMain::StartUpStage;
  const std::u16string kSaveAs = u"Файл ▸ Сохранить как ▸ Документ Word (*.docx)";
  struct Case {
    const char* what;
    std::string name, bytes;  // empty name: the file does not exist
    rt::RuntimeError error;
    std::u16string reason;
    bool save_as_advice;
  };
  const rt::RuntimeError not_found(
      5174, u"Sorry, we couldn't find your file. Was it moved, renamed, or deleted?\r (PATH) — файл не найден");
  const rt::RuntimeError damaged(
      5121, u"Word experienced an error trying to open the file.\r (PATH) — файл повреждён или обрезан");
  const rt::RuntimeError english_only(5121, u"Word experienced an error trying to open the file.");
  const Case cases[] = {
      {"missing", "", "", not_found, u"Причина: файл не найден.", false},
      {"missing, Word says only English", "", "", rt::RuntimeError(5174, u"Sorry, we couldn't find your file."),
       u"Причина: файл не найден.", false},
      {"Word 97", "a.doc", kWord97, kWordCannotOpen, u"Причина: это документ Word 97–2003 (.doc)", true},
      {"Word 97 whose text names the encryption streams", "a.doc",
       CompoundFileBuilder().Stream(u"WordDocument", rt::Utf16LeBytes(u"EncryptionInfo EncryptedPackage")).Build(),
       kWordCannotOpen, u"Причина: это документ Word 97–2003 (.doc)", true},
      {"Word 97, the engine says why it was not converted", "a.doc", kWord97,
       rt::RuntimeError(5121,
                        u"Word experienced an error trying to open the file.\r (PATH) — файл — документ в старом "
                        u"формате Word 97-2003 (.doc); для преобразования в .docx нужен LibreOffice, а он не "
                        u"установлен; сохраните его в формате .docx"),
       u"Причина: это документ Word 97–2003 (.doc); для преобразования в .docx нужен LibreOffice, а он не установлен.",
       true},
      {"encrypted OOXML", "a.docx", CompoundFileBuilder().Stream(u"EncryptionInfo").Stream(u"EncryptedPackage").Build(),
       kWordCannotOpen, u"Причина: это документ Word, защищённый паролем.", true},
      {"compound file without known streams", "a.doc", kCompoundMagic + std::string(512, 'x'), kWordCannotOpen,
       u"Причина: это зашифрованный или старый документ Word", true},
      {"RTF", "a.doc", "{\\rtf1\\ansi Hello}", english_only, u"Причина: это документ RTF", true},
      // Windows' code page may have no Cyrillic: the file is still looked at by its name.
      {"RTF in a Cyrillic folder", "Шаблоны кафедры/шаблон.doc", "{\\rtf1\\ansi Hello}", english_only,
       u"Причина: это документ RTF", true},
      {"OpenDocument", "a.doc", OpenDocumentHead("application/vnd.oasis.opendocument.text"), english_only,
       u"Причина: это документ OpenDocument (.odt)", true},
      {"a zip of another kind is Word's to explain", "a.doc",
       OpenDocumentHead("application/vnd.oasis.opendocument.spreadsheet"), damaged,
       u"Причина: файл повреждён или обрезан.", false},
      {"damaged .docx", "a.docx", std::string("PK\x03\x04", 4) + "junk", damaged,
       u"Причина: файл повреждён или обрезан.", false},
      {"damaged, Word says only English", "a.docx", "PK", english_only, u"Причина: Word не смог прочитать файл.",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::u16string path = c.name.empty() ? Missing() : Write(c.name, c.bytes);
    // The engine names the path in its own description, as Word does.
    std::u16string description = c.error.Description();
    if (const size_t at = description.find(u"PATH"); at != std::u16string::npos) description.replace(at, 4, path);
    const std::u16string message = modMain::StartUpFailureMessage(StartUpStage::kOpeningTemplate, path,
                                                                  rt::RuntimeError(c.error.Number(), description));
    EXPECT_TRUE(message.starts_with(u"Не удалось открыть шаблон\n" + path + u"\n\n")) << rt::ToUtf8(message);
    EXPECT_NE(message.find(c.reason), std::u16string::npos) << rt::ToUtf8(message);
    EXPECT_EQ(Occurrences(message, path), 1u) << "the path once";
    EXPECT_EQ(Occurrences(message, u"Причина"), 1u);
    EXPECT_LE(Occurrences(message, u"сохраните"), 1u) << "the advice once: " << rt::ToUtf8(message);
    EXPECT_EQ(message.find(u"ошибка"), std::u16string::npos) << "no error numbers: " << rt::ToUtf8(message);
    std::u16string without_path = message;
    without_path.erase(without_path.find(path), path.size());
    EXPECT_FALSE(HasLatinWord(without_path)) << rt::ToUtf8(message);
    EXPECT_EQ(message.find(kSaveAs) != std::u16string::npos, c.save_as_advice) << rt::ToUtf8(message);
    EXPECT_TRUE(message.ends_with(u"\n\nРабота программы будет завершена."));
  }
}

TEST_F(StartUpFailureMessageTest, WordThatDoesNotStartOrFailsLaterIsNamedInRussian) {
  using modMain::StartUpStage;
  // The template exists and is fine: it is not what failed.
  const std::u16string path = Write("template1.doc", std::string("PK\x03\x04", 4));
  struct Case {
    StartUpStage stage;
    rt::RuntimeError error;
    std::u16string message;
  };
  const Case cases[] = {
      {StartUpStage::kStartingWord, rt::RuntimeError(429, u"ActiveX component can't create object"),
       u"Не удалось запустить Word, поэтому рабочий документ по шаблону\n" + path +
           u"\nне создан.\n\nПричина: Word не установлен или не зарегистрирован.\n\nРабота программы будет завершена."},
      {StartUpStage::kBuildingDocument, rt::RuntimeError(4198, u"Command failed"),
       u"Не удалось создать рабочий документ по шаблону\n" + path +
           u"\n\nПричина: Word сообщил об ошибке 4198.\n\nРабота программы будет завершена."},
      {StartUpStage::kBuildingDocument,
       rt::RuntimeError(4605, u"This method or property is not available.\rбуфер обмена пуст"),
       u"Не удалось создать рабочий документ по шаблону\n" + path +
           u"\n\nПричина: буфер обмена пуст.\n\nРабота программы будет завершена."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rt::ToUtf8(modMain::StartUpFailureMessage(c.stage, path, c.error)), rt::ToUtf8(c.message));
  }
}

}  // namespace
