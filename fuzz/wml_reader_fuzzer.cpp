// Feeds arbitrary bytes to the WordprocessingML reader as one XML part: the name table (with
// Feeds arbitrary bytes to the WordprocessingML reader as one XML part: the name table (with
// and without the shortcut through the part's text), the story walk, drawings and equations,
// new names written in the part's prefixes, the part's content adopted into documents of other
// dialects, and the window's typed readers (sections, tables, paragraph and run properties,
// settings, theme, the story's element kinds) on every element. Besides crashes, it checks what
// must hold for any input: the shortcut changes nothing, the walk's map covers the stream
// exactly, adopted content reads as the same story, and what the typed readers return is
// within its ranges.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/word/package/package_error.h"
#include "platform/word/wml/content_kinds.h"
#include "platform/word/wml/drawings.h"
#include "platform/word/wml/math.h"
#include "platform/word/wml/names.h"
#include "platform/word/wml/paragraph_properties.h"
#include "platform/word/wml/run_properties.h"
#include "platform/word/wml/sections.h"
#include "platform/word/wml/settings.h"
#include "platform/word/wml/story_text.h"
#include "platform/word/wml/tables.h"
#include "platform/word/wml/theme.h"
#include "platform/word/wml/walk.h"
#include "platform/word/wml/xml.h"

namespace {

using namespace word::wml;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The body when the part is a document, else the root: any container can be a story.
pugi::xml_node StoryOf(const Names& names, const pugi::xml_document& doc) {
  const pugi::xml_node root = doc.document_element();
  const pugi::xml_node body = names.Child(root, "body");
  return body ? body : root;
}

void CheckMap(const StoryText& story) {
  Position next = 0;
  for (const Unit& unit : story.units) {
    Require(unit.start == next);
    Require(!unit.segments.empty());
    Position offset = 0;
    for (const Segment& s : unit.segments) {
      Require(s.offset == offset && s.length > 0);
      offset += s.length;
    }
    Require(offset == unit.length);
    next += unit.length;
  }
  Require(next == story.End());
}

// The prefixes the destinations below bind to WordprocessingML ("" their default namespace).
bool TakenByADestination(std::string_view prefix) { return prefix.empty() || prefix == "w" || prefix == "x"; }

std::string_view PrefixOf(std::string_view qualified) {
  const size_t colon = qualified.find(':');
  return colon == std::string_view::npos ? std::string_view() : qualified.substr(0, colon);
}

// True when what every name below `node` means cannot change when the markup moves into a
// destination: no element repeats an attribute, each prefix is declared in scope (an unprefixed element has a default
// namespace), and no name outside the namespaces the reader knows uses a prefix a
// destination gives WordprocessingML. Gives up (false) on very deep markup.
// With `anywhere` false, only the first condition: the markup is namespace-well-formed.
bool Portable(const Names& names, const pugi::xml_node& node, std::vector<std::string>& scope, bool anywhere = true,
              int depth = 0) {
  if (depth > 200) return false;
  const size_t mark = scope.size();
  // pugixml takes an element with the same attribute twice (XML forbids it): what such a
  // declaration means is anybody's guess.
  for (pugi::xml_attribute a : node.attributes()) {
    for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute()) {
      if (std::string_view(a.name()) == b.name()) return false;
    }
  }
  for (pugi::xml_attribute a : node.attributes()) {
    const std::string_view name = a.name();
    if (name == "xmlns") scope.push_back("=" + std::string(a.value()));
    if (name.starts_with("xmlns:")) scope.emplace_back(name.substr(6));
  }
  const auto declared = [&](std::string_view qualified, bool element) {
    const std::string_view prefix = PrefixOf(qualified);
    if (prefix.empty()) {
      if (!element) return true;
      for (size_t k = scope.size(); k-- > 0;) {
        if (scope[k].starts_with("=")) return scope[k].size() > 1;
      }
      return false;
    }
    return prefix == "xml" || std::find(scope.begin(), scope.end(), prefix) != scope.end();
  };
  const auto known = [](Ns ns) { return ns != Ns::kNone && ns != Ns::kOther; };
  const auto movable = [&](Ns ns, std::string_view prefix) {
    return !anywhere || known(ns) || !TakenByADestination(prefix);
  };
  bool ok = declared(node.name(), true) && movable(names.NamespaceOf(node), PrefixOf(node.name()));
  for (pugi::xml_attribute a : node.attributes()) {
    const std::string_view prefix = PrefixOf(a.name());
    if (prefix.empty() || prefix == "xmlns") continue;
    ok = ok && declared(a.name(), false) && movable(names.NamespaceOf(a, node), prefix);
  }
  for (pugi::xml_node child : node.children()) {
    if (!ok) break;
    if (child.type() == pugi::node_element) ok = Portable(names, child, scope, anywhere, depth + 1);
  }
  scope.resize(mark);
  return ok;
}

