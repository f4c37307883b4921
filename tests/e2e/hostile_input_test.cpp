// Typed texts through the program's own ReplacePlaceholder, against the real
// engine on the shipped template: each batch puts one hostile text into each
// of the ten title-page placeholders, saves with SaveAs2 and reads the saved
// word/document.xml back with a reader of its own. The whole story must be the
// working document's story with each placeholder's place holding its text, and
// nothing else changed; the engine must open its own file again and read the
// same story from it, and LibreOffice must open it and show the same texts.
//
// "Exactly", for characters XML cannot hold: the engine writes 9 as a tab, 11
// as a line break, 12 as a page break, 14 as a column break, 30 and 31 as the
// non-breaking and optional hyphens, 13 (and a 10 not right after a 13) as a
// paragraph break; the other C0 controls (NUL too), U+FFFE, U+FFFF and lone surrogates
// have no place in a document and are left out. Everything else arrives
// character for character, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "content/placeholders.h"
#include "document/replace_placeholder.h"
#include "document/word_instance.h"
#include "platform/automation/object.h"
#include "platform/forms/headless/headless_view.h"
#include "platform/forms/program.h"
#include "platform/forms/screen.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/utf16.h"
#include "platform/word/package/package.h"
#include "platform/word/server/register.h"
#include "tests/e2e/hostile_fixtures.h"
#include "tests/e2e/story_text.h"
#include "tests/support/no_department_template.h"
#include "tests/wizard/harness.h"
#include "wizard/next_step.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using automation::Variant;
using Texts = std::array<std::u16string, content::kTitlePageRows>;

const std::u16string kEmoji = u"\U0001F600";  // two UTF-16 units

std::u16string Repeat(std::u16string_view piece, size_t times) {
  std::u16string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// --- showing texts in failure messages: controls and odd units escaped ---

std::string Show(std::u16string_view text) {
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i];
    const bool high = ch >= 0xD800 && ch <= 0xDBFF, low = ch >= 0xDC00 && ch <= 0xDFFF;
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      shown += rt::ToUtf8(std::u16string(text.substr(i, 2)));
      ++i;
    } else if (ch < 32 || high || low || ch == 0xFFFE || ch == 0xFFFF) {
      static const char kHex[] = "0123456789ABCDEF";
      shown += "\\u{";
      for (int shift = 12; shift >= 0; shift -= 4) shown += kHex[(ch >> shift) & 0xF];
      shown += "}";
    } else {
      shown += rt::ToUtf8(std::u16string(1, ch));
    }
  }
  return shown;
}

// Where two texts part, with some context, so that a 10,000-character story
// difference can be read.
std::string FirstDifference(const std::u16string& expected, const std::u16string& actual) {
  size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  const size_t from = at > 40 ? at - 40 : 0;
  return "first difference at " + std::to_string(at) + " of " + std::to_string(expected.size()) + "/" +
         std::to_string(actual.size()) + "\n  expected: ..." + Show(std::u16string_view(expected).substr(from, 120)) +
         "\n  actual:   ..." + Show(std::u16string_view(actual).substr(from, 120));
}

// --- what a typed text becomes in the story ---

std::u16string InStory(std::u16string_view typed) {
  std::u16string story;
  char16_t previous = 0;
  for (size_t i = 0; i < typed.size(); ++i) {
    const char16_t ch = typed[i];
    const bool high = ch >= 0xD800 && ch <= 0xDBFF, low = ch >= 0xDC00 && ch <= 0xDFFF;
    if (high && i + 1 < typed.size() && typed[i + 1] >= 0xDC00 && typed[i + 1] <= 0xDFFF) {
      story += typed.substr(i, 2);
      previous = typed[++i];
      continue;
    }
    if (ch == u'\n') {
      if (previous != u'\r') story += u'\r';
    } else if (ch == 9 || ch == 11 || ch == 12 || ch == 13 || ch == 14 || ch == 30 || ch == 31) {
      story += ch;
    } else if (ch >= 32 && !high && !low && ch != 0xFFFE && ch != 0xFFFF) {
      story += ch;
    }
    previous = ch;
  }
  return story;
}

// --- finding a placeholder in a story as the search does: whole word, any case ---

char16_t Fold(char16_t ch) {
  if (ch >= u'А' && ch <= u'Я') return static_cast<char16_t>(ch + 32);
  if (ch == u'Ё') return u'ё';
  if (ch >= u'A' && ch <= u'Z') return static_cast<char16_t>(ch + 32);
  return ch;
}

bool WordCharacter(char16_t ch) {
  return (ch >= 0x400 && ch <= 0x4FF) || (ch >= u'0' && ch <= u'9') || (Fold(ch) >= u'a' && Fold(ch) <= u'z') ||
         ch == u'_';
}

std::vector<size_t> WholeWordOccurrences(const std::u16string& story, const std::u16string& word) {
  std::vector<size_t> found;
  for (size_t at = 0; at + word.size() <= story.size(); ++at) {
    bool same = true;
    for (size_t i = 0; i < word.size() && same; ++i) same = Fold(story[at + i]) == Fold(word[i]);
    if (!same) continue;
    if (at > 0 && WordCharacter(story[at - 1])) continue;
    if (at + word.size() < story.size() && WordCharacter(story[at + word.size()])) continue;
    found.push_back(at);
  }
  return found;
}

