#include "platform/word/wml/numbering.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/runtime/utf16.h"
#include "platform/word/wml/list_number.h"

namespace word::wml {
namespace {

// Word's numbering dialog sets values from 0 to 32767; a start or override beyond that range
// is taken as its nearest end, so a hostile w:start="2147483647" neither overflows a counter
// nor asks for a Roman numeral of two million letters. Clamped while still a double: casting
// a huge value first would itself overflow.
std::optional<int> ReadListNumber(const pugi::xml_attribute& attribute) {
  if (!attribute) return std::nullopt;
  const char* text = attribute.value();
  double value = 0;
  const auto [end, error] = std::from_chars(text, text + std::strlen(text), value);
  if (error == std::errc::result_out_of_range) return text[0] == '-' ? 0 : kHighestListNumber;
  if (error != std::errc() || end == text) return std::nullopt;
  if (!(value >= 0)) return 0;  // NaN included
  return value >= kHighestListNumber ? kHighestListNumber : static_cast<int>(value);
}

bool IsOn(const Names& names, const pugi::xml_node& toggle) {
  if (!toggle) return false;
  const std::string_view value = names.Value(toggle, "val");
  return value.empty() || value == "1" || value == "true" || value == "on";
}

ListLevel ReadLevel(const pugi::xml_node& node, const Names& names) {
  ListLevel level;
  level.start = ReadListNumber(names.Attribute(names.Child(node, "start"), "val")).value_or(1);
  if (pugi::xml_node format = names.Child(node, "numFmt")) level.format = names.Value(format, "val");
  level.text = rt::FromUtf8(names.Value(names.Child(node, "lvlText"), "val"));
  const std::string_view suffix = names.Value(names.Child(node, "suff"), "val");
  level.suffix = suffix == "space" ? ListSuffix::kSpace : suffix == "nothing" ? ListSuffix::kNothing : ListSuffix::kTab;
  level.legal = IsOn(names, names.Child(node, "isLgl"));
  if (pugi::xml_node restart = names.Child(node, "lvlRestart")) {
    level.restart_after = std::max(0, names.Attribute(restart, "val").as_int(0));
  }
  level.paragraph_properties = names.Child(node, "pPr");
  level.run_properties = names.Child(node, "rPr");
  return level;
}

int LevelIndex(const Names& names, const pugi::xml_node& node) { return names.Attribute(node, "ilvl").as_int(0); }

}  // namespace

NumberingPart::NumberingPart(const pugi::xml_node& numbering, const Names& names) : names_(names) {
  // A list of a numbering style names the style (w:numStyleLink); its levels are those of
  // the abstract list that defines the style (w:styleLink).
  std::map<std::string, std::string> style_definitions, style_users;
  for (pugi::xml_node node : numbering.children()) {
    if (names.Is(node, "abstractNum")) {
      // The first definition of an id is the one Word keeps.
      const std::string id = names.Value(node, "abstractNumId");
      const auto [abstract, added] = abstracts_.try_emplace(id);
      if (!added) continue;
      if (const std::string_view style = names.Value(names.Child(node, "styleLink"), "val"); !style.empty()) {
        style_definitions.try_emplace(std::string(style), id);
      }
      if (const std::string_view style = names.Value(names.Child(node, "numStyleLink"), "val"); !style.empty()) {
        style_users.emplace(id, style);
      }
      for (pugi::xml_node lvl : node.children()) {
        if (names.Is(lvl, "lvl")) abstract->second.try_emplace(LevelIndex(names, lvl), ReadLevel(lvl, names));
      }
    } else if (names.Is(node, "num")) {
      List list;
      list.abstract_id = names.Value(names.Child(node, "abstractNumId"), "val");
      for (pugi::xml_node override_node : node.children()) {
        if (!names.Is(override_node, "lvlOverride")) continue;
        const int level = LevelIndex(names, override_node);
        if (pugi::xml_node start = names.Child(override_node, "startOverride")) {
          list.start_overrides[level] = ReadListNumber(names.Attribute(start, "val")).value_or(1);
        }
        if (pugi::xml_node lvl = names.Child(override_node, "lvl")) list.level_overrides[level] = ReadLevel(lvl, names);
      }
      lists_.try_emplace(names.Attribute(node, "numId").as_int(0), std::move(list));
    }
  }
  for (auto& [num_id, list] : lists_) {
    const auto user = style_users.find(list.abstract_id);
    if (user == style_users.end()) continue;
    // Lists of one numbering style count as one.
    if (const auto definition = style_definitions.find(user->second); definition != style_definitions.end()) {
      list.abstract_id = definition->second;
    }
  }
}

const NumberingPart::List* NumberingPart::FindList(int num_id) const {
  if (num_id == 0) return nullptr;
  const auto found = lists_.find(num_id);
  return found == lists_.end() ? nullptr : &found->second;
}

const ListLevel* NumberingPart::Level(int num_id, int level) const {
  const List* list = FindList(num_id);
  if (!list || level < 0 || level >= kListLevels) return nullptr;
  if (const auto found = list->level_overrides.find(level); found != list->level_overrides.end()) {
    return &found->second;
  }
  const auto abstract = abstracts_.find(list->abstract_id);
  if (abstract == abstracts_.end()) return nullptr;
  const auto found = abstract->second.find(level);
  return found == abstract->second.end() ? nullptr : &found->second;
}

int NumberingPart::Start(int num_id, int level) const {
  if (const List* list = FindList(num_id)) {
    if (const auto found = list->start_overrides.find(level); found != list->start_overrides.end()) {
      return found->second;
    }
  }
  const ListLevel* found = Level(num_id, level);
  return found ? found->start : 1;
}

std::optional<ListLabel> ListCounter::Next(int num_id, int level) {
  const ListLevel* counted = part_->Level(num_id, level);
  if (!counted) return std::nullopt;
  const NumberingPart::List& list = *part_->FindList(num_id);
  auto& counters = counters_[list.abstract_id];
  if (!overrides_applied_[num_id]) {
    overrides_applied_[num_id] = true;
    for (const auto& [overridden, start] : list.start_overrides) {
      if (overridden >= 0 && overridden < kListLevels) counters[static_cast<size_t>(overridden)].reset();
    }
  }
  std::optional<int>& counter = counters[static_cast<size_t>(level)];
  // The counter stops at Word's highest number rather than growing without bound.
  counter = counter ? std::min(*counter + 1, kHighestListNumber) : part_->Start(num_id, level);
  for (int deeper = level + 1; deeper < kListLevels; ++deeper) {
    const ListLevel* below = part_->Level(num_id, deeper);
    const int restart_after = below && below->restart_after ? std::min(*below->restart_after, deeper) : deeper;
    if (level < restart_after) counters[static_cast<size_t>(deeper)].reset();
  }

  ListLabel label;
  label.level = counted;
  if (counted->Bullet()) {
    label.text = counted->text;
    return label;
  }
  const std::u16string& pattern = counted->text;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] >= u'1' && pattern[i + 1] <= u'9') {
      const int shown = pattern[i + 1] - u'1';
      const ListLevel* shown_level = part_->Level(num_id, shown);
      const std::optional<int>& value = counters[static_cast<size_t>(shown)];
      // Both sides views: a mixed conditional would make a temporary string of the level's format.
      const std::string_view format =
          counted->legal || !shown_level ? std::string_view("decimal") : std::string_view(shown_level->format);
      label.text += FormatListNumber(value ? *value : part_->Start(num_id, shown), format);
      ++i;
    } else {
      label.text += pattern[i];
    }
  }
  return label;
}

}  // namespace word::wml