// Texts equal but for carriage returns inside w:t (&#13;): pugixml writes them raw, and XML's
// end-of-line handling reads them back as line feeds.
bool SameAfterWriting(std::u16string a, std::u16string b) {
  for (std::u16string* s : {&a, &b}) {
    for (char16_t& c : *s) c = c == u'\n' ? u'\r' : c;
  }
  return a == b;
}

constexpr const char* kDestinations[] = {
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body/></w:document>",
    "<document xmlns=\"http://purl.oclc.org/ooxml/wordprocessingml/main\"><body/></document>",
    ("<x:document xmlns:x=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" xmlns:w=\"urn:w\">"
     "<x:body/></x:document>"),
};

bool Within(const std::optional<int>& value, int low, int high) { return !value || (*value >= low && *value <= high); }

void CheckWidth(const std::optional<Width>& width) {
  if (width && width->type == WidthType::kPercent) Require(width->value >= 0 && width->value <= 5000);
}

void CheckTable(const Table& table) {
  Require(table.grid.size() <= static_cast<size_t>(kMaxTableColumns));
  Require(table.cell_spacing >= 0 && table.cell_spacing <= 31680);
  CheckWidth(table.width);
  CheckWidth(table.indent);
  for (const TableRow& row : table.rows) {
    Require(row.grid_before >= 0 && row.grid_before <= kMaxTableColumns);
    Require(row.grid_after >= 0 && row.grid_after <= kMaxTableColumns);
    Require(row.height >= 0 && row.height <= 31680);
    int column = row.grid_before;
    for (const TableCell& cell : row.cells) {
      Require(cell.span >= 1 && cell.span <= kMaxTableColumns);
      Require(cell.column == column && cell.column <= kMaxTableColumns + 1);
      column = std::min(column + cell.span, kMaxTableColumns + 1);
      Require(cell.node);
      CheckWidth(cell.width);
      // Facing borders settle on one of the two.
      if (&cell != &row.cells.front()) {
        const std::optional<BorderLine>& left = (&cell - 1)->borders.right;
        const std::optional<BorderLine> drawn = FacingBorder(left, cell.borders.left);
        Require(!drawn || (left && drawn->size_eighths == left->size_eighths) ||
                (cell.borders.left && drawn->size_eighths == cell.borders.left->size_eighths));
      }
      const CellMargins margins = cell.margins.Over(CellMargins{});
      for (int side : {margins.left, margins.right, margins.top, margins.bottom}) Require(side >= 0 && side <= 31680);
    }
  }
}

void CheckSection(const SectionLayout& section) {
  constexpr int kMeasure = 1 << 24;
  for (const std::optional<int>& measure : {section.width, section.height, section.top, section.bottom, section.left,
                                            section.right, section.header, section.footer, section.gutter}) {
    Require(Within(measure, -kMeasure, kMeasure));
  }
  if (section.columns) {
    Require(section.columns->count >= 1 && section.columns->count <= kMaxSectionColumns);
    Require(section.columns->columns.size() <= static_cast<size_t>(kMaxSectionColumns));
    for (const SectionColumn& column : section.columns->columns) Require(column.width > 0);
  }
}

// Every typed reader on every element (the first 20,000: enough for any structure a reader
// sees, and a bound on the time one input takes).
void ExerciseTypedReaders(const Names& names, const pugi::xml_document& doc) {
  const pugi::xml_node root = doc.document_element();
  Require(ReadLayoutSettings(root).default_tab_stop >= 1);
  ReadThemeFonts(root);
  int visited = 0;
  pugi::xml_node node = root;
  while (node && visited++ < 20000) {
    if (node.type() == pugi::node_element) {
      ClassifyBlock(names, node);
      ClassifyInline(names, node);
      ClassifyRunChild(names, node);
      BreakTypeOf(names, node);
      ReadSymbol(names, node);
      ParagraphFormat paragraph = ReadParagraphFormat(names, node);
      for (const auto& [position, leader] : paragraph.tab_leaders) Require(leader != TabLeader::kNone);
      RunFormat run = ReadRunFormat(names, node);
      run.Layer(run.ComplexScript());
      CheckSection(ReadSectionLayout(names, node));
      CheckTable(ReadTable(names, node));
      CheckWidth(ReadWidth(names, node));
      ReadBorders(names, node);
    }
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != root && !node.next_sibling()) node = node.parent();
    if (node == root) break;
    node = node.next_sibling();
  }
}

