#pragma once
// Paragraph and run properties resolved in the format's order: the document defaults, the
// table style (in a table), the paragraph style's chain, the list level, the character
// style's chain, then the direct properties; each level overrides only what it states.
#include <string>

#include "platform/word/view/internal/numbering.h"
#include "platform/word/view/internal/style_sheet.h"
#include "platform/word/wml/paragraph_properties.h"
#include "platform/word/wml/run_properties.h"

namespace word::view {

struct ResolvedParagraph {
  wml::ParagraphFormat paragraph;
  wml::RunFormat run;  // what the paragraph's runs start from, before their own styles
  int num_id = 0;      // the list it belongs to, 0 for none
  int num_level = 0;
};

// A paragraph of `direct` properties, in a table of style `table_style` (nullptr outside
// tables). Its list and level are each taken from the nearest level that states them; the
// list level's properties lie between the styles and the direct ones.
ResolvedParagraph ResolveParagraph(const StyleSheet& styles, const Numbering& numbering, const std::string* table_style,
                                   const wml::ParagraphFormat& direct);
// A run of `direct` properties in a paragraph whose runs start from `paragraph_run`.
wml::RunFormat ResolveRun(const StyleSheet& styles, wml::RunFormat paragraph_run, const wml::RunFormat& direct);

}  // namespace word::view
