#include "platform/word/view/rendered_document.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include "platform/runtime/utf16.h"
#include "platform/word/package/part_types.h"
#include "platform/word/view/internal/cell_spacing.h"
#include "platform/word/view/internal/drawing_formatter.h"
#include "platform/word/view/internal/format_order.h"
#include "platform/word/view/internal/margin_reach.h"
#include "platform/word/view/internal/numbering.h"
#include "platform/word/view/internal/part_xml.h"
#include "platform/word/view/internal/picture_lines.h"
#include "platform/word/view/internal/qt_formats.h"
#include "platform/word/view/internal/row_heights.h"
#include "platform/word/view/internal/section_geometry.h"
#include "platform/word/view/internal/style_sheet.h"
#include "platform/word/view/internal/symbol_fonts.h"
#include "platform/word/view/internal/table_grid.h"
#include "platform/word/view/line_height.h"
#include "platform/word/view/tab_stops.h"
#include "platform/word/wml/blocks.h"
#include "platform/word/wml/content_kinds.h"
#include "platform/word/wml/drawings.h"
#include "platform/word/wml/fields.h"
#include "platform/word/wml/frames.h"
#include "platform/word/wml/math.h"
#include "platform/word/wml/names.h"
#include "platform/word/wml/notes.h"
#include "platform/word/wml/paragraph.h"
#include "platform/word/wml/paragraph_properties.h"
#include "platform/word/wml/run.h"
#include "platform/word/wml/run_properties.h"
#include "platform/word/wml/sections.h"
#include "platform/word/wml/settings.h"
#include "platform/word/wml/story_text.h"
#include "platform/word/wml/tables.h"
#include "platform/word/wml/theme.h"
#include "platform/word/wml/xml.h"

namespace word::view {

namespace {

// The text of a w:t as the story reads it (an edited part may hold it in more than one piece).
QString ElementText(const pugi::xml_node& t) { return QString::fromStdU16String(wml::ReadText(t)); }

// The text is built as one edit: Qt then lays it out once at the end, rather
// than placing the cursor in the laid-out paragraph after every insertion
// (which takes time in the square of a paragraph's runs).
// The height of a text in inches, generously: a line per block and one per 50
// characters, each 0.4 inch: more than any real text takes.
double GenerousInches(double blocks, double characters) { return (blocks + characters / 50.0) * 0.4; }
// The characters a paragraph's list label is counted as before the text is built ("10000.", a tab).
constexpr long kLabelAllowance = 10;

// Qt's text layout works only up to about 8.4 million pixels of height: a
// density that keeps the generous height below 6 million.
constexpr double kMaxLayoutHeight = 6'000'000;
double FittingDensity(double preferred, double inches) {
  if (inches * preferred <= kMaxLayoutHeight) return preferred;
  return std::max(24.0, kMaxLayoutHeight / inches);
}

class EditBlock {
 public:
  explicit EditBlock(QTextDocument& text) : cursor_(&text) { cursor_.beginEditBlock(); }
  ~EditBlock() { cursor_.endEditBlock(); }
  EditBlock(const EditBlock&) = delete;
  EditBlock& operator=(const EditBlock&) = delete;

 private:
  QTextCursor cursor_;
};

class Builder {
 public:
  Builder(const ViewedDocument& document, double pixels_per_inch, double zoom, RenderedDocument& out,
          const PageFieldValues* values = nullptr)
      : document_(document),
        ppi_(pixels_per_inch * zoom),
        zoom_(zoom),
        out_(out),
        values_(values),
        drawings_(document, ppi_) {
    drawings_.SetRelationships(main_relationships_);
  }

  void Build();
  // Before the text is built, lowers the density (and the zoom with it) so
  // that the text to be drawn fits Qt's layout, as far as its paragraphs and
  // characters tell.
  void FitLayoutHeight() { fit_layout_height_ = true; }
  // A header or footer part instead of the main story.
  void BuildPart(const std::string& part_name);
  // The footnotes part instead of the main story, each note's blocks one after
  // the other: where each note's text starts and ends, by id.
  std::map<std::string, std::pair<int, int>> BuildFootnotes();

 private:
  struct Field {
    bool in_code = true;
    bool replaced = false;  // its result is a page value, shown in place of the stored one
    std::string code;
    // A page field of the main story: where its result starts in the text.
    std::optional<PageFieldResult> result;
  };
  // The page value a field code asks for (PAGE, NUMPAGES, SECTIONPAGES), when
  // this view evaluates page fields; nothing for any other field.
  std::optional<QString> PageValue(std::string_view code) const;
  // The main story's page field a field code is, to be filled once the pages are known.
  std::optional<PageFieldResult> BodyPageField(std::string_view code) const;
  // Records a page field of the main story whose result ends where the cursor stands.
  void EndPageField(PageFieldResult field) {
    field.end = cursor_.position();
    // A result that runs over paragraphs is left as it is. Filling the fields costs
    // one layout of the text whatever their number, so every one is filled.
    if (cursor_.block().contains(field.start) || field.start == field.end) {
      out_.page_fields.push_back(field);
    }
  }
  void Load();
  void FitDensity(const pugi::xml_node& body);
  Section ReadSection(const pugi::xml_node& sect_pr) const;
  void SetFrame(const PageGeometry& page, int text_width);
  // Takes the story positions of the body's paragraphs and characters from the story's walk.
  // Finds the story positions of the drawn nodes (Anchor) by the story's own reading.
  void ResolveAnchors(const pugi::xml_node& body);
  // The root of a part, parsed by the engine or here; throws `missing` when there is none.
  pugi::xml_node ReadPart(const std::string& part_name, package::ErrorReason missing);

  double Px(double twips) const { return twips * ppi_ / 1440.0; }
  std::unique_ptr<pugi::xml_document> LoadRelated(const std::map<std::string, Relationship>& relationships,
                                                  std::string_view type, bool required);
  void ReadTheme(const std::map<std::string, Relationship>& relationships);
  void ReadSettings(const std::map<std::string, Relationship>& relationships);

  // Nesting deeper than this (tables in tables, controls in controls) is
  // kept in the story's positions but not drawn: real documents stay far below it,
  // and a hostile one must not exhaust the stack.
  static constexpr int kMaxNesting = 48;
  // Qt's table layout takes about twice as long for each level of tables in
  // tables; real documents nest two or three. Deeper ones are drawn as
  // paragraphs (their text stays).
  static constexpr size_t kMaxTableDepth = 6;
  // Word's own limits, past which a document is hostile, not long: a table
  // has at most 63 columns (wml::kMaxTableColumns). What lies beyond the limits below keeps its story
  // positions but is not drawn, so that any document lays out in bounded time
  // and memory: a paragraph shows its first 100,000 characters (about 30
  // pages of text) and its first 20,000 runs, the document its first
  // kMaxShownParagraphs paragraphs and kMaxShownCharacters characters (rendered_document.h).
  static constexpr long kMaxParagraphCharacters = 100000;
  static constexpr int kMaxParagraphRuns = 20000;
  struct Nesting {
    explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
    ~Nesting() { --depth_; }
    int& depth_;
  };

  void Blocks(const pugi::xml_node& container);
  // The blocks from `first` up to `end` (a null node: to the last), siblings of one container.
  void BlockRange(const pugi::xml_node& first, const pugi::xml_node& end);
  // Where `p` and the paragraphs after it with the same properties form a text frame placed
  // on the page, puts them there and gives the block after them; otherwise `p` itself.
  pugi::xml_node Frame(const pugi::xml_node& p);
  // A paragraph's single-spaced lines as tall as `font`'s own metrics make them (LineHeightScale).
  void ScaleLinesToFont(QTextBlockFormat& block, const wml::RunFormat& run);
  std::map<QString, double> line_scales_;  // by font
  void Paragraph(const pugi::xml_node& p);
  void Table(const pugi::xml_node& tbl);
  void Inlines(const pugi::xml_node& container, const wml::RunFormat& paragraph_run);
  void Run(const pugi::xml_node& r, const wml::RunFormat& paragraph_run);
  void Symbol(const wml::Symbol& sym, const QTextCharFormat& format, bool vanish);
  // A run's drawing (a picture, chart, shape or text box) as wml reads it.
  void Drawing(const pugi::xml_node& holder, const QTextCharFormat& format);
  // Builds a text box's content into `box`: a story of its own, with none of the main story's positions.
  void TextBox(const pugi::xml_node& content, QTextDocument& box);
  // Builds the blocks from `first` up to `end` into `box`, as a story of its own.
  void TextBoxBlocks(const pugi::xml_node& first, const pugi::xml_node& end, QTextDocument& box);
  // An equation's text in its line; a display on its own, centred.
  void Math(const pugi::xml_node& math, const wml::RunFormat& paragraph_run);