struct Span {
  size_t at;
  size_t length;
};

// The one place of each placeholder in the working document.
std::vector<Span> PlacesOf(const std::u16string& story, const std::vector<std::u16string>& placeholders) {
  std::vector<Span> spans;
  for (const std::u16string& p : placeholders) {
    const std::vector<size_t> found = WholeWordOccurrences(story, p);
    if (found.size() != 1)
      throw std::runtime_error("the template holds \"" + Show(p) + "\" " + std::to_string(found.size()) + " times");
    spans.push_back({found[0], p.size()});
  }
  return spans;
}

// The story with each span replaced by its text; nullopt keeps the span as it was.
std::u16string WithSpansReplaced(const std::u16string& story, std::vector<Span> spans,
                                 const std::vector<std::optional<std::u16string>>& texts) {
  std::vector<size_t> order(spans.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return spans[a].at < spans[b].at; });
  std::u16string result;
  size_t from = 0;
  for (size_t i : order) {
    result += story.substr(from, spans[i].at - from);
    result += texts[i] ? *texts[i] : story.substr(spans[i].at, spans[i].length);
    from = spans[i].at + spans[i].length;
  }
  return result + story.substr(from);
}

std::vector<std::u16string> TitlePagePlaceholders() {
  std::vector<std::u16string> texts;
  for (const auto& p : content::TitlePagePlaceholders()) texts.push_back(p.Text);
  return texts;
}

// --- the program, with the real engine and a copy of the shipped template ---

