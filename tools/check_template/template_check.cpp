#include "tools/check_template/template_check.h"

#include <algorithm>
#include <optional>
#include <set>

#include <pugixml.hpp>

#include "content/placeholders.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/utf16.h"
#include "platform/word/server/application.h"
#include "platform/word/server/document.h"
#include "platform/word/story/find.h"
#include "platform/word/story/replacement.h"
#include "platform/word/story/story.h"
#include "platform/word/wml/blocks.h"

namespace check_template {
namespace {

namespace story = word::story;
using automation::Variant;

constexpr size_t kParagraphWords = 8;
constexpr size_t kParagraphChars = 70;

// The settings the program's replacement uses.
story::FindOptions ProgramFindOptions(bool whole_word) {
  return story::FindOptions{/*match_case=*/false, whole_word, /*forward=*/true, story::FindWrap::kStop};
}

std::vector<story::Range> FindAll(const story::Story& text, const std::u16string& placeholder, bool whole_word) {
  const story::FindPattern pattern = story::FindPattern::Parse(placeholder);
  std::vector<story::Range> found;
  story::Position at = 0;
  while (std::optional<story::Range> match = story::Find(text, {at, at}, pattern, ProgramFindOptions(whole_word))) {
    found.push_back(*match);
    if (match->end <= at) break;
    at = match->end;
  }
  return found;
}

bool EndsParagraph(char16_t c) { return c == 13 || c == 12 || c == 7; }

// The first words of the paragraph around `position`, control characters shown as spaces.
std::u16string ParagraphStart(const std::u16string& stream, size_t position) {
  size_t begin = std::min(position, stream.size());
  while (begin > 0 && !EndsParagraph(stream[begin - 1])) --begin;
  std::u16string words;
  size_t count = 0;
  bool in_word = false;
  for (size_t i = begin; i < stream.size() && !EndsParagraph(stream[i]); ++i) {
    const char16_t c = stream[i] < 32 ? u' ' : stream[i];
    const bool space = c == u' ';
    if (!space && !in_word && ++count > kParagraphWords) return words + u"…";
    in_word = !space;
    if (words.size() >= kParagraphChars) return words + u"…";
    if (!(space && (words.empty() || words.back() == u' '))) words += c;
  }
  while (!words.empty() && words.back() == u' ') words.pop_back();
  return words;
}

bool IsWordUnit(char16_t c) { return story::IsWordCharacter(c); }

// The whole word a match lies in.
std::u16string WordAround(const std::u16string& stream, story::Range range) {
  size_t begin = static_cast<size_t>(range.start);
  size_t end = std::min(static_cast<size_t>(range.end), stream.size());
  while (begin > 0 && IsWordUnit(stream[begin - 1])) --begin;
  while (end < stream.size() && IsWordUnit(stream[end])) ++end;
  return stream.substr(begin, end - begin);
}

std::string PrefixOf(const pugi::xml_node& node) {
  const std::string name = node.name();
  const size_t colon = name.find(':');
  return colon == std::string::npos ? std::string() : name.substr(0, colon + 1);
}

// The paragraphs of a header, footnote or text box made into a body of their own, so that
// the engine's own story and Find read them as they read the main text.
std::optional<story::Story> StoryOf(const pugi::xml_node& container, const pugi::xml_node& declarations) {
  pugi::xml_document wrapped;
  const std::string prefix = PrefixOf(container);
  pugi::xml_node body = word::wml::WriteDocumentShell(wrapped, prefix);
  for (const pugi::xml_attribute& attribute : declarations.attributes()) body.parent().append_copy(attribute);
  for (const pugi::xml_node& child : container.children()) body.append_copy(child);
  struct Writer : pugi::xml_writer {
    std::string bytes;
    void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), size); }
  } writer;
  wrapped.save(writer, "", pugi::format_raw);
  try {
    return story::Story::FromXml(writer.bytes);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

struct OtherStory {
  std::u16string where;
  story::Story text;
};

// The content types of the parts whose text the program never searches, and their names.
struct PartKind {
  const char* content_type_end;
  const char* name;
};
constexpr PartKind kOtherParts[] = {
    {"wordprocessingml.header+xml", "верхний колонтитул"}, {"wordprocessingml.footer+xml", "нижний колонтитул"},
    {"wordprocessingml.footnotes+xml", "сноски"},          {"wordprocessingml.endnotes+xml", "концевые сноски"},
    {"wordprocessingml.comments+xml", "примечания"},
};

void AddTextBoxes(const pugi::xml_node& root, const std::u16string& where, std::vector<OtherStory>& stories) {
  for (const pugi::xpath_node& found : root.select_nodes("//*[local-name()='txbxContent']")) {
    if (std::optional<story::Story> text = StoryOf(found.node(), root)) {
      stories.push_back({where, std::move(*text)});
    }
  }
}

// The stories of the other parts, and the text boxes of the main text (read from the main
// story's own document: the package's copy of the main part is not kept up to date).
std::vector<OtherStory> OtherStories(const word::package::Package& package, const story::Story& main) {
  std::vector<OtherStory> stories;
  AddTextBoxes(main.Document().document_element(), u"надпись (текстовое поле) в основном тексте", stories);
  for (const std::string& name : package.Names()) {
    const std::string type = package.ContentType(name);
    const PartKind* kind = nullptr;
    for (const PartKind& k : kOtherParts) {
      if (type.ends_with(k.content_type_end)) kind = &k;
    }
    if (!kind) continue;
    pugi::xml_document part;
    const std::string& bytes = package.Get(name);
    if (!part.load_buffer(bytes.data(), bytes.size())) continue;
    const pugi::xml_node root = part.document_element();
    const std::u16string where = rt::FromUtf8(std::string(kind->name) + " (" + name + ")");
    if (std::optional<story::Story> text = StoryOf(root, root)) stories.push_back({where, std::move(*text)});
    AddTextBoxes(root, rt::FromUtf8("надпись в части " + name), stories);
  }
  return stories;
}

std::vector<std::u16string> Placeholders() {
  std::vector<std::u16string> all;
  for (const content::Placeholder& p : content::TitlePagePlaceholders()) all.push_back(p.Text);
  for (rt::Integer step = content::kFirstChoiceStep; step <= content::kLastChoiceStep; ++step) {
    all.push_back(content::ChoiceStepPlaceholder(step).Text);
  }
  return all;
}

// What the engine's case adaptation does to an answer put in place of `matched`.
std::u16string CaseChange(const std::u16string& matched) {
  const std::u16string probe = u"ответ студента";
  const std::u16string adapted = story::AdaptCase(probe, matched);
  if (adapted == probe) return {};
  if (adapted == u"ОТВЕТ СТУДЕНТА") {
    return u"написано как «" + matched + u"»: ответ будет записан заглавными буквами";
  }
  return u"написано как «" + matched + u"»: ответ начнётся с заглавной буквы";
}

}  // namespace