  void StartBlock(const QTextBlockFormat& block, const QTextCharFormat& chars);
  void PageRule();
  void PageBreakInParagraph();
  void ColumnBreakInParagraph();
  void Insert(const QString& text, const QTextCharFormat& format);
  // Records that the story position of `node` (a paragraph's start, or a
  // character of the story's walk), `past` it, is drawn where the cursor stands.
  void Anchor(const pugi::xml_node& node, wml::Position past = 0) {
    // Only the main story has positions, and alternate content is no part of them.
    if (main_story_ && alternate_ == 0) drawn_.push_back(DrawnNode{node.internal_object(), past, cursor_.position()});
  }
  bool Hidden() const {
    return std::any_of(fields_.begin(), fields_.end(),
                       [](const Field& field) { return field.in_code || field.replaced; });
  }

  // The format of a run of `properties`, made once for the few a text's runs keep repeating.
  struct MadeFormat {
    wml::RunFormat run;
    QTextCharFormat format;
    std::optional<double> line_scale;  // LineHeightScale of its font, once asked for
  };
  MadeFormat& Made(const wml::RunFormat& properties) const {
    for (MadeFormat& made : made_formats_) {
      if (made.run == properties) return made;
    }
    constexpr size_t kKeptFormats = 16;
    MadeFormat made{properties, ToCharFormat(properties, theme_, ppi_, zoom_), std::nullopt};
    if (made_formats_.size() < kKeptFormats) return made_formats_.emplace_back(std::move(made));
    MadeFormat& oldest = made_formats_[next_replaced_format_];
    next_replaced_format_ = (next_replaced_format_ + 1) % kKeptFormats;
    return oldest = std::move(made);
  }
  mutable std::vector<MadeFormat> made_formats_;  // emptied whenever the density or the theme changes
  mutable size_t next_replaced_format_ = 0;
  QTextCharFormat CharFormat(const wml::RunFormat& properties) const { return Made(properties).format; }
  QTextBlockFormat BlockFormat(const wml::ParagraphFormat& properties) const { return ToBlockFormat(properties, ppi_); }
  // `format` in the document's text font: for a symbol font's sign drawn as its Unicode character.
  QTextCharFormat TextFontFormat(QTextCharFormat format) const {
    format.setFontFamilies(CharFormat(styles_.DefaultRun()).fontFamilies().toStringList());
    return format;
  }

  const ViewedDocument& document_;
  double ppi_;
  double zoom_;
  RenderedDocument& out_;
  const PageFieldValues* values_;
  bool fit_layout_height_ = false;
  // The space between two paragraphs is the sum of the first one's after and
  // the second one's before, not the larger of the two.
  bool add_paragraph_spacing_ = false;
  bool gutter_at_top_ = false;
  bool auto_space_after_ =
      false;  // the paragraph just built has automatic space after  // the gutter widens the top margin, not a side's
  std::string main_part_;
  // The sections of the body in order, read before the text is built: a
  // section's end takes its page break from the type of the section after it.
  std::vector<Section> sections_;
  // The main part's name table: the engine's own, or own_names_ for a part parsed here.
  const wml::Names* names_ = nullptr;
  wml::Names own_names_;
  // The part being drawn: the engine's parsed part, or part_xml_ when parsed here.
  pugi::xml_node main_root_;
  std::unique_ptr<pugi::xml_document> part_xml_, styles_xml_, numbering_xml_;
  std::map<std::string, Relationship> main_relationships_;
  StyleSheet styles_;
  Numbering numbering_;
  wml::ThemeFonts theme_;

