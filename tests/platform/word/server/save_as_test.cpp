// SaveAs2: the package written as .docx through the package layer, the names
// and Saved afterwards, the formats taken, and Word's errors for bad targets.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "platform/runtime/file_names.h"
#include "platform/runtime/utf16.h"
#include "platform/word/package/document_properties.h"
#include "platform/word/server/application.h"
#include "platform/word/server/document.h"
#include "tests/platform/word/server/test_support.h"

namespace word::server {
namespace {

using namespace testing;
using automation::ObjectPtr;

class SaveAsTest : public ::testing::Test {
 protected:
  ObjectPtr NewDocument(const std::u16string& text) {
    const ObjectPtr document = Call(Obj(word_, u"Documents"), u"Add").AsObject();
    Obj(word_, u"Selection")->Let(u"Text", S(text));
    return document;
  }
  ObjectPtr word_ = Application::Create();
  TemporaryFolder dir_;
};

TEST_F(SaveAsTest, WritesADocxThatReadsBackAndRenamesTheDocument) {
  const ObjectPtr document = NewDocument(u"первый\rвторой");
  EXPECT_FALSE(document->Get(u"Saved").AsBoolean());
  Call(document, u"SaveAs2", {}, {{u"FileName", S(U(dir_ / "итог.docx"))}, {u"FileFormat", L(16)}});
  EXPECT_TRUE(document->Get(u"Saved").AsBoolean());
  EXPECT_EQ(document->Get(u"Name").AsString(), u"итог.docx");
  EXPECT_EQ(document->Get(u"FullName").AsString(), U(dir_ / "итог.docx"));

  const package::Package saved = package::Package::ReadFile(dir_ / "итог.docx");
  EXPECT_EQ(Texts(ParsePart(saved, saved.MainDocumentPartName())), (std::vector<std::string>{"первый", "второй"}));
  EXPECT_EQ(saved.ContentType("word/styles.xml"),
            "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml");
  // The blank document's A4 page travels with it.
  EXPECT_TRUE(
      ParsePart(saved, "word/document.xml").select_node("//w:body/w:sectPr/w:pgSz[@w:w='11906'][@w:h='16838']"));

  // The document then lives under its file: it opens like any other.
  const ObjectPtr reopened = Call(Obj(word_, u"Documents"), u"Open", {S(U(dir_ / "итог.docx"))}).AsObject();
  Call(Obj(word_, u"Selection"), u"WholeStory");
  EXPECT_EQ(Obj(word_, u"Selection")->Get(u"Text").AsString(), u"первый\rвторой\r");
}

// A new document is dated as Word dates it, and a save dates its modification:
// CREATEDATE and SAVEDATE fields read these.
TEST_F(SaveAsTest, ANewDocumentCarriesItsCreationDateAndASaveItsModification) {
  const std::string before = package::W3cdtf(std::chrono::system_clock::now());
  const ObjectPtr document = NewDocument(u"текст");
  const std::string after = package::W3cdtf(std::chrono::system_clock::now());
  const auto date = [](const package::Package& package, const char* which) {
    return std::string(ParsePart(package, "docProps/core.xml")
                           .select_node((std::string("//*[local-name()='") + which + "']").c_str())
                           .node()
                           .text()
                           .get());
  };
  // Backdated, so that the save's own date shows.
  auto& held = static_cast<Document&>(*document).package();
  std::string core = held.Get("docProps/core.xml");
  const std::string created = date(held, "created");
  EXPECT_GE(created, before);
  EXPECT_LE(created, after);
  EXPECT_EQ(date(held, "modified"), created);
  core.replace(core.find(created, core.find("modified")), created.size(), "2001-01-01T00:00:00Z");
  held.Set("docProps/core.xml", core);

  Call(document, u"SaveAs2", {}, {{u"FileName", S(U(dir_ / "датированный.docx"))}});
  const package::Package saved = package::Package::ReadFile(dir_ / "датированный.docx");
  EXPECT_EQ(date(saved, "created"), created);
  EXPECT_GE(date(saved, "modified"), after);
  EXPECT_TRUE(saved.Has("docProps/app.xml"));
}

// A save lets the document's character stream go; the selection and the text stay as they
// were, and a search and an edit after the save work on them, also a whole-story selection
// made before it.
TEST_F(SaveAsTest, TheDocumentReadsAndEditsTheSameAfterASave) {
  const ObjectPtr document = NewDocument(u"первый\rвторой");
  const ObjectPtr selection = Obj(word_, u"Selection");
  selection->Let(u"Start", L(2));
  selection->Let(u"End", L(4));
  Call(document, u"SaveAs2", {S(U(dir_ / "один.docx"))});
  EXPECT_EQ(selection->Get(u"Start").AsLong(), 2);
  EXPECT_EQ(selection->Get(u"Text").AsString(), u"рв");
  ReplacePlaceholder(word_, u"второй", u"третий");
  Call(selection, u"WholeStory");
  Call(document, u"SaveAs2", {S(U(dir_ / "два.docx"))});
  EXPECT_EQ(selection->Get(u"Text").AsString(), u"первый\rтретий\r");
  const package::Package saved = package::Package::ReadFile(dir_ / "два.docx");
  EXPECT_EQ(Texts(ParsePart(saved, saved.MainDocumentPartName())), (std::vector<std::string>{"первый", "третий"}));
}

TEST_F(SaveAsTest, TakesTheDocxFormatsAndAddsTheExtensionToANameWithoutOne) {
  const ObjectPtr document = NewDocument(u"текст");
  Call(document, u"SaveAs2", {S(U(dir_ / "a.docx")), L(12)});
  Call(document, u"SaveAs2", {S(U(dir_ / "без_расширения"))});
  EXPECT_TRUE(std::filesystem::exists(dir_ / "без_расширения.docx"));
  EXPECT_EQ(document->Get(u"Name").AsString(), u"без_расширения.docx");
  // SaveAs2 without a name saves the document where it now lives.
  Obj(word_, u"Selection")->Let(u"Text", S(u"ещё"));
  Call(document, u"SaveAs2");
  EXPECT_TRUE(document->Get(u"Saved").AsBoolean());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 2);
}

TEST_F(SaveAsTest, OtherFormatsAndBadTargetsRaiseWordsErrorsAndWriteNothing) {
  const ObjectPtr document = NewDocument(u"текст");
  struct Case {
    std::filesystem::path target;
    automation::Arguments extra;
    int32_t error;
  };
  std::filesystem::create_directory(dir_ / "папка.docx");
  const std::vector<Case> cases = {
      {dir_ / "doc.doc", {L(0)}, 4605},     // wdFormatDocument needs a converter
      {dir_ / "pdf.pdf", {L(17)}, 4605},    // wdFormatPDF
      {dir_ / "x.docx", {L(99)}, 4608},     // no such format
      {dir_ / "нет" / "x.docx", {}, 5152},  // the folder does not exist
      {dir_ / "папка.docx", {}, 5152},      // a folder stands where the file would go
  };
  for (const Case& c : cases) {
    automation::Arguments arguments = {S(U(c.target))};
    arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(ErrorNumber([&] { Call(document, u"SaveAs2", arguments); }), c.error) << c.target;
  }
  EXPECT_EQ(document->Get(u"Name").AsString(), u"Документ1");
  EXPECT_FALSE(document->Get(u"Saved").AsBoolean());
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "папка.docx"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
}

// Names that cannot be a file's are refused as Word refuses a bad name, before ".docx" could
// make a name of them; names as long as the file system takes are saved under that name.
TEST_F(SaveAsTest, FileNamesAreTakenUpToTheFileSystemsLimitAndNoFurther) {
  const ObjectPtr document = NewDocument(u"текст");
  std::filesystem::create_directory(dir_ / "sub");
  std::u16string letters(125, u'ж');  // 250 bytes, 255 with ".docx"
  struct Case {
    const char* name;
    std::u16string file_name;
    int32_t error;  // 0: saved
  };
  const std::vector<Case> cases = {
      {"empty", u"", 5152},
      {"ending in a separator", U(dir_ / "sub") + u"/", 5152},
      {"the folder itself", U(dir_ / "sub") + u"/.", 5152},
      {"holding NUL", U(dir_ / "a") + std::u16string(1, u'\0') + u"b.docx", 5152},
      {"beyond the limit", U(dir_.path()) + u"/" + letters + u"ж.docx", 5152},
      {"at the limit", U(dir_.path()) + u"/" + letters + u".docx", 0},
  };
  for (const Case& c : cases) {
    const auto before = std::distance(std::filesystem::recursive_directory_iterator(dir_.path()), {});
    EXPECT_EQ(ErrorNumber([&] { Call(document, u"SaveAs2", {S(c.file_name)}); }), c.error) << c.name;
    const auto after = std::distance(std::filesystem::recursive_directory_iterator(dir_.path()), {});
    EXPECT_EQ(after, before + (c.error == 0 ? 1 : 0)) << c.name;
  }
  EXPECT_TRUE(std::filesystem::exists(rt::PathOfFileName(U(dir_.path()) + u"/" + letters + u".docx")));
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "sub"));
}

