#include "platform/word/view/internal/numbering.h"

#include "platform/word/view/internal/symbol_fonts.h"

namespace word::view {

namespace {

// Bullets of a font the symbol table does not know, in the private use area: shown as the usual marks.
std::u16string PlainBullet(std::u16string text) {
  for (char16_t& c : text) {
    if (c >= 0xF000 && c <= 0xF0FF) {
      switch (c) {
        case 0xF0A7: c = u'▪'; break;
        case 0xF0D8: c = u'➢'; break;
        case 0xF0FC: c = u'✓'; break;
        case 0xF02D: c = u'–'; break;
        default: c = u'•'; break;
      }
    }
  }
  return text;
}

}  // namespace

Numbering::Numbering() : part_(std::make_unique<wml::NumberingPart>()), counter_(*part_) {}

Numbering::Numbering(const pugi::xml_node& numbering, const wml::Names& ns)
    : part_(std::make_unique<wml::NumberingPart>(numbering, ns)), counter_(*part_) {}

wml::ParagraphFormat Numbering::LevelParagraph(int num_id, int level) const {
  const wml::ListLevel* found = part_->Level(num_id, level);
  return found ? wml::ReadParagraphFormat(part_->names(), found->paragraph_properties) : wml::ParagraphFormat();
}

std::optional<ListLabel> Numbering::Next(int num_id, int level) {
  std::optional<wml::ListLabel> counted = counter_.Next(num_id, level);
  if (!counted) return std::nullopt;
  ListLabel label;
  label.suffix = counted->level->suffix;
  label.run = wml::ReadRunFormat(part_->names(), counted->level->run_properties);
  label.text = std::move(counted->text);
  if (!counted->level->Bullet()) return label;
  // A symbol font's bullet is drawn as the Unicode sign it stands for, in the paragraph's font.
  for (std::optional<std::string>* font : {&label.run.font_ascii, &label.run.font_hansi}) {
    if (*font && ReplaceSymbolFontCharacters(**font, label.text)) {
      label.run.font_ascii.reset();
      label.run.font_hansi.reset();
      break;
    }
  }
  label.text = PlainBullet(std::move(label.text));
  return label;
}

}  // namespace word::view