  QTextCursor cursor_;
  bool container_start_ = true;
  bool first_block_ = true;
  bool pending_page_break_ = false;
  // The current block is the rest of a paragraph after a page break in it.
  bool continues_after_page_break_ = false;
  // Each paragraph drawn and each node drawn that may stand for characters of
  // the story, with where it is drawn: their story positions are looked up
  // once the text is built (ResolveAnchors).
  struct DrawnNode {
    const void* node;
    wml::Position past;
    int text_position;
  };
  std::vector<DrawnNode> drawn_;
  pugi::xml_node last_paragraph_;
  int alternate_ = 0;        // inside alternate content
  bool main_story_ = false;  // building the main story, not a header or footer
  std::vector<Field> fields_;
  std::vector<std::string> table_styles_;
  // Rows with a least height, lengthened once the text is laid out (FitRowHeights).
  std::vector<RowHeight> row_heights_;
  // The paragraph just laid out, for the spacing between it and the next.
  struct Previous {
    bool valid = false;
    QTextBlock block;
    double after = 0;
    std::string style;
    bool contextual = false;
  } previous_;
  QTextBlockFormat paragraph_block_;
  QTextCharFormat paragraph_chars_;
  int image_count_ = 0;
  long paragraph_characters_ = 0;  // drawn in the current paragraph
  long paragraphs_ = 0;            // drawn in the document
  long document_characters_ = 0;   // drawn in the document
  DrawingFormatter drawings_;
  int text_box_depth_ = 0;  // building a text box's text (one in it is drawn as its frame)
  size_t ended_sections_ = 0;
  int nesting_ = 0;
};

std::unique_ptr<pugi::xml_document> Builder::LoadRelated(const std::map<std::string, Relationship>& relationships,
                                                         std::string_view type, bool required) {
  std::optional<std::string> name = FindRelated(relationships, type);
  if (!name) return nullptr;
  std::optional<std::string> bytes = document_.PartBytes(*name);
  if (!bytes) return nullptr;
  try {
    return std::make_unique<pugi::xml_document>(wml::ParseXml(*bytes, *name));
  } catch (const wml::XmlError&) {
    // A broken styles or numbering part costs formatting, not the text.
    if (required) throw;
    return nullptr;
  }
}

void Builder::ReadTheme(const std::map<std::string, Relationship>& relationships) {
  std::unique_ptr<pugi::xml_document> theme = LoadRelated(relationships, package::kThemeKind, false);
  if (theme) theme_ = wml::ReadThemeFonts(theme->document_element());
  made_formats_.clear();
}

void Builder::ReadSettings(const std::map<std::string, Relationship>& relationships) {
  std::unique_ptr<pugi::xml_document> settings = LoadRelated(relationships, package::kSettingsKind, false);
  wml::LayoutSettings read = wml::ReadLayoutSettings(settings ? settings->document_element() : pugi::xml_node());
  out_.even_and_odd_headers = read.even_and_odd_headers;
  gutter_at_top_ = read.gutter_at_top;
  add_paragraph_spacing_ = read.add_paragraph_spacing;
  QTextOption option = out_.text->defaultTextOption();
  option.setTabStopDistance(Px(read.default_tab_stop));
  out_.text->setDefaultTextOption(option);
}

void Builder::FitDensity(const pugi::xml_node& body) {
  // The paragraphs and characters the text will hold, counted no further than is drawn.
  long paragraphs = 0, characters = 0, in_paragraph = 0;
  double drawing_inches = 0;  // and the drawings' heights, each no taller than the largest sheet
  pugi::xml_node node = body.first_child();
  while (node && paragraphs < kMaxShownParagraphs) {
    if (node.type() == pugi::node_element) {
      if (std::optional<wml::DrawingHolder> drawing = wml::ReadDrawingHolder(*names_, node)) {
        drawing_inches += std::clamp(drawing->drawing.height, 0, 31680) / 1440.0;
        // Nothing inside a drawing (a text box's text) is laid out in the text itself.
        while (node != body && !node.next_sibling()) node = node.parent();
        if (node == body) break;
        node = node.next_sibling();
        continue;
      }
      if (wml::IsParagraph(*names_, node)) {
        ++paragraphs;
        // Room for a list label and its tab, which only the built text shows: without it
        // a long numbered document would come out too tall and be built a second time.
        characters += kLabelAllowance;
        in_paragraph = 0;
      } else if (wml::IsText(*names_, node) && characters < kMaxShownCharacters) {
        long count = 0;
        for (pugi::xml_node piece = node.first_child(); piece; piece = piece.next_sibling()) {
          // UTF-8: every byte but a continuation byte starts a character.
          for (const char* c = piece.value(); *c; ++c) count += (*c & 0xC0) != 0x80;
        }
        characters += std::clamp(kMaxParagraphCharacters - in_paragraph, 0L, count);
        in_paragraph += count;
      }
    }
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != body && !node.next_sibling()) node = node.parent();
    if (node == body) break;
    node = node.next_sibling();
  }
  double density =
      FittingDensity(ppi_, GenerousInches(paragraphs, std::min(characters, kMaxShownCharacters)) + drawing_inches);
  if (density < ppi_) {
    zoom_ *= density / ppi_;
    ppi_ = density;
    made_formats_.clear();
    out_.pixels_per_inch = ppi_;
    out_.zoom = zoom_;
  }
}

void Builder::Load() {
  out_.text = std::make_unique<QTextDocument>();
  out_.pixels_per_inch = ppi_;
  out_.zoom = zoom_;
  out_.text->setDocumentMargin(0);
  // Lines as tall as the fonts' own metrics say, not rounded to the screen's
  // pixels: otherwise every line gains a fraction and the pages drift from print.
  out_.text->setUseDesignMetrics(true);
  // Nobody undoes the built text: keeping each insertion to undo would only cost memory.
  out_.text->setUndoRedoEnabled(false);
  cursor_ = QTextCursor(out_.text.get());
  drawings_.SetText(*out_.text);

  std::map<std::string, Relationship> package_relationships = ReadRelationships(document_, "");
  main_part_ = FindRelated(package_relationships, package::kOfficeDocumentKind).value_or("word/document.xml");
  main_root_ = ReadPart(main_part_, package::ErrorReason::kMainPartMissing);
  if (fit_layout_height_) FitDensity(wml::RootBody(*names_, main_root_));

  main_relationships_ = ReadRelationships(document_, main_part_);
  ReadTheme(main_relationships_);
  ReadSettings(main_relationships_);
  if ((styles_xml_ = LoadRelated(main_relationships_, package::kStylesKind, false))) {
    pugi::xml_node styles_root = styles_xml_->document_element();
    styles_ = StyleSheet(styles_root, wml::Names::Of(styles_root));
  }
  if ((numbering_xml_ = LoadRelated(main_relationships_, package::kNumberingKind, false))) {
    pugi::xml_node numbering_root = numbering_xml_->document_element();
    numbering_ = Numbering(numbering_root, wml::Names::Of(numbering_root));
  }
  out_.text->setDefaultFont(CharFormat(styles_.DefaultRun()).font());
}

Section Builder::ReadSection(const pugi::xml_node& section) const {
  return ToSection(wml::ReadSectionLayout(*names_, section), main_relationships_, gutter_at_top_);
}

void Builder::ResolveAnchors(const pugi::xml_node& body) {
  if (drawn_.empty()) return;
  // The story positions of the drawn nodes only, found by reading the story
  // as far as the last paragraph drawn: past it nothing is looked up.
  std::unordered_map<const void*, wml::Position> positions;
  positions.reserve(drawn_.size());
  for (const DrawnNode& drawn : drawn_) positions.emplace(drawn.node, -1);
  const void* last_paragraph = last_paragraph_.internal_object();
  wml::WalkBlocks(*names_, body, [&](const wml::Unit& unit, std::u16string_view) {
    auto note = [&](const pugi::xml_node& node, wml::Position position) {
      if (auto wanted = positions.find(node.internal_object()); wanted != positions.end()) wanted->second = position;
    };
    if (unit.kind != wml::UnitKind::kParagraph) return true;
    note(unit.node, unit.start);
    for (const wml::Segment& segment : unit.segments) {
      if (segment.node != unit.node) note(segment.node, unit.start + segment.offset);
    }
    return unit.node.internal_object() != last_paragraph;
  });
  out_.anchors.reserve(drawn_.size());
  for (const DrawnNode& drawn : drawn_) {
    // A node the story does not read (nested past its reach) has no position.
    if (wml::Position position = positions[drawn.node]; position >= 0) {
      out_.anchors.emplace_back(position + drawn.past, drawn.text_position);
    }
  }
  drawn_ = {};
}

void Builder::SetFrame(const PageGeometry& page, int text_width) {
  out_.page = page;
  out_.text->setTextWidth(Px(text_width));
}

void Builder::Build() {
  main_story_ = true;
  Load();
  std::optional<EditBlock> building(std::in_place, *out_.text);
  pugi::xml_node body = wml::RootBody(*names_, main_root_);
  // Sections end in paragraphs of the body; past the paragraphs drawn, none is looked for.
  long body_paragraphs = 0;
  for (pugi::xml_node node = body.first_child(); node && body_paragraphs < kMaxShownParagraphs;
       node = node.next_sibling()) {
    if (!wml::IsParagraph(*names_, node)) continue;
    ++body_paragraphs;
    if (pugi::xml_node section = wml::ParagraphSectionProperties(*names_, node)) {
      sections_.push_back(ReadSection(section));
    }
  }
  // The body's own section properties close it: looked for from its end, not
  // through every paragraph before them.
  pugi::xml_node last_section;
  for (pugi::xml_node node = body.last_child(); node && !last_section; node = node.previous_sibling()) {
    if (wml::IsSectionProperties(*names_, node)) last_section = node;
  }
  sections_.push_back(ReadSection(last_section));
  // The text is laid out as wide as the widest section; the blocks of a
  // narrower one are indented on the right by the difference.
  PageGeometry widest = sections_.back().page;
  int widest_text = sections_.back().TextWidth();
  for (const Section& section : sections_) {
    if (section.TextWidth() > widest_text) {
      widest = section.page;
      widest_text = section.TextWidth();
    }
  }
  SetFrame(widest, widest_text);
  out_.page = sections_.back().page;

  Blocks(body);
  BoundTabStops(*out_.text);
  ResolveAnchors(body);
  // Drawn in reading order, so in story order; kept sorted for the lookup whatever happens.
  if (!std::is_sorted(out_.anchors.begin(), out_.anchors.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; })) {
    std::stable_sort(out_.anchors.begin(), out_.anchors.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }

  sections_.back().end = out_.text->characterCount();
  out_.sections = sections_;
  // The tables' frames are in place once the edit that built them ends; the
  // narrowing is another edit, laid out once.
  building.reset();
  building.emplace(*out_.text);
  double width = Px(widest_text);
  size_t index = 0;
  // The blocks of the root frame and its tables, by position (while the text
  // is still being built, the frame iterator also walks into tables' cells).
  const QTextFrame* root = out_.text->rootFrame();
  QTextTable* last_table = nullptr;
  for (QTextBlock block = out_.text->begin(); block.isValid(); block = block.next()) {
    while (index + 1 < sections_.size() && block.position() >= sections_[index].end) ++index;
    double narrower = width - Px(sections_[index].TextWidth());
    QTextFrame* frame = out_.text->frameAt(block.position());
    if (frame == root) {
      if (narrower < 0.5) continue;
      QTextBlockFormat format = block.blockFormat();
      format.setRightMargin(format.rightMargin() + narrower);
      QTextCursor(block).setBlockFormat(format);
      continue;
    }
    // A table in the text (not in another table): narrowed once, by its section's width.
    while (frame->parentFrame() != root) frame = frame->parentFrame();
    auto* table = qobject_cast<QTextTable*>(frame);
    if (table == nullptr || table == last_table) continue;
    last_table = table;
    if (narrower < 0.5) continue;
    QTextTableFormat format = table->format();
    format.setRightMargin(format.rightMargin() + narrower);
    table->setFormat(format);
  }
  KeepCellEdgeSpacing(*out_.text);
  SpacePictureLinesByTheirText(*out_.text);
  const MarginReach reach = MeasureMarginReach(*out_.text);
  MakeRoomForMarginReach(*out_.text, reach);
  out_.reach_left = reach.left;
  out_.reach_right = reach.right;
  building.reset();
  FitRowHeights(row_heights_);
}

void Builder::BuildPart(const std::string& part_name) {
  Load();
  {
    EditBlock building(*out_.text);
    pugi::xml_node root = ReadPart(part_name, package::ErrorReason::kPartMissing);
    main_relationships_ = ReadRelationships(document_, part_name);
    Blocks(root);
    BoundTabStops(*out_.text);
    KeepCellEdgeSpacing(*out_.text);
    SpacePictureLinesByTheirText(*out_.text);
  }
  FitRowHeights(row_heights_);
}

std::map<std::string, std::pair<int, int>> Builder::BuildFootnotes() {
  Load();
  std::map<std::string, std::pair<int, int>> notes;
  std::optional<std::string> part = FindRelated(main_relationships_, package::kFootnotesKind);
  if (!part) return notes;
  EditBlock building(*out_.text);
  pugi::xml_node root = ReadPart(*part, package::ErrorReason::kPartMissing);
  main_relationships_ = ReadRelationships(document_, *part);
  for (pugi::xml_node note : wml::NotesOf(*names_, root, wml::NoteKind::kFootnote)) {
    // The separators Word draws between the text and its notes are not notes.
    if (wml::IsSpecialNote(*names_, note)) continue;
    int start = container_start_ ? cursor_.position() : cursor_.position() + 1;
    Blocks(note);
    if (cursor_.position() >= start) notes.try_emplace(wml::NoteId(*names_, note).value(), start, cursor_.position());
  }
  BoundTabStops(*out_.text);
  KeepCellEdgeSpacing(*out_.text);
  SpacePictureLinesByTheirText(*out_.text);
  return notes;
}

pugi::xml_node Builder::ReadPart(const std::string& part_name, package::ErrorReason missing) {
  if (std::optional<ParsedPart> parsed = document_.Parsed(part_name); parsed && parsed->xml && parsed->names) {
    names_ = parsed->names;
    return parsed->xml->document_element();
  }
  std::optional<std::string> bytes = document_.PartBytes(part_name);
  if (!bytes) throw wml::XmlError(missing, {}, part_name);
  part_xml_ = std::make_unique<pugi::xml_document>(wml::ParseXml(*bytes, part_name));
  own_names_ = wml::Names::Of(*part_xml_, *bytes);
  names_ = &own_names_;
  return part_xml_->document_element();
}

std::optional<QString> Builder::PageValue(std::string_view code) const {
  if (values_ == nullptr) return std::nullopt;
  std::optional<PageField> field = wml::PageFieldOf(code);
  if (!field) return std::nullopt;
  return *field == PageField::kPage    ? values_->page
         : *field == PageField::kPages ? values_->pages
                                       : values_->section_pages;
}

std::optional<PageFieldResult> Builder::BodyPageField(std::string_view code) const {
  std::optional<PageField> field = wml::PageFieldOf(code);
  if (values_ != nullptr || !field || Hidden()) return std::nullopt;
  return PageFieldResult{cursor_.position(), cursor_.position(), *field};
}

void Builder::ScaleLinesToFont(QTextBlockFormat& block, const wml::RunFormat& run) {
  // Lines spaced as multiples of a single line (not exactly or at least so
  // high) are as tall as the paragraph's font says, where Qt would make them taller or lower.
  if (block.lineHeightType() != QTextBlockFormat::SingleHeight &&
      block.lineHeightType() != QTextBlockFormat::ProportionalHeight) {
    return;
  }
  MadeFormat& made = Made(run);
  if (!made.line_scale) {
    const QFont font = made.format.font();
    QString key = font.key();
    auto known = line_scales_.find(key);
    if (known == line_scales_.end()) known = line_scales_.emplace(key, LineHeightScale(font)).first;
    made.line_scale = known->second;
  }
  double scale = *made.line_scale;
  if (std::abs(scale - 1) < 0.02) return;
  double percent = block.lineHeightType() == QTextBlockFormat::ProportionalHeight ? block.lineHeight() : 100;
  block.setLineHeight(percent * scale, QTextBlockFormat::ProportionalHeight);
}

void Builder::Blocks(const pugi::xml_node& container) {
  Nesting nesting(nesting_);
  if (nesting_ > kMaxNesting) return;
  BlockRange(container.first_child(), pugi::xml_node());
}

pugi::xml_node Builder::Frame(const pugi::xml_node& p) {
  // A frame's paragraphs inside a text box stay in its text.
  if (text_box_depth_ > 0) return p;
  std::optional<wml::TextFrame> frame = wml::ReadTextFrame(*names_, wml::ParagraphProperties(*names_, p));
  if (!frame || !wml::PlacedOnPage(*frame)) return p;
  pugi::xml_node end = p.next_sibling();
  while (end && wml::ClassifyBlock(*names_, end) == wml::BlockKind::kParagraph) {
    std::optional<wml::TextFrame> next = wml::ReadTextFrame(*names_, wml::ParagraphProperties(*names_, end));
    if (!next || next->key != frame->key) break;
    end = end.next_sibling();
  }
  DrawingFormatter::Column column{out_.text->textWidth(), 0, out_.text->textWidth()};
  if (!sections_.empty()) {
    const Section& section = sections_[std::min(ended_sections_, sections_.size() - 1)];
    column = {Px(section.TextWidth()), Px(section.page.left), Px(section.page.width)};
  }
  drawings_.PlaceFrame(
      cursor_, *frame, column, [&](QTextDocument& box) { TextBoxBlocks(p, end, box); },
      main_story_ ? out_.placed_drawings : DrawingObjects::Of(*out_.text).Placed());
  return end;
}

void Builder::BlockRange(const pugi::xml_node& first, const pugi::xml_node& end) {
  for (pugi::xml_node node = first; node && node != end; node = node.next_sibling()) {
    if (paragraphs_ >= kMaxShownParagraphs) break;
    switch (wml::ClassifyBlock(*names_, node)) {
      case wml::BlockKind::kParagraph: {
        if (pugi::xml_node after = Frame(node); after != node) {
          // Its paragraphs were put into the frame: go on with the block after them.
          if (!after) return;
          node = after.previous_sibling();
          break;
        }
        ++paragraphs_;
        Paragraph(node);
        break;
      }
      case wml::BlockKind::kTable: Table(node); break;
      case wml::BlockKind::kContentControl: Blocks(wml::ContentControlContent(*names_, node)); break;
      case wml::BlockKind::kWrapper: Blocks(node); break;
      case wml::BlockKind::kAlternateContent:
        // Shown, but not part of the story's positions.
        ++alternate_;
        Blocks(wml::AlternateChoice(*names_, node));
        --alternate_;
        break;
      case wml::BlockKind::kOther: break;
    }
  }
}

void Builder::StartBlock(const QTextBlockFormat& block, const QTextCharFormat& chars) {
  if (container_start_) {
    cursor_.setBlockFormat(block);
    // Merged, not set: in a table cell's first block this character format
    // is the cell's own, with its spans, padding and shading.
    cursor_.mergeBlockCharFormat(chars);
    container_start_ = false;
  } else {
    cursor_.insertBlock(block, chars);
  }
  first_block_ = false;
  paragraph_characters_ = 0;
}

// A page break ends its paragraph's text with a block that takes no room; the
// next block carries the break (its page-break policy), which the page layout obeys.
void Builder::PageRule() {
  previous_.valid = false;  // a new page starts with the paragraph's own spacing
  QTextBlockFormat rule;
  rule.setLineHeight(0, QTextBlockFormat::FixedHeight);
  QTextCharFormat chars;
  chars.setFontPointSize(1);
  if (!container_start_ && cursor_.block().text().isEmpty() && cursor_.block().length() == 1 &&
      cursor_.currentTable() == nullptr && !first_block_) {
    // The break is the first thing of its paragraph: that paragraph's line
    // becomes the rule instead of leaving an empty line above it. A break
    // the paragraph starts with (a new section's page) stays.
    rule.setPageBreakPolicy(cursor_.blockFormat().pageBreakPolicy());
    cursor_.setBlockFormat(rule);
    cursor_.setBlockCharFormat(chars);
    return;
  }
  StartBlock(rule, chars);
}

void Builder::PageBreakInParagraph() {
  PageRule();
  QTextBlockFormat continuation = paragraph_block_;
  continuation.setTextIndent(0);
  continuation.setTopMargin(0);
  continuation.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  StartBlock(continuation, paragraph_chars_);
  continues_after_page_break_ = true;
}

void Builder::ColumnBreakInParagraph() {
  // The page layout moves the block after the break to the next column's top.
  QTextBlockFormat continuation = paragraph_block_;
  continuation.setTextIndent(0);
  continuation.setTopMargin(0);
  continuation.setProperty(kColumnBreakProperty, true);
  StartBlock(continuation, paragraph_chars_);
  continues_after_page_break_ = true;
}

void Builder::Insert(const QString& text, const QTextCharFormat& format) {
  // A field's code is no part of the story, its result is.
  if (Hidden()) return;
  if (paragraph_characters_ >= kMaxParagraphCharacters || document_characters_ >= kMaxShownCharacters) return;
  qsizetype room = static_cast<qsizetype>(
      std::min(kMaxParagraphCharacters - paragraph_characters_, kMaxShownCharacters - document_characters_));
  paragraph_characters_ += std::min(room, text.size());
  document_characters_ += std::min(room, text.size());
  cursor_.insertText(text.size() > room ? text.left(room) : text, format);
}

void Builder::Paragraph(const pugi::xml_node& p) {
  wml::ParagraphFormat direct = wml::ReadParagraphFormat(*names_, wml::ParagraphProperties(*names_, p));
  std::string style_id = direct.style_id.value_or("");
  ResolvedParagraph resolved =
      ResolveParagraph(styles_, numbering_, table_styles_.empty() ? nullptr : &table_styles_.back(), direct);
  wml::ParagraphFormat& properties = resolved.paragraph;
  const wml::RunFormat& run = resolved.run;
  const int num_id = resolved.num_id;
  const int num_level = resolved.num_level;
  // Automatic spacing, as HTML's paragraphs have it: 14 pt (5 pt where the
  // settings ask for fixed spacing), none above a cell's first paragraph or
  // below its last, as LibreOffice lays it out.
  const int auto_space = add_paragraph_spacing_ ? 100 : 280;
  bool cell_start = !table_styles_.empty() && container_start_;
  if (properties.auto_space_before.value_or(false)) properties.space_before = cell_start ? 0 : auto_space;
  if (properties.auto_space_after.value_or(false)) properties.space_after = auto_space;
  auto_space_after_ = properties.auto_space_after.value_or(false);

  QTextBlockFormat block = BlockFormat(properties);
  if (int level = styles_.HeadingLevel(style_id); level > 0) block.setHeadingLevel(level);
  if (direct.outline_level && *direct.outline_level >= 0 && *direct.outline_level < 9) {
    block.setHeadingLevel(*direct.outline_level + 1);
  }
  wml::RunFormat mark = run;
  mark.Layer(wml::ReadRunFormat(*names_, wml::ParagraphMarkProperties(*names_, p)));
  QTextCharFormat mark_chars = CharFormat(mark);
  {
    // The lines take the height of the paragraph's first run's font (its text's, mostly).
    wml::RunFormat first = run;
    if (pugi::xml_node r = wml::FirstRun(*names_, p)) {
      first = ResolveRun(styles_, first, wml::ReadRunFormat(*names_, wml::RunProperties(*names_, r)));
    }
    ScaleLinesToFont(block, first);
  }

  const bool break_before = properties.page_break_before.value_or(false) && !first_block_;
  if (pending_page_break_ && table_styles_.empty()) {
    // A section's page: its rule block ends the section before.
    PageRule();
    block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  } else if (break_before && table_styles_.empty()) {
    // The paragraph itself carries the break: no rule block before it, which in a document
    // of a page a heading would double the blocks to build and lay out.
    previous_.valid = false;  // a new page starts with the paragraph's own spacing
    block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  }
  pending_page_break_ = false;
  bool contextual = properties.contextual_spacing.value_or(false);
  if (previous_.valid) {
    bool same_style = previous_.style == style_id;
    double previous_after = same_style && previous_.contextual ? 0 : previous_.after;
    if (previous_after != previous_.after) {
      QTextBlockFormat previous_format = previous_.block.blockFormat();
      previous_format.setBottomMargin(previous_after);
      QTextCursor(previous_.block).setBlockFormat(previous_format);
    }
    double before = same_style && contextual ? 0 : block.topMargin();
    // Between two paragraphs the larger of the first one's space after and
    // the second one's space before separates them, as HTML's paragraphs do;
    // a document that asks for fixed spacing (doNotUseHTMLParagraphAutoSpacing)
    // adds the two. Qt lets the larger of two touching margins win, so a sum goes on top.
    block.setTopMargin(add_paragraph_spacing_ ? before + previous_after : before);
  }
  paragraph_block_ = block;
  paragraph_chars_ = mark_chars;
  StartBlock(block, mark_chars);

  if (num_id != 0) {
    if (std::optional<ListLabel> label = numbering_.Next(num_id, num_level)) {
      wml::RunFormat label_run = mark;
      label_run.Layer(label->run);
      QString text = QString::fromStdU16String(label->text);
      if (label->suffix == wml::ListSuffix::kTab)
        text += u'\t';
      else if (label->suffix == wml::ListSuffix::kSpace)
        text += u' ';
      if (!text.isEmpty() && !Hidden()) {
        cursor_.insertText(text, CharFormat(label_run));
      }
    }
  }
  Anchor(p);  // the paragraph's first position is drawn after its label
  if (alternate_ == 0) last_paragraph_ = p;

  Inlines(p, run);
  previous_ = Previous{true, cursor_.block(), paragraph_block_.bottomMargin(), style_id, contextual};
  if (continues_after_page_break_ && cursor_.block().length() == 1) {
    // A page break that ends its paragraph keeps the paragraph's mark on the
    // page before: the empty rest takes no room at the next page's top, and
    // the paragraph after it starts that page with its own spacing.
    QTextBlockFormat rest = cursor_.blockFormat();
    rest.setLineHeight(0, QTextBlockFormat::FixedHeight);
    rest.setTopMargin(0);
    rest.setBottomMargin(0);
    cursor_.setBlockFormat(rest);
    QTextCharFormat tiny;
    tiny.setFontPointSize(1);
    cursor_.setBlockCharFormat(tiny);
    previous_.valid = false;
  }
  continues_after_page_break_ = false;

  if (direct.ends_section && table_styles_.empty() && nesting_ <= 1 && ended_sections_ + 1 < sections_.size()) {
    sections_[ended_sections_].end = cursor_.position() + 1;
    if (sections_[++ended_sections_].start != wml::SectionStart::kContinuous) pending_page_break_ = true;
  }
}

void Builder::Inlines(const pugi::xml_node& container, const wml::RunFormat& paragraph_run) {
  Nesting nesting(nesting_);
  if (nesting_ > kMaxNesting) return;
  int runs = 0;
  for (pugi::xml_node node = container.first_child(); node; node = node.next_sibling()) {
    if (wml::IsMath(*names_, node)) {
      Math(node, paragraph_run);
      continue;
    }
    switch (wml::ClassifyInline(*names_, node)) {
      case wml::InlineKind::kRun:
        if (++runs <= kMaxParagraphRuns) Run(node, paragraph_run);
        break;
      case wml::InlineKind::kSimpleField: {
        // fldSimple holds its result as runs; its code is an attribute.
        std::string_view code = wml::SimpleFieldCode(*names_, node);
        if (std::optional<QString> value = PageValue(code)) {
          if (!Hidden()) cursor_.insertText(*value, CharFormat(paragraph_run));
        } else if (std::optional<PageFieldResult> field = BodyPageField(code)) {
          Inlines(node, paragraph_run);
          EndPageField(*field);
        } else {
          Inlines(node, paragraph_run);
        }
        break;
      }
      case wml::InlineKind::kWrapper: Inlines(node, paragraph_run); break;
      case wml::InlineKind::kContentControl: Inlines(wml::ContentControlContent(*names_, node), paragraph_run); break;
      case wml::InlineKind::kAlternateContent:
        // Shown, but not part of the story's positions.
        ++alternate_;
        Inlines(wml::AlternateChoice(*names_, node), paragraph_run);
        --alternate_;
        break;
      case wml::InlineKind::kOther:
        // w:del and w:moveFrom are deleted revisions: neither shown nor part of
        // the text the reader reviews. Bookmarks, proofing marks and comments'
        // anchors carry no text.
        break;
    }
  }
}

void Builder::Run(const pugi::xml_node& r, const wml::RunFormat& paragraph_run) {
  wml::RunFormat properties =
      ResolveRun(styles_, paragraph_run, wml::ReadRunFormat(*names_, wml::RunProperties(*names_, r)));
  QTextCharFormat format = CharFormat(properties);
  bool vanish = properties.vanish.value_or(false);
  // A run in a symbol font: its private-use characters are drawn as the signs they stand for.
  std::optional<std::string> symbol_font;
  for (const std::optional<std::string>& font : {properties.font_ascii, properties.font_hansi}) {
    if (font && IsSymbolFont(*font)) symbol_font = font;
  }
  // Hidden text (w:vanish) keeps its positions in the story, but is not drawn.
  auto insert = [&](const QString& text) {
    if (!vanish) Insert(text, format);
  };

  for (pugi::xml_node node = r.first_child(); node; node = node.next_sibling()) {
    wml::RunChildKind kind = wml::ClassifyRunChild(*names_, node);
    if (kind == wml::RunChildKind::kProperties) continue;
    Anchor(node);
    switch (kind) {
      case wml::RunChildKind::kText: {
        QString text = ElementText(node);
        if (properties.rtl.value_or(false) ||
            HasComplexScript(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()))) {
          if (!vanish) Insert(text, CharFormat(properties.ComplexScript()));
          break;
        }
        if (symbol_font && std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0xF020; })) {
          std::u16string characters = text.toStdU16String();
          if (ReplaceSymbolFontCharacters(*symbol_font, characters)) {
            if (!vanish) Insert(QString::fromStdU16String(characters), TextFontFormat(format));
            break;
          }
        }
        insert(text);
        break;
      }
      case wml::RunChildKind::kTab: insert(QStringLiteral("\t")); break;
      case wml::RunChildKind::kBreak: {
        wml::BreakType type = wml::BreakTypeOf(*names_, node);
        // In a section of one column a column break starts the next page, as
        // Word and LibreOffice lay it out.
        bool one_column =
            main_story_ && ended_sections_ < sections_.size() && sections_[ended_sections_].columns.empty();
        bool column = type == wml::BreakType::kColumn;
        if ((type == wml::BreakType::kPage || (column && one_column)) && table_styles_.empty() && !Hidden() &&
            !vanish) {
          PageBreakInParagraph();
          Anchor(node, 1);  // the text after the break starts the next page
        } else if (column && main_story_ && table_styles_.empty() && !Hidden() && !vanish) {
          ColumnBreakInParagraph();
          Anchor(node, 1);  // the text after the break starts the next column
        } else {
          insert(QString(QChar::LineSeparator));
        }
        break;
      }
      case wml::RunChildKind::kCarriageReturn: insert(QString(QChar::LineSeparator)); break;
      case wml::RunChildKind::kNoBreakHyphen: insert(QString(QChar(0x2011))); break;
      case wml::RunChildKind::kSoftHyphen: insert(QString(QChar(0x00AD))); break;
      case wml::RunChildKind::kSymbol: Symbol(wml::ReadSymbol(*names_, node), format, vanish); break;
      case wml::RunChildKind::kFieldChar: {
        wml::FieldChar type = wml::FieldCharType(*names_, node);
        if (type == wml::FieldChar::kBegin) {
          fields_.push_back(Field{});
        } else if (type != wml::FieldChar::kNone && !fields_.empty() && fields_.back().in_code) {
          fields_.back().in_code = false;
          if (std::optional<QString> value = PageValue(fields_.back().code)) {
            if (!Hidden()) cursor_.insertText(*value, format);
            fields_.back().replaced = true;
          } else {
            fields_.back().result = BodyPageField(fields_.back().code);
          }
        }
        if (type == wml::FieldChar::kEnd && !fields_.empty()) {
          if (fields_.back().result) EndPageField(*fields_.back().result);
          fields_.pop_back();
        }
        break;
      }
      case wml::RunChildKind::kFieldCode:
        if (!fields_.empty() && fields_.back().in_code && fields_.back().code.size() < 1024) {
          fields_.back().code += node.text().get();
        }
        break;
      case wml::RunChildKind::kDrawing:
        // A floating drawing has no position in the story, but is still drawn where it is anchored.
        if (!Hidden() && !vanish) Drawing(node, format);
        break;
      case wml::RunChildKind::kNoteReference: {
        QTextCharFormat reference = format;
        reference.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        if (main_story_ && !Hidden() && wml::IsNoteReference(*names_, node, wml::NoteKind::kFootnote))
          out_.footnotes.emplace_back(cursor_.position(), wml::NoteReferenceId(*names_, node));
        Insert(QUtf8(wml::NoteReferenceId(*names_, node)), reference);
        break;
      }
      case wml::RunChildKind::kProperties:
      case wml::RunChildKind::kOther:
        // w:delText and w:lastRenderedPageBreak are neither shown nor positions of the story.
        break;
    }
  }
}