TEST_F(SaveAsTest, ASymbolicLinkIsWrittenThroughAndKept) {
  const ObjectPtr document = NewDocument(u"через ссылку");
  std::filesystem::create_directory(dir_ / "real");
  { std::ofstream(dir_ / "real" / "note.docx") << "old"; }
  std::error_code no_links;
  std::filesystem::create_symlink("real/note.docx", dir_ / "link.docx", no_links);
  // MinGW's library makes no symbolic links on Windows, where they need a privilege anyway.
  if (no_links) GTEST_SKIP() << "no symbolic links here: " << no_links.message();
  Call(document, u"SaveAs2", {S(U(dir_ / "link.docx"))});
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link.docx"));
  const package::Package saved = package::Package::ReadFile(dir_ / "real" / "note.docx");
  EXPECT_EQ(Texts(ParsePart(saved, saved.MainDocumentPartName())), (std::vector<std::string>{"через ссылку"}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "real"), {}), 1);
}

TEST_F(SaveAsTest, AReadOnlyFileIsRefusedInRussianAndKept) {
  const ObjectPtr document = NewDocument(u"текст");
  const std::filesystem::path target = dir_ / "только чтение.docx";
  { std::ofstream(target) << "old"; }
  // On Windows the same call sets the file's read-only attribute.
  std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
  std::u16string description;
  EXPECT_EQ(ErrorNumber([&] { Call(document, u"SaveAs2", {S(U(target))}); }, &description), 5487);
  EXPECT_NE(description.find(u"Файл доступен только для чтения."), std::u16string::npos);
  // One language: the path is the only thing in it not Russian.
  const std::u16string without_path = description.substr(0, description.find(u"\r ("));
  for (char16_t c : without_path)
    EXPECT_FALSE((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) << rt::ToUtf8(description);
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
  EXPECT_FALSE(document->Get(u"Saved").AsBoolean());
}

std::filesystem::file_time_type LongAgo() {
  return std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
}

// What a save killed half-way left is ours to clear once it is old: nothing else is touched.
TEST_F(SaveAsTest, TemporariesLeftByAnInterruptedSaveAreClearedByTheNextSave) {
  const ObjectPtr document = NewDocument(u"текст");
  const auto put = [&](const std::string& name, bool old) {
    { std::ofstream(dir_ / name) << "left"; }
    if (old) std::filesystem::last_write_time(dir_ / name, LongAgo());
  };
  struct Case {
    std::string name;
    bool old;
    bool cleared;
  };
  const Case cases[] = {
      {".dolmet-save-0123456789ab.tmp", true, true},
      {".dolmet-save-0123456789ac.tmp", false, false},  // a save running now
      {".dolmet-save-0123456789.tmp", true, false},     // not our length
      {".dolmet-save-0123456789AE.tmp", true, false},   // not our digits
      {"dolmet-save-0123456789ab.tmp", true, false},
      {".Записка.docx.0123456789ab.tmp", true, false},
  };
  for (const Case& c : cases) put(c.name, c.old);
  std::filesystem::create_directory(dir_ / ".dolmet-save-0123456789ad.tmp");
  // Windows' C library sets no time on a folder; the folder is to stay whatever its age.
  std::error_code no_folder_times;
  std::filesystem::last_write_time(dir_ / ".dolmet-save-0123456789ad.tmp", LongAgo(), no_folder_times);
  Call(document, u"SaveAs2", {S(U(dir_ / "итог.docx"))});
  for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(dir_ / c.name), !c.cleared) << c.name;
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / ".dolmet-save-0123456789ad.tmp"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "итог.docx"));
}

