#include "platform/word/view/numbering.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

#include "platform/runtime/utf16.h"
#include "platform/word/view/symbol_fonts.h"
#include "platform/word/wml/list_number.h"

namespace word::view {

namespace {

// Word's numbering dialog sets values from 0 to 32767; a start or override beyond that
// range is taken as its nearest end, so a hostile w:start="2147483647" neither overflows a
// counter nor asks for a Roman numeral of two million letters.
constexpr int kLowestListNumber = 0;
using wml::kHighestListNumber;

int ClampListNumber(double value) {
  if (!(value >= kLowestListNumber)) return kLowestListNumber;  // NaN included
  if (value >= kHighestListNumber) return kHighestListNumber;
  return static_cast<int>(value);
}

// A start value as written, clamped while it is still a double: casting a huge one first
// would itself overflow.
std::optional<int> ReadListNumber(const pugi::xml_attribute& attribute) {
  if (!attribute) return std::nullopt;
  const char* text = attribute.value();
  double value = 0;
  const auto [end, error] = std::from_chars(text, text + std::strlen(text), value);
  if (error == std::errc::result_out_of_range) return ClampListNumber(text[0] == '-' ? -1 : kHighestListNumber);
  if (error != std::errc() || end == text) return std::nullopt;
  return ClampListNumber(value);
}

Numbering::Level ReadLevel(const pugi::xml_node& node, const wml::Names& ns) {
  Numbering::Level level;
  if (pugi::xml_node start = ns.Child(node, "start"))
    level.start = ReadListNumber(ns.Attribute(start, "val")).value_or(1);
  if (pugi::xml_node format = ns.Child(node, "numFmt")) level.format = ns.Attribute(format, "val").value();
  if (pugi::xml_node text = ns.Child(node, "lvlText")) level.text = rt::FromUtf8(ns.Attribute(text, "val").value());
  if (pugi::xml_node suffix = ns.Child(node, "suff")) level.suffix = ns.Attribute(suffix, "val").value();
  level.paragraph = ReadParagraphProperties(ns.Child(node, "pPr"), ns);
  level.run = ReadRunProperties(ns.Child(node, "rPr"), ns);
  return level;
}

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

std::u16string FormatListNumber(int value, const std::string& format) {
  return wml::FormatListLabelNumber(value, format);
}

Numbering::Numbering(const pugi::xml_node& numbering, const wml::Names& ns) {
  for (pugi::xml_node node = numbering.first_child(); node; node = node.next_sibling()) {
    if (ns.Is(node, "abstractNum")) {
      std::map<int, Level>& levels = abstracts_[ns.Attribute(node, "abstractNumId").value()];
      for (pugi::xml_node lvl = node.first_child(); lvl; lvl = lvl.next_sibling()) {
        if (ns.Is(lvl, "lvl")) levels[ReadInt(ns.Attribute(lvl, "ilvl")).value_or(0)] = ReadLevel(lvl, ns);
      }
    } else if (ns.Is(node, "num")) {
      List list;
      list.abstract_id = ns.Attribute(ns.Child(node, "abstractNumId"), "val").value();
      for (pugi::xml_node override_node = node.first_child(); override_node;
           override_node = override_node.next_sibling()) {
        if (!ns.Is(override_node, "lvlOverride")) continue;
        int level = ReadInt(ns.Attribute(override_node, "ilvl")).value_or(0);
        if (pugi::xml_node start = ns.Child(override_node, "startOverride")) {
          list.start_overrides[level] = ReadListNumber(ns.Attribute(start, "val")).value_or(1);
        }
        if (pugi::xml_node lvl = ns.Child(override_node, "lvl")) list.level_overrides[level] = ReadLevel(lvl, ns);
      }
      lists_[ReadInt(ns.Attribute(node, "numId")).value_or(0)] = std::move(list);
    }
  }
}

const Numbering::Level* Numbering::FindLevel(int num_id, int level) const {
  auto list = lists_.find(num_id);
  if (list == lists_.end()) return nullptr;
  if (auto found = list->second.level_overrides.find(level); found != list->second.level_overrides.end()) {
    return &found->second;
  }
  auto abstract = abstracts_.find(list->second.abstract_id);
  if (abstract == abstracts_.end()) return nullptr;
  auto found = abstract->second.find(level);
  return found == abstract->second.end() ? nullptr : &found->second;
}

ParagraphProperties Numbering::LevelParagraph(int num_id, int level) const {
  const Level* found = FindLevel(num_id, level);
  return found ? found->paragraph : ParagraphProperties();
}

std::optional<ListLabel> Numbering::Next(int num_id, int level) {
  const Level* found = FindLevel(num_id, level);
  if (num_id == 0 || !found) return std::nullopt;
  const List& list = lists_[num_id];
  std::map<int, int>& counters = counters_[list.abstract_id];
  if (!override_applied_[num_id]) {
    override_applied_[num_id] = true;
    for (const auto& [overridden, start] : list.start_overrides) counters[overridden] = start - 1;
  }
  if (!counters.count(level)) counters[level] = found->start - 1;
  // Saturates rather than overflows; a start is at least 0, so the counter at least -1.
  if (counters[level] < INT_MAX) ++counters[level];
  // A deeper level starts again after each paragraph of a shallower one.
  for (auto it = counters.upper_bound(level); it != counters.end();) it = counters.erase(it);

  ListLabel label;
  label.suffix = found->suffix;
  label.run = found->run;
  if (found->format == "bullet") {
    // A symbol font's bullet is drawn as the Unicode sign it stands for, in the paragraph's font.
    label.text = found->text;
    for (std::optional<std::string>* font : {&label.run.font_ascii, &label.run.font_hansi}) {
      if (*font && ReplaceSymbolFontCharacters(**font, label.text)) {
        label.run.font_ascii.reset();
        label.run.font_hansi.reset();
        break;
      }
    }
    label.text = PlainBullet(label.text);
    return label;
  }
  // "%1.%2." : each %n is the current number of level n-1 in that level's format.
  const std::u16string& pattern = found->text;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] >= u'1' && pattern[i + 1] <= u'9') {
      int referenced = pattern[i + 1] - u'1';
      const Level* referenced_level = FindLevel(num_id, referenced);
      int value = counters.count(referenced) ? counters[referenced] : (referenced_level ? referenced_level->start : 1);
      label.text += FormatListNumber(value, referenced_level ? referenced_level->format : "decimal");
      ++i;
    } else {
      label.text += pattern[i];
    }
  }
  return label;
}

}  // namespace word::view