void Builder::Symbol(const wml::Symbol& sym, const QTextCharFormat& format, bool vanish) {
  if (!sym.code) return;
  char16_t code = *sym.code;
  QTextCharFormat symbol = format;
  if (std::optional<char16_t> unicode = SymbolFontCharacter(sym.font, code)) {
    code = *unicode;
    symbol = TextFontFormat(format);
  } else {
    if (code >= 0xF000 && code <= 0xF0FF) code -= 0xF000;  // symbol fonts' private-use alias
    if (!sym.font.empty()) symbol.setFontFamilies({QUtf8(sym.font)});
  }
  if (code > 0 && !vanish) Insert(QString(QChar(code)), symbol);
}

void Builder::Drawing(const pugi::xml_node& holder, const QTextCharFormat& format) {
  std::optional<wml::DrawingHolder> drawing = wml::ReadDrawingHolder(*names_, holder);
  if (!drawing) return;
  DrawingFormatter::Column column{out_.text->textWidth(), 0, out_.text->textWidth()};
  if (!sections_.empty()) {
    const Section& section = sections_[std::min(ended_sections_, sections_.size() - 1)];
    column = {Px(section.TextWidth()), Px(section.page.left), Px(section.page.width)};
  }
  DrawingFormatter::TextBoxBuilder box;
  if (text_box_depth_ == 0)
    box = [this](const pugi::xml_node& content, QTextDocument& into) { TextBox(content, into); };
  // The main story's and a header's or footer's drawings without wrapping are placed on the
  // page; one in a text box is not drawn.
  std::vector<PlacedDrawing> in_text_box;
  drawings_.Insert(cursor_, *drawing, format, column, box,
                   text_box_depth_ > 0 ? in_text_box
                   : main_story_       ? out_.placed_drawings
                                       : DrawingObjects::Of(*out_.text).Placed());
}

