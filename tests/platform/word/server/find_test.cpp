// Selection.Find.Execute: the program's replacement sequence step by step,
// what Execute's arguments leave behind, Replace's three modes, and the
// formatting a replacement takes.
#include <gtest/gtest.h>

#include "platform/clipboard/clipboard.h"
#include "platform/runtime/utf16.h"
#include "platform/word/server/application.h"
#include "platform/word/server/document.h"
#include "tests/platform/word/server/test_support.h"

namespace word::server {
namespace {

using namespace testing;
using automation::ObjectPtr;

class FindTest : public ::testing::Test {
 protected:
  // A new document holding `text`, insertion point at its start.
  void Start(const std::u16string& text) {
    Call(Obj(word_, u"Documents"), u"Add");
    Obj(word_, u"Selection")->Let(u"Text", S(text));
    Call(Obj(word_, u"Selection"), u"HomeKey", {}, {{u"Unit", L(6)}});
    Obj(word_, u"ActiveDocument")->Let(u"Saved", B(true));
  }
  ObjectPtr Selection() { return Obj(word_, u"Selection"); }
  ObjectPtr Find() { return Obj(Selection(), u"Find"); }
  std::pair<int32_t, int32_t> Range() {
    const ObjectPtr s = Selection();
    return {s->Get(u"Start").AsLong(), s->Get(u"End").AsLong()};
  }
  std::u16string Story() {
    const Document& d = *std::static_pointer_cast<Document>(Obj(word_, u"ActiveDocument"));
    return d.story().Text(d.story().WholeStory());
  }
  bool Execute(const automation::NamedArguments& named = {}) { return Call(Find(), u"Execute", {}, named).AsBoolean(); }
  void SetUpFind(const std::u16string& text, const std::u16string& replacement) {
    const ObjectPtr f = Find();
    f->Let(u"Text", S(text));
    Obj(f, u"Replacement")->Let(u"Text", S(replacement));
    f->Let(u"Forward", B(true));
    f->Let(u"Wrap", L(1));
    f->Let(u"MatchCase", B(false));
    f->Let(u"MatchWholeWord", B(true));
  }

