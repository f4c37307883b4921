#include "platform/word/server/list_labels.h"

#include <algorithm>

#include "platform/runtime/utf16.h"
#include "platform/word/wml/list_number.h"

namespace word::server {
namespace {

// Word's list numbers run from 0 to 32767: a start beyond that is taken as the limit, and a
// counter stops there, so a hostile start value cannot make a huge label.
int Clamped(int value) { return std::clamp(value, 0, wml::kHighestListNumber); }

}  // namespace

std::u16string FormatNumber(int value, const std::string& format) { return wml::FormatListLabelNumber(value, format); }

ListLabels::ListLabels(const pugi::xml_node& numbering, const wml::Names& names) {
  auto val = [&](const pugi::xml_node& node, const char* child) {
    return names.Value(names.Child(node, child), "val");
  };
  for (pugi::xml_node node : numbering.children()) {
    if (names.Is(node, "abstractNum")) {
      std::map<int, Level>& levels = abstracts_[names.Value(node, "abstractNumId")];
      for (pugi::xml_node lvl : node.children()) {
        if (!names.Is(lvl, "lvl")) continue;
        Level level;
        level.start = Clamped(names.Attribute(names.Child(lvl, "start"), "val").as_int(1));
        if (names.Child(lvl, "numFmt")) level.format = val(lvl, "numFmt");
        level.text = rt::FromUtf8(val(lvl, "lvlText"));
        const std::string_view suffix = val(lvl, "suff");
        level.suffix = suffix == "space" ? u" " : suffix == "nothing" ? u"" : u"\t";
        level.legal = static_cast<bool>(names.Child(lvl, "isLgl"));
        levels[names.Attribute(lvl, "ilvl").as_int(0)] = std::move(level);
      }
    } else if (names.Is(node, "num")) {
      List list;
      list.abstract_id = val(node, "abstractNumId");
      for (pugi::xml_node o : node.children()) {
        const pugi::xml_node start = names.Child(o, "startOverride");
        if (!names.Is(o, "lvlOverride") || !start) continue;
        list.start_overrides[names.Attribute(o, "ilvl").as_int(0)] = Clamped(names.Attribute(start, "val").as_int(1));
      }
      lists_[names.Attribute(node, "numId").as_int(0)] = std::move(list);
    }
  }
}

const ListLabels::Level* ListLabels::FindLevel(const std::string& abstract_id, int level) const {
  const auto a = abstracts_.find(abstract_id);
  if (a == abstracts_.end()) return nullptr;
  const auto l = a->second.find(level);
  return l == a->second.end() ? nullptr : &l->second;
}

ListLabel ListLabels::Next(int num_id, int level) {
  if (num_id == 0 || level < 0 || level > 8) return {};
  const auto list = lists_.find(num_id);
  if (list == lists_.end()) return {};
  const std::string& abstract_id = list->second.abstract_id;
  const Level* format = FindLevel(abstract_id, level);
  if (!format) return {};

  auto [entry, fresh] = counters_.try_emplace(abstract_id);
  std::array<int, 9>& counters = entry->second;
  if (fresh) counters.fill(kNotCounted);
  if (!list->second.overrides_applied) {
    // A list that restarts its numbering does so where it is first used.
    for (const auto& [l, start] : list->second.start_overrides) {
      if (l >= 0 && l < 9) counters[static_cast<size_t>(l)] = start - 1;
    }
    list->second.overrides_applied = true;
  }
  int& counter = counters[static_cast<size_t>(level)];
  counter = counter == kNotCounted ? format->start : std::min(counter + 1, wml::kHighestListNumber);
  for (size_t deeper = static_cast<size_t>(level) + 1; deeper < 9; ++deeper) counters[deeper] = kNotCounted;

  ListLabel label;
  label.suffix = format->suffix;
  if (format->format == "bullet") return {};
  const std::u16string& pattern = format->text;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] >= u'1' && pattern[i + 1] <= u'9') {
      const int shown = pattern[i + 1] - u'1';
      const Level* shown_format = FindLevel(abstract_id, shown);
      const int start = shown_format ? shown_format->start : 1;
      const int value =
          counters[static_cast<size_t>(shown)] == kNotCounted ? start : counters[static_cast<size_t>(shown)];
      const std::string kind = format->legal || !shown_format ? "decimal" : shown_format->format;
      label.text += FormatNumber(value, kind);
      ++i;
    } else {
      label.text.push_back(pattern[i]);
    }
  }
  if (label.text.empty()) return {};
  return label;
}

}  // namespace word::server