void Builder::TextBox(const pugi::xml_node& content, QTextDocument& box) {
  Nesting nesting(nesting_);
  if (nesting_ > kMaxNesting) return;
  TextBoxBlocks(content.first_child(), pugi::xml_node(), box);
}

void Builder::TextBoxBlocks(const pugi::xml_node& first, const pugi::xml_node& end, QTextDocument& box) {
  box.setDocumentMargin(0);
  box.setUseDesignMetrics(true);
  box.setUndoRedoEnabled(false);
  box.setDefaultFont(out_.text->defaultFont());
  box.setDefaultTextOption(out_.text->defaultTextOption());
  // A story of its own: the state of the paragraph the box stands in waits meanwhile.
  ++text_box_depth_;
  QTextCursor cursor(&box);
  std::swap(cursor_, cursor);
  std::vector<Field> fields = std::exchange(fields_, {});
  std::vector<std::string> table_styles = std::exchange(table_styles_, {});
  std::vector<RowHeight> row_heights = std::exchange(row_heights_, {});
  Previous previous = std::exchange(previous_, Previous{});
  QTextBlockFormat paragraph_block = paragraph_block_;
  QTextCharFormat paragraph_chars = paragraph_chars_;
  pugi::xml_node last_paragraph = last_paragraph_;
  const bool main_story = std::exchange(main_story_, false);
  const bool container_start = std::exchange(container_start_, true);
  const bool first_block = std::exchange(first_block_, true);
  const bool pending_page_break = std::exchange(pending_page_break_, false);
  const bool continues = std::exchange(continues_after_page_break_, false);
  const bool auto_space_after = std::exchange(auto_space_after_, false);
  const long paragraph_characters = paragraph_characters_;
  {
    EditBlock building(box);
    BlockRange(first, end);
  }
  BoundTabStops(box);
  FitRowHeights(row_heights_);
  std::swap(cursor_, cursor);
  fields_ = std::move(fields);
  table_styles_ = std::move(table_styles);
  row_heights_ = std::move(row_heights);
  previous_ = previous;
  paragraph_block_ = paragraph_block;
  paragraph_chars_ = paragraph_chars;
  last_paragraph_ = last_paragraph;
  main_story_ = main_story;
  container_start_ = container_start;
  first_block_ = first_block;
  pending_page_break_ = pending_page_break;
  continues_after_page_break_ = continues;
  auto_space_after_ = auto_space_after;
  paragraph_characters_ = paragraph_characters;
  --text_box_depth_;
}

