// Documents.Open and Add, document names, Close and the active document,
// and what Open says about files it cannot read.
#include <fstream>

#include <gtest/gtest.h>

#include "platform/runtime/utf16.h"
#include "platform/word/package/xml.h"
#include "platform/word/server/application.h"
#include "platform/word/server/document.h"
#include "tests/platform/word/server/test_support.h"

namespace word::server {
namespace {

using namespace testing;
using automation::ObjectPtr;

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(Documents, NewDocumentsAreNumberedForTheWholeSessionClosedOnesIncluded) {
  const ObjectPtr word = Application::Create();
  const ObjectPtr documents = Obj(word, u"Documents");
  const ObjectPtr first = Call(documents, u"Add").AsObject();
  EXPECT_EQ(first->Get(u"Name").AsString(), u"Документ1");
  EXPECT_EQ(first->Get(u"FullName").AsString(), u"Документ1");
  EXPECT_TRUE(first->Get(u"Saved").AsBoolean());
  Call(first, u"Close");
  const ObjectPtr second = Call(documents, u"Add", {}, {{u"DocumentType", L(0)}}).AsObject();
  const ObjectPtr third = Call(documents, u"Add").AsObject();
  EXPECT_EQ(second->Get(u"Name").AsString(), u"Документ2");
  EXPECT_EQ(third->Get(u"Name").AsString(), u"Документ3");
  EXPECT_EQ(documents->Get(u"Count").AsLong(), 2);
  EXPECT_EQ(Call(documents, u"Item", {L(1)}).AsObject(), second);
  EXPECT_EQ(Call(documents, u"Item", {S(u"Документ3")}).AsObject(), third);
  EXPECT_EQ(ErrorNumber([&] { Call(documents, u"Item", {L(3)}); }), 5941);
  // Another instance counts on its own.
  EXPECT_EQ(Call(Obj(Application::Create(), u"Documents"), u"Add").AsObject()->Get(u"Name").AsString(), u"Документ1");
}

TEST(Documents, ClosingTheActiveDocumentActivatesTheNextOne) {
  const ObjectPtr word = Application::Create();
  const ObjectPtr documents = Obj(word, u"Documents");
  const ObjectPtr a = Call(documents, u"Add").AsObject();
  const ObjectPtr b = Call(documents, u"Add").AsObject();
  const ObjectPtr c = Call(documents, u"Add").AsObject();
  EXPECT_EQ(Obj(word, u"ActiveDocument"), c);
  Call(a, u"Activate");
  Call(a, u"Close");
  EXPECT_EQ(Obj(word, u"ActiveDocument"), b);
  Call(c, u"Close");
  EXPECT_EQ(Obj(word, u"ActiveDocument"), b);
  Call(b, u"Close");
  EXPECT_EQ(ErrorNumber([&] { Obj(word, u"ActiveDocument"); }), 4248);
  EXPECT_EQ(ErrorNumber([&] { Obj(word, u"Selection"); }), 4248);
  // The closed document object is gone for good.
  EXPECT_EQ(ErrorNumber([&] { a->Get(u"Name"); }), 5825);
}

TEST(Documents, AddRefusesOtherDocumentTypesAndValuesOutOfRange) {
  const ObjectPtr documents = Obj(Application::Create(), u"Documents");
  struct Case {
    int32_t type;
    int32_t error;
  };
  for (const Case c : {Case{1, 4605}, Case{4, 4605}, Case{5, 4608}, Case{-1, 4608}}) {
    EXPECT_EQ(ErrorNumber([&] { Call(documents, u"Add", {}, {{u"DocumentType", L(c.type)}}); }), c.error) << c.type;
  }
  EXPECT_EQ(documents->Get(u"Count").AsLong(), 0);
}

TEST(Documents, OpenNamesTheDocumentAfterItsFileAndPutsTheSelectionAtItsStart) {
  TemporaryFolder dir;
  MakePackage(Paragraph("Первый") + Paragraph("Второй")).WriteFile(dir / "заметка.docx");
  const ObjectPtr word = Application::Create();
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  ObjectPtr opened;
  try {
    // A relative name is taken from the current folder.
    opened = Call(Obj(word, u"Documents"), u"Open", {}, {{u"FileName", S(u"заметка.docx")}}).AsObject();
  } catch (...) {
    std::filesystem::current_path(cwd);
    throw;
  }
  std::filesystem::current_path(cwd);
  EXPECT_EQ(opened->Get(u"Name").AsString(), u"заметка.docx");
  EXPECT_EQ(opened->Get(u"FullName").AsString(), U(dir / "заметка.docx"));
  EXPECT_TRUE(opened->Get(u"Saved").AsBoolean());
  EXPECT_EQ(Obj(word, u"ActiveDocument"), opened);
  const ObjectPtr selection = Obj(word, u"Selection");
  EXPECT_EQ(selection->Get(u"Start").AsLong(), 0);
  EXPECT_EQ(selection->Get(u"End").AsLong(), 0);
}

TEST(Documents, OpenOfAMissingFileRaises5174WithThePath) {
  const ObjectPtr documents = Obj(Application::Create(), u"Documents");
  std::u16string description;
  EXPECT_EQ(ErrorNumber([&] { Call(documents, u"Open", {S(u"нет/такого.docx")}); }, &description), 5174);
  EXPECT_EQ(
      description,
      u"Sorry, we couldn't find your file. Was it moved, renamed, or deleted?\r (нет/такого.docx) — файл не найден");
  EXPECT_EQ(documents->Get(u"Count").AsLong(), 0);
  EXPECT_EQ(ErrorNumber([&] { Call(documents, u"Open"); }), 449);
}

TEST(Documents, OpenOfAFileThatIsNoDocumentRaises5121NamingThePathAndTheReason) {
  TemporaryFolder dir;
  WriteFile(dir / "empty.docx", "");
  WriteFile(dir / "text.docx", "просто текст");
  package::Package broken = MakePackage(Paragraph("x"));
  broken.Set("word/document.xml", "<w:document xmlns:w=\"w\"><w:body><w:p>");
  broken.WriteFile(dir / "broken.docx");
  MakePackage(Paragraph("x"), {{"word/styles.xml", "", "<w:styles xmlns:w=\"w\"><w:style"}})
      .WriteFile(dir / "bad_styles.docx");
  MakePackage(Paragraph("x"), {{"word/footer1.xml", "", Xml("<!DOCTYPE x [<!ENTITY a \"b\">]><w:ftr/>")}})
      .WriteFile(dir / "footer_with_entities.docx");
  package::Package foreign = MakePackage(Paragraph("x"));
  foreign.Set("word/document.xml", "<sheet/>");
  foreign.WriteFile(dir / "foreign.docx");
  // With a second broken part, the reason is the one for the part looked at first.
  broken.Set("word/styles.xml", "<w:styles xmlns:w=\"w\"><w:style");
  broken.WriteFile(dir / "broken_twice.docx");
  foreign.Set("word/styles.xml", "<w:styles xmlns:w=\"w\"><w:style");
  foreign.WriteFile(dir / "foreign_bad_styles.docx");
  std::filesystem::create_directory(dir / "folder.docx");
  struct Case {
    const char* name;
    const char* reason;
  };
  const ObjectPtr documents = Obj(Application::Create(), u"Documents");
  for (const Case c : {Case{"empty.docx", "файл пуст"}, Case{"text.docx", "не является документом Word"},
                       Case{"broken.docx", "недопустимый XML (часть «word/document.xml»)"},
                       Case{"foreign.docx",
                            "не является документом Word (.docx): это архив или документ другого типа "
                            "(часть «word/document.xml»)"},
                       Case{"folder.docx", "папка"},
                       // A broken part beside the main one would travel into every copy.
                       Case{"bad_styles.docx", "недопустимый XML (часть «word/styles.xml»)"},
                       Case{"broken_twice.docx", "недопустимый XML (часть «word/document.xml»)"},
                       Case{"foreign_bad_styles.docx", "недопустимый XML (часть «word/styles.xml»)"},
                       Case{"footer_with_entities.docx",
                            "DTD или сущностей и не открывается из соображений "
                            "безопасности (часть «word/footer1.xml»)"}}) {
    std::u16string description;
    const std::u16string path = U(dir / c.name);
    EXPECT_EQ(ErrorNumber([&] { Call(documents, u"Open", {S(path)}); }, &description), 5121) << c.name;
    EXPECT_NE(description.find(u"(" + path + u")"), std::u16string::npos) << rt::ToUtf8(description);
    EXPECT_NE(rt::ToUtf8(description).find(c.reason), std::string::npos) << rt::ToUtf8(description);
  }
  EXPECT_EQ(documents->Get(u"Count").AsLong(), 0);
}

TEST(Documents, NothingTheEngineDoesWritesTheOpenedFile) {
  TemporaryFolder dir;
  const std::filesystem::path file = dir / "template.docx";
  MakePackage(Paragraph("Город год")).WriteFile(file);
  std::ifstream in(file, std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto time = std::filesystem::last_write_time(file);

  const ObjectPtr word = Application::Create();
  Call(Obj(word, u"Documents"), u"Open", {S(U(file))});
  ReplacePlaceholder(word, u"Город", u"Москва");
  Call(Obj(word, u"Selection"), u"WholeStory");
  Call(Obj(word, u"Selection"), u"Copy");
  Call(Obj(word, u"ActiveDocument"), u"Close");
  Call(Obj(word, u"Documents"), u"Open", {S(U(file))});
  Call(Obj(word, u"Selection"), u"TypeText", {S(u"правка ")});
  Call(word, u"Quit");

  std::ifstream again(file, std::ios::binary);
  const std::string after((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after, before);
  EXPECT_EQ(std::filesystem::last_write_time(file), time);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Documents, CloseWithSaveChangesSavesAnOpenedDocumentAndRefusesANewOne) {
  TemporaryFolder dir;
  const std::filesystem::path file = dir / "a.docx";
  MakePackage(Paragraph("старое")).WriteFile(file);
  const ObjectPtr word = Application::Create();
  const ObjectPtr opened = Call(Obj(word, u"Documents"), u"Open", {S(U(file))}).AsObject();
  Call(Obj(word, u"Selection"), u"WholeStory");
  Obj(word, u"Selection")->Let(u"Text", S(u"новое"));
  Call(opened, u"Close", {}, {{u"SaveChanges", L(-1)}});
  EXPECT_EQ(Texts(ParsePart(package::Package::ReadFile(file), "word/document.xml")), std::vector<std::string>{"новое"});

  const ObjectPtr added = Call(Obj(word, u"Documents"), u"Add").AsObject();
  Obj(word, u"Selection")->Let(u"Text", S(u"текст"));
  // Saving a document that has no file needs a dialog nobody can answer.
  EXPECT_EQ(ErrorNumber([&] { Call(added, u"Close", {L(-1)}); }), 4198);
  EXPECT_EQ(ErrorNumber([&] { Call(added, u"Close", {L(3)}); }), 4608);
  Call(added, u"Close", {L(0)});
  EXPECT_EQ(Obj(word, u"Documents")->Get(u"Count").AsLong(), 0);
}

// Opening reads each relationships part, and the content types, once: the reader proves
// them well-formed, and nothing after it parses them again to check them.
TEST(Documents, OpenParsesEachRelationshipsPartOnce) {
  TemporaryFolder dir;
  MakePackage(Paragraph("x"),
              {{"word/header1.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml",
                Xml(std::string("<w:hdr xmlns:w=\"") + kW + "\"><w:p/></w:hdr>")},
               {"word/_rels/header1.xml.rels", "",
                Xml("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>")}},
              {{"rId7", "header", "header1.xml"}})
      .WriteFile(dir / "a.docx");
  const ObjectPtr documents = Obj(Application::Create(), u"Documents");
  const package::XmlParseTally tally;
  Call(documents, u"Open", {S(U(dir / "a.docx"))});
  for (const char* part : {"_rels/.rels", "word/_rels/document.xml.rels", "word/_rels/header1.xml.rels",
                           "[Content_Types].xml", "word/header1.xml", "word/document.xml"}) {
    EXPECT_EQ(tally.Count(part), 1) << part;
  }
}

}  // namespace
}  // namespace word::server