PlaceholderFinding::Verdict PlaceholderFinding::verdict() const {
  if (places.size() == 1) return Verdict::kOnce;
  if (places.size() > 1) return Verdict::kSeveral;
  return other_stories.empty() ? Verdict::kMissing : Verdict::kOnlyElsewhere;
}

bool TemplateReport::AllFoundOnce() const {
  return std::all_of(findings.begin(), findings.end(),
                     [](const PlaceholderFinding& f) { return f.verdict() == PlaceholderFinding::Verdict::kOnce; });
}

TemplateReport CheckTemplate(const std::filesystem::path& file) {
  const automation::ObjectPtr word = word::server::Application::Create();
  struct Quit {
    automation::ObjectPtr word;
    ~Quit() {
      try {
        word->Call(u"Quit", {Variant::Long(0)}, {});
      } catch (const std::exception&) {
      }
    }
  } quit{word};
  const automation::ObjectPtr documents = word->Get(u"Documents").AsObject();
  const auto opened = std::dynamic_pointer_cast<word::server::Document>(
      documents->Call(u"Open", {Variant::String(rt::FileNameOfPath(file))}, {}).AsObject());
  if (!opened) throw std::logic_error("Documents.Open gave no document");

  const story::Story& main = opened->story();
  const std::u16string stream = main.StreamText();
  const std::vector<OtherStory> others = OtherStories(opened->package(), main);

  TemplateReport report;
  report.file = file;
  for (const std::u16string& placeholder : Placeholders()) {
    PlaceholderFinding finding;
    finding.placeholder = placeholder;
    const std::vector<story::Range> whole = FindAll(main, placeholder, true);
    for (const story::Range& range : whole) {
      Place place{range.start, main.Text(range), ParagraphStart(stream, static_cast<size_t>(range.start))};
      const std::u16string change = CaseChange(place.as_written);
      if (!change.empty()) finding.case_changes.push_back(change);
      finding.places.push_back(std::move(place));
    }
    for (const story::Range& range : FindAll(main, placeholder, false)) {
      if (std::find(whole.begin(), whole.end(), range) != whole.end()) continue;
      finding.inside_longer_words.push_back(
          Place{range.start, WordAround(stream, range), ParagraphStart(stream, static_cast<size_t>(range.start))});
    }
    std::set<std::u16string> seen;
    for (const OtherStory& other : others) {
      if (!FindAll(other.text, placeholder, true).empty() && seen.insert(other.where).second) {
        finding.other_stories.push_back(other.where);
      }
    }
    report.findings.push_back(std::move(finding));
  }
  return report;
}

}  // namespace check_template