void Builder::Math(const pugi::xml_node& math, const wml::RunFormat& paragraph_run) {
  if (Hidden()) return;
  // Plainly, not typeset: the runs' text in order, in Cambria Math unless a run names its
  // font; a display is a centred paragraph of its own.
  if (wml::IsMathParagraph(*names_, math)) {
    if (cursor_.position() > cursor_.block().position())
      Insert(QString(QChar::LineSeparator), CharFormat(paragraph_run));
    QTextBlockFormat centred = cursor_.blockFormat();
    centred.setAlignment(Qt::AlignHCenter);
    cursor_.setBlockFormat(centred);
  }
  wml::RunFormat math_font;
  math_font.font_ascii = math_font.font_hansi = "Cambria Math";
  wml::RunFormat in_math = paragraph_run;
  in_math.Layer(math_font);
  for (const wml::MathRun& run : wml::ReadMathRuns(*names_, math, kMaxParagraphRuns)) {
    wml::RunFormat properties = ResolveRun(styles_, in_math, wml::ReadRunFormat(*names_, run.properties));
    if (properties.vanish.value_or(false)) continue;
    QTextCharFormat format = CharFormat(properties);
    if (run.new_line) Insert(QString(QChar::LineSeparator), format);
    Insert(QString::fromStdU16String(run.text), format);
  }
}

