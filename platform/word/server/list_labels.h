#pragma once
// The list numbers of numbered paragraphs ("1", "1.2", "а)"), counted through the story as
// Word counts them. They are no characters of the story, yet a contents entry begins with
// its heading's number.
#include <array>
#include <climits>
#include <map>
#include <string>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::server {

struct ListLabel {
  std::u16string text;
  // What follows the number in the heading: a tab, a space, or nothing.
  std::u16string suffix;
};

class ListLabels {
 public:
  // `numbering` is numbering.xml's w:numbering element (may be empty), read with `names`.
  ListLabels(const pugi::xml_node& numbering, const wml::Names& names);

  // Counts a paragraph of list `num_id` at `level` (every numbered paragraph of the story,
  // in order, must pass through here) and returns its label; empty text for numId 0 (the
  // numbering taken away), an unknown list, or a bullet.
  ListLabel Next(int num_id, int level);

 private:
  struct Level {
    int start = 1;
    std::string format = "decimal";
    std::u16string text;
    std::u16string suffix = u"\t";
    bool legal = false;
  };
  struct List {
    std::string abstract_id;
    std::map<int, int> start_overrides;
    bool overrides_applied = false;
  };
  const Level* FindLevel(const std::string& abstract_id, int level) const;

  std::map<std::string, std::map<int, Level>> abstracts_;
  std::map<int, List> lists_;
  // Counters per abstract list; kNotCounted for a level not yet counted since it was last
  // reset (a list may start at 0, so 0 is a count like any other).
  static constexpr int kNotCounted = INT_MIN;
  std::map<std::string, std::array<int, 9>> counters_;
};

// One number in a level's w:numFmt, as its label shows it (wml::FormatListLabelNumber).
std::u16string FormatNumber(int value, const std::string& format);

}  // namespace word::server
