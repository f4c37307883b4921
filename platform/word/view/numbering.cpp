#include "platform/word/view/internal/numbering.h"

namespace word::view {

namespace {

// Symbol-font bullets live in the private use area; show them as the usual marks.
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

const char* SuffixName(wml::ListSuffix suffix) {
  switch (suffix) {
    case wml::ListSuffix::kSpace: return "space";
    case wml::ListSuffix::kNothing: return "nothing";
    case wml::ListSuffix::kTab: break;
  }
  return "tab";
}

}  // namespace

Numbering::Numbering() : part_(std::make_unique<wml::NumberingPart>()), counter_(*part_) {}

Numbering::Numbering(const pugi::xml_node& numbering, const wml::Names& ns)
    : part_(std::make_unique<wml::NumberingPart>(numbering, ns)), counter_(*part_) {}

ParagraphProperties Numbering::LevelParagraph(int num_id, int level) const {
  const wml::ListLevel* found = part_->Level(num_id, level);
  return found ? ReadParagraphProperties(found->paragraph_properties, part_->names()) : ParagraphProperties();
}

std::optional<ListLabel> Numbering::Next(int num_id, int level) {
  std::optional<wml::ListLabel> counted = counter_.Next(num_id, level);
  if (!counted) return std::nullopt;
  ListLabel label;
  label.suffix = SuffixName(counted->level->suffix);
  label.run = ReadRunProperties(counted->level->run_properties, part_->names());
  label.text = counted->level->format == "bullet" ? PlainBullet(std::move(counted->text)) : std::move(counted->text);
  return label;
}

}  // namespace word::view