void Builder::Table(const pugi::xml_node& tbl) {
  const wml::Table read = wml::ReadTable(*names_, tbl, kMaxNesting);
  if (table_styles_.size() >= kMaxTableDepth) {
    // Too deep to lay out as a table: its cells' paragraphs follow one another,
    // (their story positions stay as the story counts them).
    for (const wml::TableRow& row : read.rows) {
      for (const wml::TableCell& cell : row.cells) Blocks(cell.node);
    }
    return;
  }
  std::string style_id = read.style_id.empty() ? styles_.DefaultTableStyle() : read.style_id;
  wml::TableLook look = read.own.Over(styles_.TableStyleLook(style_id));
  const std::vector<int>& grid = read.grid;
  const TableGrid placed = PlaceCells(read, wml::kMaxTableColumns);
  const std::vector<std::vector<GridCell>>& rows = placed.rows;
  const int columns = placed.columns;
  if (rows.empty() || columns == 0) return;

  QTextTableFormat format;
  format.setBorderCollapse(true);
  format.setCellSpacing(0);
  format.setCellPadding(0);
  // Borders are drawn cell by cell, each edge as the cell or the table states it.
  format.setBorder(0);
  if (look.alignment == wml::Alignment::kCenter)
    format.setAlignment(Qt::AlignHCenter);
  else if (look.alignment == wml::Alignment::kRight)
    format.setAlignment(Qt::AlignRight);
  if (read.indent && read.indent->type == wml::WidthType::kTwips) format.setLeftMargin(Px(read.indent->value));
  QList<QTextLength> widths;
  for (int c = 0; c < columns; ++c) {
    int twips = c < static_cast<int>(grid.size()) ? grid[c] : 0;
    widths.append(twips > 0 ? QTextLength(QTextLength::FixedLength, Px(twips)) : QTextLength());
  }
  format.setColumnWidthConstraints(widths);

  if (container_start_ && first_block_) {
    // Qt keeps an empty block in front of a leading table; make it take no room.
    QTextBlockFormat none;
    none.setLineHeight(0, QTextBlockFormat::FixedHeight);
    cursor_.setBlockFormat(none);
    QTextCharFormat tiny;
    tiny.setFontPointSize(1);
    cursor_.setBlockCharFormat(tiny);
  }
  first_block_ = false;
  // The leading rows marked as header rows are repeated at the top of each
  // page the table goes on to (the page layout draws them).
  size_t header_rows = 0;
  while (header_rows < read.rows.size() && read.rows[header_rows].header) ++header_rows;
  if (header_rows > 0 && header_rows < rows.size())
    format.setProperty(kRepeatedRowsProperty, static_cast<int>(header_rows));
  // A row may break across pages unless it says it can't.
  QList<QVariant> unsplit_rows;
  for (size_t r = 0; r < read.rows.size(); ++r) {
    if (read.rows[r].cant_split) unsplit_rows.append(static_cast<int>(r));
  }
  if (!unsplit_rows.isEmpty()) format.setProperty(kUnsplitRowsProperty, unsplit_rows);
  QTextTable* table = cursor_.insertTable(static_cast<int>(rows.size()), columns, format);
  // A row's height: at least that (no rule stated, "atLeast", "exact"), or as its text makes it ("auto").
  // A float of no width at the top of one of its cells aligned to the top holds the row open, with no
  // further layout; a row whose cells are all aligned otherwise is lengthened once the text is laid out.
  std::vector<double> least_height(rows.size(), 0);
  std::vector<int> strut_column(rows.size(), -1);
  for (size_t r = 0; r < read.rows.size(); ++r) {
    const wml::TableRow& row = read.rows[r];
    if (row.height <= 0 || row.height_rule == wml::HeightRule::kAuto) continue;
    least_height[r] = Px(row.height);
    for (const GridCell& cell : rows[r]) {
      if (!cell.Drawn(columns) || cell.row_span != 1) continue;
      if (cell.read->alignment != wml::CellAlignment::kTop) continue;
      strut_column[r] = cell.column;
      break;
    }
    bool exact = row.height_rule == wml::HeightRule::kExact;
    if (strut_column[r] < 0 || exact) row_heights_.push_back({table, static_cast<int>(r), least_height[r], exact});
  }
  // Each cell's edges: its own, else the table's outer or inside lines; without cell spacing
  // the edges two cells share collapse into the one the format draws.
  std::vector<std::vector<wml::Borders>> edges(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    for (const GridCell& cell : rows[r]) {
      wml::CellPlace place{r == 0, r + cell.row_span >= rows.size(), cell.column == 0,
                           cell.column + cell.span >= columns};
      edges[r].push_back(wml::CellEdges(look.borders, cell.read->borders, place));
    }
  }
  if (read.cell_spacing == 0) SettleFacingBorders(placed, edges);
  // Cell formats first: QTextTableCell::setFormat drops the spans of a merged cell.
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t i = 0; i < rows[r].size(); ++i) {
      const GridCell& cell = rows[r][i];
      if (!cell.Drawn(columns)) continue;
      QTextTableCell qt_cell = table->cellAt(static_cast<int>(r), cell.column);
      QTextTableCellFormat cell_format = qt_cell.format().toTableCellFormat();
      wml::CellMargins margins = cell.read->margins.Over(look.cell_margins);
      cell_format.setLeftPadding(Px(margins.left));
      cell_format.setRightPadding(Px(margins.right));
      cell_format.setTopPadding(Px(margins.top));
      cell_format.setBottomPadding(Px(margins.bottom));
      if (auto fill = ToColor(cell.read->fill)) cell_format.setBackground(*fill);
      if (cell.read->alignment == wml::CellAlignment::kCenter)
        cell_format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
      else if (cell.read->alignment == wml::CellAlignment::kBottom)
        cell_format.setVerticalAlignment(QTextCharFormat::AlignBottom);
      SetCellBorders(cell_format, edges[r][i], ppi_);
      qt_cell.setFormat(cell_format);
    }
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    for (const GridCell& cell : rows[r]) {
      if (!cell.Drawn(columns)) continue;
      int span = std::min(cell.span, columns - cell.column);
      if (span > 1 || cell.row_span > 1) table->mergeCells(static_cast<int>(r), cell.column, cell.row_span, span);
    }
  }

  table_styles_.push_back(style_id);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (const GridCell& cell : rows[r]) {
      if (!cell.Drawn(columns)) continue;
      cursor_ = table->cellAt(static_cast<int>(r), cell.column).firstCursorPosition();
      container_start_ = true;
      previous_.valid = false;
      auto_space_after_ = false;
      int strut = -1;
      if (strut_column[r] == cell.column) {
        strut = cursor_.position();
        cursor_.insertImage(drawings_.StrutFormat(), QTextFrameFormat::FloatLeft);
      }
      Blocks(cell.read->node);
      if (strut >= 0) {
        // As tall as the row less the cell's margins and the space above its first line.
        QTextTableCellFormat margins = table->cellAt(static_cast<int>(r), cell.column).format().toTableCellFormat();
        QTextCursor at(out_.text.get());
        at.setPosition(strut);
        double above = margins.topPadding() + margins.bottomPadding() + at.block().blockFormat().topMargin();
        at.setPosition(strut + 1, QTextCursor::KeepAnchor);
        QTextImageFormat size;
        size.setHeight(std::max(0.0, least_height[r] - above));
        at.mergeCharFormat(size);
      }
      if (auto_space_after_ && previous_.valid) {
        QTextBlockFormat last = previous_.block.blockFormat();
        last.setBottomMargin(0);
        QTextCursor(previous_.block).setBlockFormat(last);
      }
    }
  }
  table_styles_.pop_back();
  cursor_.setPosition(table->lastPosition() + 1);
  container_start_ = true;
  previous_.valid = false;
}

}  // namespace

