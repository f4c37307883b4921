#include "platform/word/view/internal/format_order.h"

namespace word::view {

ResolvedParagraph ResolveParagraph(const StyleSheet& styles, const Numbering& numbering, const std::string* table_style,
                                   const wml::ParagraphFormat& direct) {
  ResolvedParagraph resolved;
  const std::string style_id = direct.style_id.value_or("");
  resolved.paragraph = styles.DefaultParagraph();
  resolved.run = styles.DefaultRun();
  if (table_style != nullptr) {
    resolved.paragraph.Layer(styles.TableStyleParagraph(*table_style));
    resolved.run.Layer(styles.TableStyleRun(*table_style));
  }
  resolved.paragraph.Layer(styles.ParagraphStyle(style_id));
  resolved.run.Layer(styles.ParagraphStyleRun(style_id));
  resolved.num_id = direct.num_id.value_or(resolved.paragraph.num_id.value_or(0));
  resolved.num_level = direct.num_level.value_or(resolved.paragraph.num_level.value_or(0));
  if (resolved.num_id != 0) resolved.paragraph.Layer(numbering.LevelParagraph(resolved.num_id, resolved.num_level));
  resolved.paragraph.Layer(direct);
  return resolved;
}

wml::RunFormat ResolveRun(const StyleSheet& styles, wml::RunFormat paragraph_run, const wml::RunFormat& direct) {
  if (direct.style_id) paragraph_run.Layer(styles.CharacterStyle(*direct.style_id));
  paragraph_run.Layer(direct);
  return paragraph_run;
}

}  // namespace word::view