  ObjectPtr word_ = Application::Create();
};

// Each step of ReplacePlaceholder with where the selection stands after it:
// the first match, its start, the replacement, just after it, the next match.
TEST_F(FindTest, TheProgramsSequenceReplacesOneOccurrenceAndSelectsTheNext) {
  Start(u"год и год и год");
  Selection()->Let(u"Start", L(2));
  Selection()->Let(u"End", L(2));
  SetUpFind(u"год", u"2024");
  EXPECT_TRUE(Execute());
  EXPECT_EQ(Range(), std::make_pair(6, 9));
  Call(Selection(), u"Collapse", {}, {{u"Direction", L(1)}});
  EXPECT_EQ(Range(), std::make_pair(6, 6));
  EXPECT_TRUE(Execute({{u"Replace", L(1)}}));
  EXPECT_EQ(Range(), std::make_pair(6, 10));
  EXPECT_EQ(Story(), u"год и 2024 и год\r");
  Call(Selection(), u"Collapse", {}, {{u"Direction", L(0)}});
  EXPECT_EQ(Range(), std::make_pair(10, 10));
  EXPECT_TRUE(Execute());
  EXPECT_EQ(Range(), std::make_pair(13, 16));
  EXPECT_FALSE(Obj(word_, u"ActiveDocument")->Get(u"Saved").AsBoolean());

  // A selected occurrence is searched past: the next call for the same text
  // wraps to the first one, and selects the other again.
  ReplacePlaceholder(word_, u"год", u"2025");
  EXPECT_EQ(Story(), u"2025 и 2024 и год\r");
  EXPECT_EQ(Range(), std::make_pair(14, 17));
  // When the selected one is the only one left, the search comes round to it.
  ReplacePlaceholder(word_, u"год", u"2026");
  EXPECT_EQ(Story(), u"2025 и 2024 и 2026\r");
  EXPECT_EQ(Range(), std::make_pair(18, 18));  // nothing left: an insertion point after the text
}

// Decided: wdReplaceOne follows Find's rule for a selection that equals a
// match (it is searched past), so the next occurrence is the one replaced.
TEST_F(FindTest, ReplaceOneOnASelectedMatchReplacesTheNextOccurrence) {
  Start(u"кот и кот");
  SetUpFind(u"кот", u"пёс");
  EXPECT_TRUE(Execute());
  EXPECT_EQ(Range(), std::make_pair(0, 3));
  EXPECT_TRUE(Execute({{u"Replace", L(1)}}));
  EXPECT_EQ(Story(), u"кот и пёс\r");
  EXPECT_EQ(Range(), std::make_pair(6, 9));
}

TEST_F(FindTest, AFailedSearchLeavesTheSelectionAndTheDocumentAlone) {
  Start(u"один два три");
  Selection()->Let(u"Start", L(5));
  Selection()->Let(u"End", L(8));
  SetUpFind(u"четыре", u"x");
  EXPECT_FALSE(Execute());
  EXPECT_EQ(Range(), std::make_pair(5, 8));
  EXPECT_FALSE(Execute({{u"Replace", L(1)}}));
  EXPECT_FALSE(Execute({{u"Replace", L(2)}}));
  EXPECT_EQ(Range(), std::make_pair(5, 8));
  EXPECT_FALSE(Find()->Get(u"Found").AsBoolean());
  EXPECT_TRUE(Obj(word_, u"ActiveDocument")->Get(u"Saved").AsBoolean());
  // Nothing to look for finds nothing.
  Find()->Let(u"Text", S(u""));
  EXPECT_FALSE(Execute());
}

TEST_F(FindTest, FindStartsForwardWithoutWrappingAndClearFormattingKeepsTheOptions) {
  Start(u"x");
  const ObjectPtr f = Find();
  EXPECT_TRUE(f->Get(u"Forward").AsBoolean());
  EXPECT_EQ(f->Get(u"Wrap").AsLong(), 0);
  EXPECT_EQ(f->Get(u"Text").AsString(), u"");
  EXPECT_FALSE(f->Get(u"MatchWholeWord").AsBoolean());
  SetUpFind(u"год", u"лето");
  // Decided: ClearFormatting clears formatting criteria only.
  Call(f, u"ClearFormatting");
  Call(Obj(f, u"Replacement"), u"ClearFormatting");
  EXPECT_EQ(f->Get(u"Text").AsString(), u"год");
  EXPECT_EQ(Obj(f, u"Replacement")->Get(u"Text").AsString(), u"лето");
  EXPECT_TRUE(f->Get(u"MatchWholeWord").AsBoolean());
  EXPECT_EQ(f->Get(u"Wrap").AsLong(), 1);
  // The settings belong to the application: another document's Find sees them.
  Call(Obj(word_, u"Documents"), u"Add");
  EXPECT_EQ(Find()->Get(u"Text").AsString(), u"год");
  // An insertion point has no text.
  EXPECT_EQ(Selection()->Get(u"Text").AsString(), u"");
}

TEST_F(FindTest, ExecuteArgumentsStaySetForLaterCallsAndBadOnesChangeNothing) {
  Start(u"Год ГОД год");
  EXPECT_TRUE(Execute({{u"FindText", S(u"год")},
                       {u"MatchCase", B(true)},
                       {u"Forward", B(true)},
                       {u"Wrap", L(0)},
                       {u"ReplaceWith", S(u"x")}}));
  EXPECT_EQ(Range(), std::make_pair(8, 11));
  const ObjectPtr f = Find();
  EXPECT_EQ(f->Get(u"Text").AsString(), u"год");
  EXPECT_TRUE(f->Get(u"MatchCase").AsBoolean());
  EXPECT_EQ(f->Get(u"Wrap").AsLong(), 0);
  EXPECT_EQ(Obj(f, u"Replacement")->Get(u"Text").AsString(), u"x");
  EXPECT_TRUE(f->Get(u"Found").AsBoolean());
  // Wrap 0 and MatchCase from the last call: no second lower-case match.
  EXPECT_FALSE(Execute());

  const auto unchanged = [&] {
    EXPECT_EQ(f->Get(u"Text").AsString(), u"год");
    EXPECT_EQ(Obj(f, u"Replacement")->Get(u"Text").AsString(), u"x");
  };
  EXPECT_EQ(ErrorNumber([&] { Execute({{u"FindText", S(u"новое")}, {u"Replace", L(3)}}); }), 4608);
  unchanged();
  EXPECT_EQ(ErrorNumber([&] { Execute({{u"FindText", S(u"новое")}, {u"Wrap", L(-1)}}); }), 4608);
  unchanged();
  EXPECT_EQ(ErrorNumber([&] { Execute({{u"FindText", S(std::u16string(256, u'я'))}}); }), 5854);
  unchanged();
  EXPECT_EQ(ErrorNumber([&] { Execute({{u"Bogus", L(1)}}); }), 448);
  EXPECT_EQ(Story(), u"Год ГОД год\r");
  // Positional arguments in Word's order: FindText, MatchCase, MatchWholeWord.
  f->Let(u"Wrap", L(1));
  EXPECT_TRUE(Call(f, u"Execute", {S(u"ГОД"), B(true), B(true)}).AsBoolean());
  EXPECT_EQ(Range(), std::make_pair(4, 7));
}

TEST_F(FindTest, ForwardFalseSearchesBackwardFromTheSelection) {
  Start(u"год, год, год");
  Selection()->Let(u"Start", L(9));
  Selection()->Let(u"End", L(9));
  SetUpFind(u"год", u"");
  Find()->Let(u"Forward", B(false));
  EXPECT_TRUE(Execute());
  EXPECT_EQ(Range(), std::make_pair(5, 8));
  EXPECT_TRUE(Execute());
  EXPECT_EQ(Range(), std::make_pair(0, 3));
  EXPECT_TRUE(Execute());  // wraps to the end
  EXPECT_EQ(Range(), std::make_pair(10, 13));
  EXPECT_FALSE(Find()->Get(u"Forward").AsBoolean());
}

TEST_F(FindTest, ReplaceAllCoversTheStoryOrOnlyTheSelectionWithoutWrapping) {
  Start(u"а год б год в год");
  Selection()->Let(u"Start", L(4));
  Selection()->Let(u"End", L(4));
  SetUpFind(u"год", u"лето");
  EXPECT_TRUE(Execute({{u"Replace", L(2)}}));
  EXPECT_EQ(Story(), u"а лето б лето в лето\r");
  EXPECT_EQ(Range(), std::make_pair(4, 4));

  Start(u"а год б год в год");
  Selection()->Let(u"Start", L(4));
  Selection()->Let(u"End", L(12));
  SetUpFind(u"год", u"зима");
  Find()->Let(u"Wrap", L(0));
  EXPECT_TRUE(Execute({{u"Replace", L(2)}}));
  EXPECT_EQ(Story(), u"а год б зима в год\r");
  EXPECT_EQ(Range(), std::make_pair(4, 13));  // the selection grew with what it holds

  // Paragraph marks go, except the story's final one.
  Start(u"а\rб\rв");
  SetUpFind(u"^p", u"|");
  Find()->Let(u"MatchWholeWord", B(false));
  EXPECT_TRUE(Execute({{u"Replace", L(2)}}));
  EXPECT_EQ(Story(), u"а|б|в\r");

  // A replacement holding the text it replaces is not searched again.
  Start(u"год и год");
  SetUpFind(u"год", u"новый год");
  EXPECT_TRUE(Execute({{u"Replace", L(2)}}));
  EXPECT_EQ(Story(), u"новый год и новый год\r");
}

TEST_F(FindTest, FindAndReplacementTextsTakeAtMost255Characters) {
  Start(u"x");
  const std::u16string longest(255, u'ж');
  for (const char16_t* member : {u"Find", u"Replacement"}) {
    const ObjectPtr target = std::u16string_view(member) == u"Find" ? Find() : Obj(Find(), u"Replacement");
    target->Let(u"Text", S(longest));
    EXPECT_EQ(target->Get(u"Text").AsString(), longest);
    EXPECT_EQ(ErrorNumber([&] { target->Let(u"Text", S(longest + u"ж")); }), 5854);
    EXPECT_EQ(target->Get(u"Text").AsString(), longest);
  }
}

TEST_F(FindTest, WildcardsSoundsLikeAndWordFormsRefuseToSearch) {
  Start(u"сидеть");
  for (const char16_t* option : {u"MatchWildcards", u"MatchSoundsLike", u"MatchAllWordForms"}) {
    Find()->Let(option, B(true));
    EXPECT_EQ(ErrorNumber([&] { Execute({{u"FindText", S(u"сидеть")}}); }), 4605) << rt::ToUtf8(option);
    EXPECT_EQ(Range(), std::make_pair(0, 0));
    Find()->Let(option, B(false));
  }
  EXPECT_TRUE(Execute());
}

TEST_F(FindTest, TheReplacementTakesTheFormattingOfTheFirstCharacterItReplaces) {
  TemporaryFolder dir;
  MakePackage(
      "<w:p><w:r><w:t xml:space=\"preserve\">до </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>Го</w:t></w:r>"
      "<w:proofErr w:type=\"spellStart\"/><w:r><w:rPr><w:i/></w:rPr><w:t>род</w:t></w:r>"
      "<w:r><w:t xml:space=\"preserve\"> после</w:t></w:r></w:p>")
      .WriteFile(dir / "f.docx");
  Call(Obj(word_, u"Documents"), u"Open", {S(U(dir / "f.docx"))});
  ReplacePlaceholder(word_, u"Город", u"Москва");
  const Document& d = *std::static_pointer_cast<Document>(Obj(word_, u"ActiveDocument"));
  EXPECT_EQ(d.story().Text(d.story().WholeStory()), u"до Москва после\r");
  const pugi::xml_document xml = ParsePart(d.CurrentPackage(), "word/document.xml");
  const pugi::xpath_node run = xml.select_node("//w:r[w:t='Москва']");
  ASSERT_TRUE(run) << d.story().ToXml();
  EXPECT_TRUE(run.node().child("w:rPr").child("w:b"));
  EXPECT_FALSE(run.node().child("w:rPr").child("w:i"));
  EXPECT_TRUE(xml.select_node("//w:r[not(w:rPr)]/w:t[.='до ']"));
  EXPECT_TRUE(xml.select_node("//w:r[not(w:rPr)]/w:t[.=' после']"));
}

TEST_F(FindTest, SelectionTextReplacesTheSelectionAndACarriageReturnMakesAParagraph) {
  Start(u"начало конец");
  Selection()->Let(u"Start", L(6));
  Selection()->Let(u"End", L(7));
  Selection()->Let(u"Text", S(u"\rвставка\r"));
  EXPECT_EQ(Story(), u"начало\rвставка\rконец\r");
  EXPECT_EQ(Range(), std::make_pair(6, 15));
  EXPECT_EQ(Selection()->Get(u"Text").AsString(), u"\rвставка\r");
  const Document& d = *std::static_pointer_cast<Document>(Obj(word_, u"ActiveDocument"));
  EXPECT_EQ(Texts(ParsePart(d.CurrentPackage(), "word/document.xml")),
            (std::vector<std::string>{"начало", "вставка", "конец"}));
}

// ^c in a replacement brings the clipboard as a paste brings it: the engine's own copy with
// its formatting, else the clipboard's plain text; text around ^c takes the match's look.
TEST_F(FindTest, ClipboardInAReplacementIsPastedWithItsFormatting) {
  clipboard::Install(std::make_shared<clipboard::MemoryClipboard>());
  struct Restore {
    ~Restore() { clipboard::Install(nullptr); }
  } restore;
  TemporaryFolder dir;
  MakePackage(
      "<w:p><w:r><w:t xml:space=\"preserve\">слово </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>жирное</w:t></w:r></w:p>")
      .WriteFile(dir / "source.docx");
  MakePackage("<w:p><w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">в Город и</w:t></w:r></w:p>" +
              Paragraph("ещё Город"))
      .WriteFile(dir / "target.docx");
  const auto document = [&] { return std::static_pointer_cast<Document>(Obj(word_, u"ActiveDocument")); };
  const auto copy_bold_word = [&] {
    Call(Obj(word_, u"Documents"), u"Open", {S(U(dir / "source.docx"))});
    SetUpFind(u"жирное", u"");
    ASSERT_TRUE(Execute());
    Call(Selection(), u"Copy");
    Call(document(), u"Close", {L(0)});
  };
  struct Case {
    const char16_t* replacement;
    int replace;  // wdReplaceOne or wdReplaceAll
    const char16_t* story;
    int bold_runs;         // runs holding the pasted word in bold
    const char* selected;  // after a replace-one: the replacement, the copy included
  };
  for (const Case& c : {Case{u"^c", 2, u"в жирное и\rещё жирное\r", 2, nullptr},
                        Case{u"[^c]", 1, u"в [жирное] и\rещё Город\r", 1, "[жирное]"},
                        Case{u"^c-^c", 1, u"в жирное-жирное и\rещё Город\r", 2, "жирное-жирное"}}) {
    SCOPED_TRACE(rt::ToUtf8(c.replacement));
    copy_bold_word();
    Call(Obj(word_, u"Documents"), u"Open", {S(U(dir / "target.docx"))});
    SetUpFind(u"Город", c.replacement);
    Call(Find(), u"Execute", {}, {{u"Replace", L(c.replace)}});
    EXPECT_EQ(rt::ToUtf8(Story()), rt::ToUtf8(c.story));
    const pugi::xml_document xml = ParsePart(document()->CurrentPackage(), "word/document.xml");
    EXPECT_EQ(xml.select_nodes("//w:r[w:rPr/w:b][w:t='жирное']").size(), static_cast<size_t>(c.bold_runs))
        << document()->story().ToXml();
    // The text of the replacement around the copy keeps the look of the match.
    if (c.replace == 1 && c.replacement[0] == u'[') {
      EXPECT_TRUE(xml.select_node("//w:r[w:rPr/w:i][w:t='[']")) << document()->story().ToXml();
    }
    if (c.selected) {
      EXPECT_EQ(rt::ToUtf8(Selection()->Get(u"Text").AsString()), c.selected);
    }
    Call(document(), u"Close", {L(0)});
  }

  // Plain text on the clipboard goes in as text, in the look of the match, its case adapted
  // as any replacement text is (the copy above keeps its own).
  clipboard::Current().SetData(u"простой", {});
  Call(Obj(word_, u"Documents"), u"Open", {S(U(dir / "target.docx"))});
  SetUpFind(u"Город", u"^c");
  Call(Find(), u"Execute", {}, {{u"Replace", L(2)}});
  EXPECT_EQ(rt::ToUtf8(Story()), "в Простой и\rещё Простой\r");
  const pugi::xml_document xml = ParsePart(document()->CurrentPackage(), "word/document.xml");
  EXPECT_FALSE(xml.select_node("//w:b"));
}

}  // namespace
}  // namespace word::server