int RenderedDocument::TextPosition(long story_position, const QTextDocument& text) const {
  int last = std::max(0, text.characterCount() - 1);
  auto after =
      std::upper_bound(anchors.begin(), anchors.end(), story_position,
                       [](long position, const std::pair<long, int>& start) { return position < start.first; });
  if (after == anchors.begin()) return 0;
  const auto& [story, position] = *std::prev(after);
  QTextBlock block = text.findBlock(position);
  int within = static_cast<int>(std::min<long>(story_position - story, std::max(0, block.length() - 1)));
  return std::min(last, position + within);
}

std::unique_ptr<QTextDocument> RenderHeaderFooter(const ViewedDocument& document, const std::string& part_name,
                                                  const RenderedDocument& body, const PageFieldValues& values) {
  RenderedDocument rendered;
  try {
    Builder(document, body.pixels_per_inch / body.zoom, body.zoom, rendered, &values).BuildPart(part_name);
  } catch (const wml::XmlError&) {
    return nullptr;
  }
  return std::move(rendered.text);
}

RenderedFootnotes RenderFootnotes(const ViewedDocument& document, const RenderedDocument& body) {
  RenderedDocument rendered;
  RenderedFootnotes out;
  try {
    out.notes = Builder(document, body.pixels_per_inch / body.zoom, body.zoom, rendered).BuildFootnotes();
  } catch (const wml::XmlError&) {
    return {};
  }
  if (out.notes.empty()) return {};
  out.text = std::move(rendered.text);
  return out;
}

namespace {

// The blocks of `text` that may take a line: all but the empty ones of no height (PageRule).
long LinedBlocks(const QTextDocument& text) {
  long lined = 0;
  for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
    const QTextBlockFormat format = block.blockFormat();
    const bool rule = block.length() == 1 && format.lineHeightType() == QTextBlockFormat::FixedHeight &&
                      format.lineHeight() == 0 && format.topMargin() == 0 && format.bottomMargin() == 0;
    if (!rule) ++lined;
  }
  return lined;
}

constexpr const char16_t* kPlainNotice =
    u"Документ показан без оформления: его оформление не удалось разложить по страницам.";

// A notice and, `with_words`, the document's words alone, a paragraph to each
// w:p, for a document whose formatting could not be laid out: the student
// still reads the note and can save it. No more is kept than the formatted view draws.
RenderedDocument PlainRendering(const ViewedDocument& document, double pixels_per_inch, double zoom,
                                const std::u16string& notice, bool with_words) {
  RenderedDocument rendered;
  rendered.pixels_per_inch = pixels_per_inch * zoom;
  rendered.zoom = zoom;
  rendered.problem = notice;
  rendered.text = std::make_unique<QTextDocument>();
  rendered.text->setDocumentMargin(0);
  rendered.text->setTextWidth(rendered.PagePixels(rendered.page.width - rendered.page.left - rendered.page.right));
  QTextCursor cursor(rendered.text.get());
  QTextCharFormat remark;
  remark.setForeground(QColor(Qt::darkGray));
  remark.setFontItalic(true);
  remark.setFontPointSize(12 * zoom);
  cursor.insertText(QString::fromStdU16String(notice), remark);
  QTextCharFormat plain;
  plain.setFontPointSize(12 * zoom);
  try {
    if (!with_words) throw std::runtime_error("the parts themselves are refused");
    std::map<std::string, Relationship> relationships = ReadRelationships(document, "");
    std::string main = FindRelated(relationships, package::kOfficeDocumentKind).value_or("word/document.xml");
    std::optional<ParsedPart> parsed = document.Parsed(main);
    pugi::xml_document own;
    wml::Names own_names;
    if (!parsed || !parsed->xml || !parsed->names) {
      std::optional<std::string> bytes = document.PartBytes(main);
      if (!bytes) throw std::runtime_error("no main part");
      own = wml::ParseXml(*bytes, main);
      own_names = wml::Names::Of(own, *bytes);
      parsed = ParsedPart{&own, &own_names};
    }
    long paragraphs = 0;
    const wml::Names& names = *parsed->names;
    wml::WalkBlocks(names, wml::RootBody(names, parsed->xml->document_element()),
                    [&](const wml::Unit& unit, std::u16string_view text) {
                      if (unit.start > kMaxShownCharacters || paragraphs >= kMaxShownParagraphs) return false;
                      if (unit.kind != wml::UnitKind::kParagraph) return true;
                      ++paragraphs;
                      QString paragraph;
                      for (char16_t c : text.substr(0, text.size() - 1)) {
                        // Tabs stay; breaks and the marks of pictures and notes are no words.
                        if (c == u'\t' || c >= 0x20) paragraph += QChar(c);
                      }
                      cursor.insertBlock();
                      cursor.insertText(paragraph, plain);
                      return true;
                    });
  } catch (const std::exception&) {
    // Even the words could not be read: the notice stays alone.
  }
  Section section;
  section.end = rendered.text->characterCount();
  rendered.sections.push_back(section);
  return rendered;
}

}  // namespace

RenderedDocument RenderForPages(const ViewedDocument& document, double screen_pixels_per_inch,
                                double preferred_pixels_per_inch) {
  RenderedDocument rendered =
      RenderDocument(document, screen_pixels_per_inch, preferred_pixels_per_inch / screen_pixels_per_inch, true);
  // The count before building missed what the text itself adds (list labels):
  // built once more, lower, if that makes it too tall. The blocks that end a page
  // at a break take no room and are no lines, and the blocks' separators are no
  // characters: counted, a document of a page a heading would be built twice.
  double density = FittingDensity(
      rendered.pixels_per_inch,
      GenerousInches(LinedBlocks(*rendered.text), rendered.text->characterCount() - rendered.text->blockCount()));
  if (density >= rendered.pixels_per_inch) return rendered;
  return RenderDocument(document, screen_pixels_per_inch, density / screen_pixels_per_inch);
}

RenderedDocument RenderPlainText(const ViewedDocument& document, double pixels_per_inch, double zoom) {
  return PlainRendering(document, pixels_per_inch, zoom, kPlainNotice, true);
}

RenderedDocument RenderDocument(const ViewedDocument& document, double pixels_per_inch, double zoom,
                                bool fit_layout_height) {
  RenderedDocument rendered;
  try {
    Builder builder(document, pixels_per_inch, zoom, rendered);
    if (fit_layout_height) builder.FitLayoutHeight();
    builder.Build();
  } catch (const wml::XmlError& error) {
    rendered = PlainRendering(document, pixels_per_inch, zoom,
                              u"Не удаётся показать документ: " + rt::FromUtf8(error.what()), false);
  } catch (const std::exception&) {
    // Out of memory or any other failure on the way: the words, unformatted.
    rendered = RenderPlainText(document, pixels_per_inch, zoom);
  }
  return rendered;
}

}  // namespace word::view
