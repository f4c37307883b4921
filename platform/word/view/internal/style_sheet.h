#pragma once
// The styles part resolved for display: each style's properties with its
// basedOn chain and the document defaults folded in, over the one reader of
// the part in `wml`.
#include <map>
#include <string>

#include <pugixml.hpp>

#include "platform/word/wml/paragraph_properties.h"
#include "platform/word/wml/run_properties.h"
#include "platform/word/wml/styles.h"
#include "platform/word/wml/tables.h"

namespace word::view {

class StyleSheet {
 public:
  StyleSheet() = default;
  // `styles` may be empty (no styles part): then only Word's own defaults apply.
  StyleSheet(const pugi::xml_node& styles, const wml::Names& ns);

  // The paragraph style's chain from its root down, without the document
  // defaults (the default paragraph style when `style_id` is empty or unknown).
  wml::ParagraphFormat ParagraphStyle(const std::string& style_id) const;
  wml::RunFormat ParagraphStyleRun(const std::string& style_id) const;
  // A character style's own chain, without the document defaults.
  wml::RunFormat CharacterStyle(const std::string& style_id) const;
  // The table style's run and paragraph properties, layered between the
  // document defaults and the paragraph style for paragraphs in the table.
  wml::RunFormat TableStyleRun(const std::string& style_id) const;
  wml::ParagraphFormat TableStyleParagraph(const std::string& style_id) const;
  wml::TableLook TableStyleLook(const std::string& style_id) const;
  const std::string& DefaultTableStyle() const { return default_table_; }

  const wml::RunFormat& DefaultRun() const { return default_run_; }
  const wml::ParagraphFormat& DefaultParagraph() const { return default_paragraph_; }
  // The heading level (1-9) of a paragraph style, 0 for body text, by the rule the
  // contents update follows too (wml::StylesPart::OutlineLevel).
  int HeadingLevel(const std::string& style_id) const;

 private:
  // A style's own properties, read into the view's.
  struct Style {
    wml::ParagraphFormat paragraph;
    wml::RunFormat run;
    wml::TableProperties table;
  };
  // The chain from `style_id` up to its root, nearest first (wml::StylesPart::Chain).
  std::vector<const Style*> Chain(const std::string& style_id) const;

  wml::StylesPart part_;
  std::map<std::string, Style, std::less<>> styles_;
  wml::RunFormat default_run_;
  wml::ParagraphFormat default_paragraph_;
  std::string default_paragraph_style_;
  std::string default_table_;
};

}  // namespace word::view
