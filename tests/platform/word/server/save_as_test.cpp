// SaveAs2: the package written as .docx through the package layer, the names
// and Saved afterwards, the formats taken, and Word's errors for bad targets.
#include <gtest/gtest.h>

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
  TempDir dir_;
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
  EXPECT_TRUE(ParsePart(saved, "word/document.xml").select_node("//w:body/w:sectPr/w:pgSz[@w:w='11906'][@w:h='16838']"));

  // The document then lives under its file: it opens like any other.
  const ObjectPtr reopened = Call(Obj(word_, u"Documents"), u"Open", {S(U(dir_ / "итог.docx"))}).AsObject();
  Call(Obj(word_, u"Selection"), u"WholeStory");
  EXPECT_EQ(Obj(word_, u"Selection")->Get(u"Text").AsString(), u"первый\rвторой\r");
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
      {dir_ / "doc.doc", {L(0)}, 4605},          // wdFormatDocument needs a converter
      {dir_ / "pdf.pdf", {L(17)}, 4605},         // wdFormatPDF
      {dir_ / "x.docx", {L(99)}, 4608},          // no such format
      {dir_ / "нет" / "x.docx", {}, 5152},       // the folder does not exist
      {dir_ / "папка.docx", {}, 5152},           // a folder stands where the file would go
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

TEST_F(SaveAsTest, AMacroEnabledDocumentSavedAsDocxLosesItsMacros) {
  package::Package docm = MakePackage(Paragraph("макросы"), {{"word/vbaProject.bin", "application/vnd.ms-office.vbaProject", "VBA"}},
                                      {{"rIdVba", "vbaProject", "vbaProject.bin"}});
  docm.SetRelationships("word/document.xml",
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
