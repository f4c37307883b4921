#pragma once
// The styles part (styles.xml) read once: the document defaults, each style with its type,
// names, basedOn and linked style, outline level and list, and its raw properties. The
// window resolves run and paragraph properties over these chains; the contents update takes
// its headings' levels and lists from them.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

// basedOn chains longer than this are taken as a loop: the format allows no such document,
// and a damaged one must neither hang nor slow every paragraph.
inline constexpr int kLongestStyleChain = 32;

enum class StyleType { kParagraph, kCharacter, kTable, kNumbering };

// A w:numPr as far as it goes: either part may be missing and come from elsewhere.
struct ListChoice {
  std::optional<int> num_id;
  std::optional<int> level;
};

// What a w:numPr says (an empty node says nothing).
ListChoice ReadListChoice(const Names& names, const pugi::xml_node& num_pr);

struct StyleDefinition {
  std::string id;
  StyleType type = StyleType::kParagraph;  // a style without w:type is a paragraph style
  std::string name;                        // w:name as written ("heading 1")
  std::string based_on;
  std::string link;  // w:link: the paragraph style's character twin, or the other way round
  bool is_default = false;
  std::optional<int> outline_level;  // w:pPr/w:outlineLvl as written, 0 the first level
  ListChoice list;                   // w:pPr/w:numPr
  pugi::xml_node paragraph_properties;
  pugi::xml_node run_properties;
  pugi::xml_node table_properties;
};

class StylesPart {
 public:
  StylesPart() = default;
  // `styles` is the part's w:styles element (may be empty); the nodes kept belong to its
  // document, which must outlive this reader.
  StylesPart(const pugi::xml_node& styles, const Names& names);

  // The style of that id; the first definition wins, as Word keeps it.
  const StyleDefinition* Find(std::string_view id) const;
  // The style of that id when it has that type.
  const StyleDefinition* Find(std::string_view id, StyleType type) const;
  // The id of the type's default style ("" when there is none).
  const std::string& DefaultStyle(StyleType type) const;
  // The style and those it is based on, nearest first: stops at an unknown style, at a style
  // of another type (whose basedOn the format ignores), at a loop, or after
  // kLongestStyleChain steps.
  std::vector<const StyleDefinition*> Chain(std::string_view id) const;

  // The level, 1 to 9, a paragraph style gives its paragraphs, 0 for body text: a built-in
  // "heading N" (or, without a name, the id "headingN") is level N whatever its definition
  // says; otherwise the first w:outlineLvl on the way through the styles it is based on.
  int OutlineLevel(std::string_view id) const;
  // The list and level the style gives its paragraphs: each from the nearest style on the
  // way through those it is based on that states it, as properties are inherited one by one.
  ListChoice Numbering(std::string_view id) const;

  // w:docDefaults' run and paragraph properties (empty nodes when absent).
  pugi::xml_node DefaultRunProperties() const { return default_run_; }
  pugi::xml_node DefaultParagraphProperties() const { return default_paragraph_; }
  // Every style by id.
  const std::map<std::string, StyleDefinition, std::less<>>& Styles() const { return styles_; }
  const Names& names() const { return names_; }

  // Takes in a w:style appended to the part after it was read, with the part's names as they
  // are now (the append may have declared a prefix).
  void Add(const pugi::xml_node& style, const Names& names);

 private:
  void Read(const pugi::xml_node& style);

  Names names_;
  std::map<std::string, StyleDefinition, std::less<>> styles_;
  std::map<StyleType, std::string> defaults_;
  pugi::xml_node default_run_, default_paragraph_;
};

}  // namespace word::wml
