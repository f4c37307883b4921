#pragma once
// The numbering part (numbering.xml) read once: its abstract lists and levels (a numbering
// style's lists with the levels of the list that defines the style), each list's level and
// start overrides, and the counter that numbers paragraphs as Word does. The
// document window and the contents update both take their list numbers from here.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml {

// Word's lists have nine levels, w:ilvl 0 to 8.
inline constexpr int kListLevels = 9;

// What follows a list number (w:suff).
enum class ListSuffix { kTab, kSpace, kNothing };

struct ListLevel {
  int start = 1;                   // w:start, within Word's range 0 to 32767
  std::string format = "decimal";  // w:numFmt
  std::u16string text;             // w:lvlText: "%1.%2." names the levels' numbers
  ListSuffix suffix = ListSuffix::kTab;
  bool legal = false;  // w:isLgl: every number of the label in decimal
  // w:lvlRestart: the level starts again after a paragraph of a level above this one-based
  // level; 0 never. Absent: after a paragraph of any level above it.
  std::optional<int> restart_after;
  pugi::xml_node paragraph_properties;  // the level's w:pPr (its indents), may be empty
  pugi::xml_node run_properties;        // the level's w:rPr, may be empty

  // True for a bulleted level: its label is a character, no number.
  bool Bullet() const { return format == "bullet"; }
};

class NumberingPart {
 public:
  NumberingPart() = default;
  // `numbering` is the part's w:numbering element (may be empty); the nodes the levels keep
  // belong to its document, which must outlive this reader.
  NumberingPart(const pugi::xml_node& numbering, const Names& names);

  // Level `level` of list `num_id` as that list has it: the list's own w:lvlOverride/w:lvl
  // first, then its abstract list's. Null for numId 0 (numbering taken away), an unknown
  // list or an undefined level.
  const ListLevel* Level(int num_id, int level) const;
  // The number `level` of list `num_id` starts at: its w:startOverride, else the level's.
  int Start(int num_id, int level) const;
  const Names& names() const { return names_; }

 private:
  friend class ListCounter;
  struct List {
    std::string abstract_id;
    std::map<int, int> start_overrides;
    std::map<int, ListLevel> level_overrides;
  };
  const List* FindList(int num_id) const;

  Names names_;
  std::map<std::string, std::map<int, ListLevel>> abstracts_;
  std::map<int, List> lists_;
};

struct ListLabel {
  // The number as the level's text writes it ("1.2.", "в)"); a bullet level's text as written.
  std::u16string text;
  const ListLevel* level = nullptr;  // the level it was counted at
};

// Counts the numbered paragraphs of a story, each in order, as Word counts them: lists of one
// abstract list continue one another, a list with a start override starts again where it is
// first used, and a level starts again after a paragraph above it (as w:lvlRestart says).
class ListCounter {
 public:
  explicit ListCounter(const NumberingPart& part) : part_(&part) {}

  // Counts one more paragraph at (num_id, level) and returns its label; nothing (and no
  // count) for numId 0, an unknown list or an undefined level.
  std::optional<ListLabel> Next(int num_id, int level);

 private:
  const NumberingPart* part_;
  // The current number of each level per abstract list; empty until counted since its last
  // restart.
  std::map<std::string, std::array<std::optional<int>, kListLevels>> counters_;
  std::map<int, bool> overrides_applied_;
};

}  // namespace word::wml