void Exercise(std::string_view bytes) {
  pugi::xml_document doc = ParseXml(bytes, "word/document.xml");
  const Names slow = Names::Of(doc);
  const Names fast = Names::Of(doc, bytes);
  ExerciseTypedReaders(slow, doc);
  const pugi::xml_node container = StoryOf(slow, doc);
  const StoryText story = ReadStory(slow, container);
  CheckMap(story);
  Require(ReadStory(fast, container).text == story.text);
  // Every element as a drawing holder and an equation: the shortcut reads the same.
  ForEachElement(doc, [&](const pugi::xml_node& node) {
    const std::optional<DrawingHolder> drawing = ReadDrawingHolder(slow, node);
    const std::optional<DrawingHolder> again = ReadDrawingHolder(fast, node);
    Require(drawing.has_value() == again.has_value());
    if (drawing) {
      Require(drawing->drawing.width == again->drawing.width && drawing->drawing.height == again->drawing.height);
      Require(drawing->drawing.wrap == again->drawing.wrap && drawing->drawing.picture == again->drawing.picture);
      Require(drawing->drawing.text_box == again->drawing.text_box);
    }
    if (IsMath(slow, node)) Require(ReadMathRuns(slow, node, 1000).size() == ReadMathRuns(fast, node, 1000).size());
  });
  std::vector<std::string> scope;
  for (pugi::xml_node n = container.parent(); n && n.type() == pugi::node_element; n = n.parent()) {
    for (pugi::xml_attribute a : n.attributes()) {
      const std::string_view name = a.name();
      if (name == "xmlns") scope.push_back("=" + std::string(a.value()));
      if (name.starts_with("xmlns:")) scope.emplace_back(name.substr(6));
    }
  }
  // (Inherited declarations are listed outermost last here; Portable only asks whether a
  // prefix is declared at all, and finds the innermost default from the end.)
  std::reverse(scope.begin(), scope.end());
  const bool portable = !slow.Scoped() && Portable(slow, container, scope);

  for (const char* destination : kDestinations) {
    pugi::xml_document dest = ParseXml(destination);
    Names names = Names::Of(dest);
    pugi::xml_node body = names.Child(dest.document_element(), "body");
    pugi::xml_node copy = body.append_copy(container);
    AdoptNames(slow, names, copy);
    // Names were written under `copy`: what it holds is read with the destination's table.
    const pugi::xml_document again = ParseXml(SerializeXml(dest));
    const Names reread = Names::Of(again);
    const pugi::xml_node copied = reread.Child(again.document_element(), "body").first_child();
    if (portable) Require(SameAfterWriting(ReadStory(reread, copied).text, story.text));
  }

  // New markup in the part's own prefixes reads back as what was written (in a part whose
  // every prefix is declared: elsewhere a declaration added may give an unbound one meaning).
  std::vector<std::string> none;
  if (!Portable(slow, doc.document_element(), none, false)) return;
  Names names = Names::Of(doc, bytes);
  pugi::xml_node p = names.AppendChild(container, "p");
  pugi::xml_node r = names.AppendChild(p, "r");
  names.SetAttribute(names.AppendChild(r, "br"), "type", "page");
  names.AppendChild(r, "t").append_child(pugi::node_pcdata).set_value("z");
  const pugi::xml_document written = ParseXml(SerializeXml(doc));
  const Names after = Names::Of(written);
  const StoryText end = ReadStory(after, StoryOf(after, written));
  CheckMap(end);
  Require(!end.units.empty());
  // (Inside a field code left open before it, the new paragraph shows only its mark.)
  const std::vector<uint8_t>& open = end.units.back().fields;
  const bool visible = std::all_of(open.begin(), open.end(), [](uint8_t f) { return f == 1; });
  const std::u16string_view tail = visible ? u"\fz\r" : u"\r";
  Require(end.text.size() >= tail.size() && end.text.substr(end.text.size() - tail.size()) == tail);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    Exercise(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const word::package::PackageError&) {
  }
  return 0;
}