class Program {
 public:
  // The shipped template, or the one given.
  explicit Program(const std::optional<std::string>& template_bytes = std::nullopt) {
    folder_ = scratch_.path() / "program";
    template_file_ = folder_ / "templates" / "template1.doc";
    WriteBytes(template_file_, template_bytes ? *template_bytes : ReadBytes(DOLMET_TEMPLATE_FILE));
    template_before_ = ListFiles(folder_);
    word::server::RegisterWordApplication();
    dolmet::testing::LookForNoDepartmentTemplate();
    forms::App.SetPath(rt::FromUtf8(folder_.string()));
    forms::App.SetTitle(u"Dolmet");
  }
  ~Program() {
    Quit();
    forms::ResetProgram();
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // StartWord as start-up runs it; a start-up failure ends the program, which a
  // test sees as a message box and ProgramEndedSignal.
  void Start() {
    try {
      modMain::StartWord();
    } catch (const forms::ProgramEndedSignal&) {
    }
    if (!view_.MessageBoxes().empty())
      throw std::runtime_error("start-up failed: " + rt::ToUtf8(view_.MessageBoxes()[0].prompt));
  }

  // One typed text; an error Word raises would end the program, so it fails here.
  void Replace(const std::u16string& placeholder, const std::u16string& text) {
    try {
      modMain::ReplacePlaceholder(placeholder, text);
    } catch (const rt::RuntimeError& error) {
      throw std::runtime_error("ReplacePlaceholder(\"" + Show(placeholder) + "\", \"" + Show(text) +
                               "\") raised error " + std::to_string(error.Number()) + ": " +
                               rt::ToUtf8(error.Description()));
    }
  }

  void FillTitlePage(const Texts& texts) {
    const auto& placeholders = content::TitlePagePlaceholders();
    for (size_t row = 0; row < texts.size(); ++row) Replace(placeholders[row].Text, texts[row]);
  }

  void SaveAs(const fs::path& file) {
    modMain::objWord->Get(u"ActiveDocument")
        .AsObject()
        ->Call(u"SaveAs2", {Variant::String(rt::FromUtf8(file.string()))}, {});
  }

  void Quit() {
    if (!modMain::objWord) return;
    try {
      modMain::DiscardAndQuitWord();
    } catch (const rt::RuntimeError&) {
    }
    modMain::objWord = nullptr;
  }

  // Only read: the template's folder is as it was.
  bool TemplateUntouched() const { return ListFiles(folder_) == template_before_; }
  const fs::path& scratch() const { return scratch_.path(); }

 private:
  TemporaryFolder scratch_;
  forms::headless::HeadlessView view_;
  fs::path folder_, template_file_;
  Listing template_before_;
};

// The working document's story as start-up leaves it, saved untouched.
const SavedStory& Baseline() {
  static const SavedStory story = [] {
    Program program;
    program.Start();
    const fs::path file = program.scratch() / "baseline.docx";
    program.SaveAs(file);
    return ReadSavedStory(file);
  }();
  return story;
}

// --- the batches ---

struct Batch {
  const char* name;
  Texts texts;  // row 1 first
};

std::u16string TenThousand() {
  std::u16string text;
  const std::u16string piece = u"Разработка системы № 7 — «проект» & <план> ^p 2030 г. ";
  while (text.size() < 10000) text += piece;
  text.resize(10000);
  return text;
}

std::u16string AllControlCharacters() {
  std::u16string text = u"начало";
  for (char16_t ch = 1; ch < 32; ++ch) {
    text += ch;
    text += static_cast<char16_t>(u'а' + (ch % 32));
  }
  return text + u"конец";
}

const Batch kBatches[] = {
    {"Carets", {u"^p", u"^&", u"^^", u"^", u"^^^p^", u"a^&b^t^", u"^13^0010^c^?", u"^p^p^p", u"кафедра ^", u"^2030"}},
    {"XmlSpecials",
     {u"& < > \" '", u"&amp; &lt; &#x41; &#0;", u"<![CDATA[x]]>", u"</w:t></w:r><w:r><w:t>x",
      u"<?xml version=\"1.0\"?>", u"<!DOCTYPE a [<!ENTITY b \"c\">]>&b;", u"\"кавычки\" и 'апострофы'", u"]]>",
      u"<w:p/>", u"&"}},
    {"Spaces",
     {u" ", u"     ", u"  ведущие пробелы", u"замыкающие пробелы  ", u"  с обеих сторон  ", u"\u00A0неразрывные\u00A0",
      u"два  пробела", u"\u3000", u"\u2003\u2009\u200B", u""}},
    {"Lengths",
     {Repeat(u"ж", 255), Repeat(u"ж", 256), TenThousand(), Repeat(u"ж", 254) + kEmoji, Repeat(u"ж", 253) + kEmoji,
      kEmoji + kEmoji + kEmoji, Repeat(u"^", 127) + u"ж", Repeat(u"^", 128), Repeat(u"ж", 250) + u"^p^^^", u"ж"}},
    {"RightToLeft",
     {u"\u200F", u"\u200Eלוח\u200F", u"\u202Eреверс\u202C", u"مرحبا بالعالم", u"עברית ו-русский",
      u"\u2067изоляция\u2069", u"\u061C١٢٣", u"\u202Bвстраивание\u202C", u"\u2066\u2067\u2068\u2069", u"2030\u200F"}},
    {"ControlCharacters",
     {AllControlCharacters(), u"а\r\nб", u"а\nб", u"а\rб", u"\r", u"\r\n\r\n", u"а\tб\vв\fг\x0Eд\x1E\x1Fе",
      u"\x07колокол\x1B", u"x\uFFFE\uFFFFy", std::u16string{u'x', char16_t(0xD800), u'y', char16_t(0xDC00), u'z'}}},
    // Beyond the usual: a NUL, thousands of breaks, breaks on the long path, a
    // text of a hundred thousand characters, a lone surrogate at the very end.
    {"Extremes",
     {Repeat(u"Длинная тема ", 7693) + u"!", std::u16string(u"до\0после", 8), Repeat(u"\r", 2000), Repeat(u"\t", 2000),
      u"\r" + Repeat(u"ж", 300), Repeat(u"строка\nи\r\nещё ", 40), Repeat(kEmoji, 150), Repeat(u"^", 128) + u"\r",
      std::u16string(u"конец") + char16_t(0xDBFF), std::u16string(1, char16_t(0xDC00))}},
};

void PrintTo(const Batch& b, std::ostream* os) { *os << b.name; }

class TypedTexts : public ::testing::TestWithParam<Batch> {};

// Fills one batch and returns the saved file.
fs::path FillAndSave(Program& program, const Batch& batch, const fs::path& folder) {
  program.Start();
  program.FillTitlePage(batch.texts);
  const fs::path file = folder / (std::string(batch.name) + ".docx");
  program.SaveAs(file);
  program.Quit();
  return file;
}

std::u16string ExpectedStory(const Texts& texts) {
  const SavedStory& baseline = Baseline();
  std::vector<std::optional<std::u16string>> in_story;
  for (const std::u16string& t : texts) in_story.push_back(InStory(t));
  return WithSpansReplaced(baseline.text, PlacesOf(baseline.text, TitlePagePlaceholders()), in_story);
}

TEST_P(TypedTexts, StandExactlyWhereTheirPlaceholdersWere) {
  const Batch& batch = GetParam();
  const std::u16string expected = ExpectedStory(batch.texts);
  Program program;
  const fs::path file = FillAndSave(program, batch, program.scratch());
  const SavedStory saved = ReadSavedStory(file);
  EXPECT_TRUE(saved.text == expected) << FirstDifference(expected, saved.text);
  EXPECT_TRUE(program.TemplateUntouched());

  // The engine opens its own file and reads the same story from it.
  program.Start();
  automation::ObjectPtr reopened = modMain::objWord->Get(u"Documents")
                                       .AsObject()
                                       ->Call(u"Open", {Variant::String(rt::FromUtf8(file.string()))}, {})
                                       .AsObject();
  EXPECT_EQ(reopened->Get(u"Name").AsString(), rt::FromUtf8(file.filename().string()));
  const automation::ObjectPtr selection = modMain::objWord->Get(u"Selection").AsObject();
  selection->Call(u"WholeStory", {}, {});
  const std::u16string engine_text = selection->Get(u"Text").AsString();
  EXPECT_TRUE(engine_text == expected) << FirstDifference(expected, engine_text);
}

INSTANTIATE_TEST_SUITE_P(Batches, TypedTexts, ::testing::ValuesIn(kBatches),
                         [](const ::testing::TestParamInfo<Batch>& info) { return std::string(info.param.name); });

// --- placeholders in typed texts: the specified search order ---

struct PlaceholderCase {
  const char* name;
  Texts texts;
  // What stands in each title-page placeholder's place at the end; nullopt: the
  // template's own placeholder text, never replaced.
  std::vector<std::optional<std::u16string>> finals;
};

const PlaceholderCase kPlaceholderCases[] = {
    // Row 10's search starts just after the city, so it meets the year's own
    // place first and the "год" typed in row 3 stays.
    {"ATypedCopyBehindTheSelectionStays",
     {u"Университет", u"кафедра", u"год", u"А.А. Первый", u"Б.Б. Второй", u"В.В. Третий", u"Г.Г. Четвёртый",
      u"Д.Д. Пятый", u"Санкт-Петербург", u"2030"},
     {u"Университет", u"кафедра", u"год", u"А.А. Первый", u"Б.Б. Второй", u"В.В. Третий", u"Г.Г. Четвёртый",
      u"Д.Д. Пятый", u"Санкт-Петербург", u"2030"}},
    // Row 9's text holds its own placeholder: its final search wraps round and
    // selects the "Город" typed in row 1, at the top. Row 10's search starts
    // there and meets the "год" typed in row 3 before the year's own place,
    // which stays as the template has it.
    {"TheOccurrenceMetFirstFromTheSelectionIsReplaced",
     {u"Город", u"кафедра", u"год", u"А.А. Первый", u"Б.Б. Второй", u"В.В. Третий", u"Г.Г. Четвёртый", u"Д.Д. Пятый",
      u"Город на Неве", u"2030"},
     {u"Город", u"кафедра", u"2030", u"А.А. Первый", u"Б.Б. Второй", u"В.В. Третий", u"Г.Г. Четвёртый", u"Д.Д. Пятый",
      u"Город на Неве", std::nullopt}},
    // A text holding a later row's placeholder, on either path (up to 255
    // characters through Replace With, longer ones through the selection): the
    // later search starts after the inserted text and meets the template's own
    // place before the copy.
    {"AShortTextHoldingALaterPlaceholder",
     {u"университет", u"кафедра «тема проекта»", u"Тема", u"А.А. Первый", u"Б.Б. Второй", u"В.В. Третий",
      u"Г.Г. Четвёртый", u"Д.Д. Пятый", u"Москва", u"2030"},
     {u"университет", u"кафедра «тема проекта»", u"Тема", u"А.А. Первый", u"Б.Б. Второй", u"В.В. Третий",
      u"Г.Г. Четвёртый", u"Д.Д. Пятый", u"Москва", u"2030"}},
    {"ALongTextHoldingALaterPlaceholder",
     {u"университет", u"кафедра «тема проекта» " + Repeat(u"ж", 300), u"Тема", u"А.А. Первый", u"Б.Б. Второй",
      u"В.В. Третий", u"Г.Г. Четвёртый", u"Д.Д. Пятый", u"Москва", u"2030"},
     {u"университет", u"кафедра «тема проекта» " + Repeat(u"ж", 300), u"Тема", u"А.А. Первый", u"Б.Б. Второй",
      u"В.В. Третий", u"Г.Г. Четвёртый", u"Д.Д. Пятый", u"Москва", u"2030"}},
    // A text holding its own placeholder and then the next row's: the search
    // after the replacement wraps round and selects the first copy of its own
    // placeholder, so the next row's search starts there and meets the copy of
    // its placeholder at the end of the typed text before the template's place,
    // which stays. The same on both paths.
    {"AShortTextHoldingItsOwnPlaceholderAndTheNextOne",
     {u"университет", u"кафедра", Repeat(u"тема проекта ", 5) + u"И.О. Фамилия зк", u"А.А. Первый", u"Б.Б. Второй",
      u"В.В. Третий", u"Г.Г. Четвёртый", u"Д.Д. Пятый", u"Москва", u"2030"},
     {u"университет", u"кафедра", Repeat(u"тема проекта ", 5) + u"А.А. Первый", std::nullopt, u"Б.Б. Второй",
      u"В.В. Третий", u"Г.Г. Четвёртый", u"Д.Д. Пятый", u"Москва", u"2030"}},
    {"ALongTextHoldingItsOwnPlaceholderAndTheNextOne",
     {u"университет", u"кафедра", Repeat(u"тема проекта ", 30) + u"И.О. Фамилия зк", u"А.А. Первый", u"Б.Б. Второй",
      u"В.В. Третий", u"Г.Г. Четвёртый", u"Д.Д. Пятый", u"Москва", u"2030"},
     {u"университет", u"кафедра", Repeat(u"тема проекта ", 30) + u"А.А. Первый", std::nullopt, u"Б.Б. Второй",
      u"В.В. Третий", u"Г.Г. Четвёртый", u"Д.Д. Пятый", u"Москва", u"2030"}},
    // A text holding its own placeholder is written once, as typed: the search
    // after the replacement only selects the copy.
    {"ATextHoldingItsOwnPlaceholderIsWrittenAsTyped",
     {u"Наименование вуза", u"подразделение вуза и Подразделение вуза", u"тема проекта: тема проекта",
      u"И.О. Фамилия зк", u"Б.Б. Второй", u"В.В. Третий", u"Г.Г. Четвёртый", u"Д.Д. Пятый", u"Москва", u"2030 год"},
     {u"Наименование вуза", u"подразделение вуза и Подразделение вуза", u"тема проекта: тема проекта",
      u"И.О. Фамилия зк", u"Б.Б. Второй", u"В.В. Третий", u"Г.Г. Четвёртый", u"Д.Д. Пятый", u"Москва", u"2030 год"}},
};

void PrintTo(const PlaceholderCase& c, std::ostream* os) { *os << c.name; }

class PlaceholderTexts : public ::testing::TestWithParam<PlaceholderCase> {};

TEST_P(PlaceholderTexts, FollowTheSearchFromWhereTheSelectionStands) {
  const PlaceholderCase& c = GetParam();
  const SavedStory& baseline = Baseline();
  const std::u16string expected =
      WithSpansReplaced(baseline.text, PlacesOf(baseline.text, TitlePagePlaceholders()), c.finals);
  Program program;
  const SavedStory saved = ReadSavedStory(FillAndSave(program, {c.name, c.texts}, program.scratch()));
  EXPECT_TRUE(saved.text == expected) << FirstDifference(expected, saved.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaceholderTexts, ::testing::ValuesIn(kPlaceholderCases),
                         [](const ::testing::TestParamInfo<PlaceholderCase>& info) {
                           return std::string(info.param.name);
                         });

// --- the phrase and heading forms keep the paragraphs ---

TEST(AnswerForms, APhraseAddsOneParagraphAndAHeadingNone) {
  const SavedStory& baseline = Baseline();
  const std::u16string phrase_placeholder = content::ChoiceStepPlaceholder(3).Text;
  const std::u16string heading_placeholder = content::ChoiceStepPlaceholder(14).Text;
  const std::u16string phrase = u"Проблема & её «решение» ^p <важна> 😀";
  const std::u16string heading = u"Обзор ^^ литературы\u200F";
  const std::vector<Span> spans = PlacesOf(baseline.text, {phrase_placeholder, heading_placeholder});
  const std::u16string expected = WithSpansReplaced(baseline.text, spans, {phrase + u"\r", heading});

  Program program;
  program.Start();
  program.Replace(phrase_placeholder, phrase + u"\r");
  program.Replace(heading_placeholder, heading);
  const fs::path file = program.scratch() / "forms.docx";
  program.SaveAs(file);
  const SavedStory saved = ReadSavedStory(file);
  EXPECT_TRUE(saved.text == expected) << FirstDifference(expected, saved.text);

  // One new paragraph, made from the phrase's own: both halves keep its
  // properties, and every other paragraph (the heading's too) keeps its own.
  const size_t phrase_paragraph = static_cast<size_t>(
      std::count(baseline.text.begin(), baseline.text.begin() + static_cast<long>(spans[0].at), u'\r'));
  std::vector<std::string> properties = baseline.paragraph_properties;
  properties.insert(properties.begin() + static_cast<long>(phrase_paragraph), properties[phrase_paragraph]);
  EXPECT_EQ(saved.paragraph_properties, properties);
}

// --- a placeholder inside the template's structures, an answer that splits its paragraph ---

// Where a template may hold a placeholder: inside runs of different formatting,
// links, fields, content controls, cells, revisions. The answer holds a
// paragraph break, so the engine must split whatever encloses the placeholder
// and still write a sound document.
struct PlaceholderPlace {
  const char* name;
  std::string paragraphs;  // the body, "до наименование вуза после" in some shape
  bool visible = true;     // the placeholder is document text the search must find
  // What the story shows around the answer.
  std::u16string shows = u"до Университет\r^p & <x> после";
  // The paragraph ends a section: the section break stays with the last part.
  bool ends_section = false;
};

const std::string kOpen = "<w:p><w:r><w:t xml:space=\"preserve\">до </w:t></w:r>";
const std::string kClose = "<w:r><w:t xml:space=\"preserve\"> после</w:t></w:r></w:p>";
const std::string kRun = "<w:r><w:t>наименование вуза</w:t></w:r>";

const PlaceholderPlace kPlaces[] = {
    {"PlainRun", kOpen + kRun + kClose},
    {"RunsOfDifferentFormatting",
     "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">до наимен</w:t></w:r><w:r><w:rPr><w:i/></w:rPr>"
     "<w:t>ование</w:t></w:r><w:r><w:rPr><w:u w:val=\"single\"/></w:rPr><w:t xml:space=\"preserve\"> вуза после</w:t>"
     "</w:r></w:p>"},
    {"InsideAnInternalLink", kOpen + "<w:hyperlink w:anchor=\"b\">" + kRun + "</w:hyperlink>" + kClose},
    {"InsideASimpleField", kOpen + "<w:fldSimple w:instr=\" MERGEFIELD x \">" + kRun + "</w:fldSimple>" + kClose},
    {"InsideAFieldResult",
     kOpen +
         "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> REF b </w:instrText>"
         "</w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
         kRun + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>" + kClose},
    {"InsideAFieldCode",
     kOpen +
         "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> REF наименование "
         "вуза </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>x</w:t></w:r>"
         "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>" +
         kClose,
     false},
    {"InsideAnInlineContentControl", kOpen + "<w:sdt><w:sdtPr><w:alias w:val=\"a\"/></w:sdtPr><w:sdtContent>" + kRun +
                                         "</w:sdtContent></w:sdt>" + kClose},
    {"InsideABlockContentControl",
     "<w:sdt><w:sdtPr/><w:sdtContent>" + kOpen + kRun + kClose + "</w:sdtContent></w:sdt><w:p/>"},
    {"InsideATableCell", "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"5000\"/></w:tblGrid><w:tr><w:tc><w:tcPr/>" +
                             kOpen + kRun + kClose + "</w:tc></w:tr></w:tbl><w:p/>"},
    {"InsideATrackedInsertion",
     kOpen + "<w:ins w:id=\"1\" w:author=\"a\" w:date=\"2020-01-01T00:00:00Z\">" + kRun + "</w:ins>" + kClose},
    {"InsideATrackedDeletion",
     kOpen +
         "<w:del w:id=\"1\" w:author=\"a\" w:date=\"2020-01-01T00:00:00Z\"><w:r><w:delText>наименование вуза"
         "</w:delText></w:r></w:del>" +
         kClose,
     false},
    {"InsideASmartTag", kOpen + "<w:smartTag w:uri=\"u\" w:element=\"e\">" + kRun + "</w:smartTag>" + kClose},
    {"AcrossABookmark",
     "<w:p><w:r><w:t xml:space=\"preserve\">до наимен</w:t></w:r><w:bookmarkStart w:id=\"0\" w:name=\"b\"/>"
     "<w:r><w:t xml:space=\"preserve\">ование вуза после</w:t></w:r><w:bookmarkEnd w:id=\"0\"/></w:p>"},
    {"InTheLastParagraphBeforeTheSection",
     kOpen + kRun + kClose + "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>"},
    {"InAParagraphThatEndsASection",
     "<w:p><w:pPr><w:sectPr><w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/></w:sectPr></w:pPr>"
     "<w:r><w:t xml:space=\"preserve\">до </w:t></w:r>" +
         kRun + kClose.substr(0, kClose.size() - 6) +
         "</w:p>"
         "<w:p><w:r><w:t>второй раздел</w:t></w:r></w:p><w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>",
     true, u"до Университет\r^p & <x> после\rвторой раздел", true},
    {"AloneInItsParagraph",
     "<w:p><w:r><w:t>до</w:t></w:r></w:p><w:p>" + kRun + "</w:p><w:p><w:r><w:t>после</w:t></w:r></w:p>", true,
     u"до\rУниверситет\r^p & <x>\rпосле"},
    {"InACdataSection", kOpen + "<w:r><w:t><![CDATA[наименование вуза]]></w:t></w:r>" + kClose},
    {"AsCharacterReferences",
     kOpen +
         "<w:r><w:t>&#1085;&#x430;&#1080;&#1084;&#1077;&#1085;&#1086;&#1074;&#1072;&#1085;&#1080;&#1077; "
         "&#1074;&#1091;&#1079;&#1072;</w:t></w:r>" +
         kClose},
    {"AcrossACommentRange", "<w:p><w:r><w:t xml:space=\"preserve\">до </w:t></w:r><w:commentRangeStart w:id=\"0\"/>" +
                                kRun + "<w:commentRangeEnd w:id=\"0\"/>" + kClose.substr(0, kClose.size() - 6) +
                                "</w:p>"},
};

void PrintTo(const PlaceholderPlace& p, std::ostream* os) { *os << p.name; }
struct PlaceAnswer;
void PrintTo(const PlaceAnswer& a, std::ostream* os);

std::string PlaceTemplate(const PlaceholderPlace& place) {
  Entries entries = MinimalDocument();
  for (Entry& e : entries) {
    if (e.name == "word/document.xml") e.bytes = MainPartXml(place.paragraphs);
  }
  return MakeZip(entries);
}

const std::u16string kSplittingAnswer = u"Университет\r^p & <x>";

fs::path AnswerInPlace(const PlaceholderPlace& place, const fs::path& folder,
                       const std::u16string& answer = kSplittingAnswer) {
  Program program(PlaceTemplate(place));
  program.Start();
  program.Replace(u"Наименование вуза", answer);
  const fs::path file = folder / (std::string(place.name) + ".docx");
  program.SaveAs(file);
  return file;
}

// The answers each place gets: one that splits the paragraph (through Replace
// With), none at all (the placeholder is only removed), and a long one with
// breaks (through the selection).
struct PlaceAnswer {
  const char* name;
  std::u16string text;
};

const PlaceAnswer kPlaceAnswers[] = {
    {"SplittingAnswer", kSplittingAnswer},
    {"EmptyAnswer", u""},
    {"LongAnswerWithBreaks", Repeat(u"ю", 150) + u"\r" + Repeat(u"я", 150) + u"\v^p & <x>\r"},
};

void PrintTo(const PlaceAnswer& a, std::ostream* os) { *os << a.name; }

class PlaceholderPlaces : public ::testing::TestWithParam<std::tuple<PlaceholderPlace, PlaceAnswer>> {};

TEST_P(PlaceholderPlaces, AnAnswerLeavesASoundDocument) {
  const PlaceholderPlace& place = std::get<0>(GetParam());
  const std::u16string& answer = std::get<1>(GetParam()).text;
  TemporaryFolder out;
  const fs::path file = AnswerInPlace(place, out.path(), answer);
  EXPECT_EQ(MalformedXmlParts(file), std::vector<std::string>());
  EXPECT_NO_THROW(word::package::Package::ReadFile(file));
  const SavedStory saved = ReadSavedStory(file);
  if (place.visible) {
    std::u16string shows = place.shows;
    shows.replace(shows.find(kSplittingAnswer), kSplittingAnswer.size(), InStory(answer));
    EXPECT_NE(saved.text.find(shows), std::u16string::npos) << Show(shows) << "\nin: " << Show(saved.text);
  }
  if (place.ends_section && !answer.empty()) {
    // The first paragraph is the part before the first break; the section
    // break stays with the last part.
    const size_t parts = static_cast<size_t>(std::count(answer.begin(), answer.end(), u'\r')) + 1;
    ASSERT_GE(saved.paragraph_properties.size(), parts);
    EXPECT_EQ(saved.paragraph_properties[0].find("sectPr"), std::string::npos) << saved.paragraph_properties[0];
    EXPECT_NE(saved.paragraph_properties[parts - 1].find("landscape"), std::string::npos)
        << saved.paragraph_properties[parts - 1];
  }
  // The engine opens what it saved.
  Program again;
  again.Start();
  EXPECT_NO_THROW(modMain::objWord->Get(u"Documents")
                      .AsObject()
                      ->Call(u"Open", {Variant::String(rt::FromUtf8(file.string()))}, {}));
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceholderPlaces,
                         ::testing::Combine(::testing::ValuesIn(kPlaces), ::testing::ValuesIn(kPlaceAnswers)),
                         [](const ::testing::TestParamInfo<std::tuple<PlaceholderPlace, PlaceAnswer>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST(PlaceholderPlacesInLibreOffice, EveryDocumentOpensWithTheAnswer) {
  const std::optional<fs::path> soffice = FindSoffice();
  if (!soffice && !ExitIfSkipRequested()) GTEST_SKIP() << "soffice is not installed";
  TemporaryFolder work;
  std::vector<fs::path> files;
  for (const PlaceholderPlace& place : kPlaces) files.push_back(AnswerInPlace(place, work.path()));
  ASSERT_EQ(ConvertToText(*soffice, files, work.path()), "");
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(kPlaces[i].name);
    const fs::path txt = work.path() / "txt" / (std::string(kPlaces[i].name) + ".txt");
    if (!fs::exists(txt)) {
      ADD_FAILURE() << "LibreOffice did not open it";
      continue;
    }
    // The exact story is checked above with a reader of our own; the peer may
    // lay out a field or a content control that spans paragraphs its own way
    // (a field's result moves after the break, a block control's break is
    // written as CR LF), so here each piece must be there, in order.
    if (kPlaces[i].visible) {
      const std::string shown = ReadBytes(txt);
      size_t at = 0;
      std::vector<std::string> pieces(1);
      for (char16_t ch : kPlaces[i].shows) {
        if (ch == u'\r' || ch == u' ') {
          pieces.emplace_back();
        } else {
          pieces.back() += rt::ToUtf8(std::u16string(1, ch));
        }
      }
      for (const std::string& piece : pieces) {
        if (piece.empty()) continue;
        at = shown.find(piece, at);
        EXPECT_NE(at, std::string::npos) << piece << " in:\n" << shown;
        if (at == std::string::npos) break;
      }
    }
  }
}

// --- the same texts typed into the title-page step of the running program ---

// The whole path: the texts are typed into the step's text boxes on the
// headless view and Next is clicked, with the real engine behind objWord. What
// reaches the document must be exactly what the text boxes hold.
TEST(TypedTextsThroughTheTitlePage, ReachTheDocumentAsTheTextBoxesHoldThem) {
  Baseline();  // made first: it runs the program on a view of its own
  for (const Batch& batch : kBatches) {
    SCOPED_TRACE(batch.name);
    TemporaryFolder scratch;
    const fs::path folder = scratch.path() / "program";
    WriteBytes(folder / "templates" / "template1.doc", ReadBytes(DOLMET_TEMPLATE_FILE));
    dolmet::testing::WizardHarness h;
    word::server::RegisterWordApplication();
    dolmet::testing::LookForNoDepartmentTemplate();
    forms::App.SetPath(rt::FromUtf8(folder.string()));
    ASSERT_EQ(h.Start(), 0);
    h.AdvanceTo(2);
    Texts held;
    for (int16_t row = 1; row <= static_cast<int16_t>(held.size()); ++row) {
      h.view.Type(h.Window().txtValue(row), batch.texts[static_cast<size_t>(row - 1)]);
      held[static_cast<size_t>(row - 1)] = h.Window().txtValue(row).Text();
      EXPECT_TRUE(held[static_cast<size_t>(row - 1)] == batch.texts[static_cast<size_t>(row - 1)])
          << "row " << row << " holds " << Show(held[static_cast<size_t>(row - 1)]);
    }
    h.ClickNext();
    ASSERT_EQ(modMain::intStep, 3);
    ASSERT_TRUE(h.view.MessageBoxes().empty()) << rt::ToUtf8(h.view.MessageBoxes()[0].prompt);
    const fs::path file = scratch.path() / "typed.docx";
    modMain::objWord->Get(u"ActiveDocument")
        .AsObject()
        ->Call(u"SaveAs2", {Variant::String(rt::FromUtf8(file.string()))}, {});
    const std::u16string expected = ExpectedStory(held);
    const std::u16string saved = ReadSavedStory(file).text;
    EXPECT_TRUE(saved == expected) << FirstDifference(expected, saved);
  }
}

// --- LibreOffice opens every batch and shows the same text ---

// The title page as LibreOffice's plain-text export writes it: one line per
// paragraph, up to the end of the last title-page placeholder's paragraph (the
// export puts list numbers before the chapters, which the story does not hold).
// Only batches whose texts hold no breaks other than paragraphs and tabs are
// compared whole; the others by the pieces between the breaks.
std::u16string TitlePageAsPlainText(const Texts& texts) {
  const SavedStory& baseline = Baseline();
  std::vector<Span> spans = PlacesOf(baseline.text, TitlePagePlaceholders());
  size_t end = 0;
  for (const Span& s : spans) end = std::max(end, s.at + s.length);
  end = baseline.text.find(u'\r', end) + 1;
  std::vector<std::optional<std::u16string>> in_story;
  for (const std::u16string& t : texts) in_story.push_back(InStory(t));
  std::u16string text = WithSpansReplaced(baseline.text.substr(0, end), spans, in_story);
  std::replace(text.begin(), text.end(), u'\r', u'\n');
  return text;
}

bool HasOtherBreaks(const std::u16string& text) {
  return std::any_of(text.begin(), text.end(), [](char16_t ch) { return ch < 32 && ch != 9 && ch != 13; });
}

std::vector<std::u16string> PiecesBetweenBreaks(const std::u16string& text) {
  std::vector<std::u16string> pieces(1);
  for (char16_t ch : text) {
    if (ch < 32) {
      if (!pieces.back().empty()) pieces.emplace_back();
    } else {
      pieces.back() += ch;
    }
  }
  if (pieces.back().empty()) pieces.pop_back();
  return pieces;
}

TEST(TypedTextsInLibreOffice, EveryBatchOpensAndShowsItsTexts) {
  const std::optional<fs::path> soffice = FindSoffice();
  if (!soffice && !ExitIfSkipRequested()) GTEST_SKIP() << "soffice is not installed";
  TemporaryFolder work;
  std::vector<fs::path> files;
  for (const Batch& batch : kBatches) {
    Program program;
    files.push_back(FillAndSave(program, batch, work.path()));
  }
  // One conversion for every batch: starting LibreOffice is the slow part.
  const std::string failure = ConvertToText(*soffice, files, work.path());
  ASSERT_EQ(failure, "");

  for (const Batch& batch : kBatches) {
    SCOPED_TRACE(batch.name);
    const fs::path txt = work.path() / "txt" / (std::string(batch.name) + ".txt");
    ASSERT_TRUE(fs::exists(txt)) << "LibreOffice did not open " << batch.name << ".docx\n"
                                 << ReadBytes(work.path() / "conversion.log");
    std::string bytes = ReadBytes(txt);
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    const std::u16string shown = rt::FromUtf8(bytes);
    bool other_breaks = false;
    for (const std::u16string& t : batch.texts) other_breaks |= HasOtherBreaks(InStory(t));
    if (!other_breaks) {
      const std::u16string expected = TitlePageAsPlainText(batch.texts);
      const std::u16string title_page = shown.substr(0, expected.size());
      EXPECT_TRUE(title_page == expected) << FirstDifference(expected, title_page);
    } else {
      for (const std::u16string& t : batch.texts) {
        for (const std::u16string& piece : PiecesBetweenBreaks(InStory(t))) {
          EXPECT_NE(shown.find(piece), std::u16string::npos) << Show(piece);
        }
      }
    }
  }
}

}  // namespace
}  // namespace e2e