TEST_F(SaveAsTest, AMacroEnabledDocumentSavedAsDocxLosesItsMacros) {
  package::Package docm =
      MakePackage(Paragraph("макросы"), {{"word/vbaProject.bin", "application/vnd.ms-office.vbaProject", "VBA"}},
                  {{"rIdVba", "vbaProject", "vbaProject.bin"}});
  docm.SetRelationships(
      "word/document.xml",
      {{"rIdVba", "http://schemas.microsoft.com/office/2006/relationships/vbaProject", "vbaProject.bin"}});
  docm.SetContentTypeOverride("word/document.xml", "application/vnd.ms-word.document.macroEnabled.main+xml");
  docm.WriteFile(dir_ / "m.docm");
  const ObjectPtr document = Call(Obj(word_, u"Documents"), u"Open", {S(U(dir_ / "m.docm"))}).AsObject();
  Call(document, u"SaveAs2", {S(U(dir_ / "m.docx"))});
  const package::Package saved = package::Package::ReadFile(dir_ / "m.docx");
  EXPECT_FALSE(saved.Has("word/vbaProject.bin"));
  EXPECT_TRUE(saved.Relationships("word/document.xml").empty());
  EXPECT_EQ(saved.ContentType("word/document.xml"),
            "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
}

TEST_F(SaveAsTest, ATemplateSavedAsDocxBecomesAPlainDocument) {
  package::Package dotx = MakePackage(Paragraph("шаблон"));
  dotx.SetContentTypeOverride("word/document.xml",
                              "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");
  dotx.WriteFile(dir_ / "t.dotx");
  const ObjectPtr document = Call(Obj(word_, u"Documents"), u"Open", {S(U(dir_ / "t.dotx"))}).AsObject();
  Call(document, u"SaveAs2", {S(U(dir_ / "d.docx"))});
  EXPECT_EQ(package::Package::ReadFile(dir_ / "d.docx").ContentType("word/document.xml"),
            "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
}

}  // namespace
}  // namespace word::server
