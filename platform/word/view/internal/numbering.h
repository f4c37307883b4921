#pragma once
// List labels ("1.2.", "а)", "•") from the numbering part. They are not
// characters of the story, so the view adds them in front of the paragraph
// text the way Word draws them.
#include <map>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "platform/word/view/internal/properties.h"

namespace word::view {

struct ListLabel {
  std::u16string text;
  std::string suffix = "tab";  // tab, space or nothing
  RunProperties run;           // the level's own run properties
};

class Numbering {
 public:
  Numbering() = default;
  Numbering(const pugi::xml_node& numbering, const wml::Names& ns);

  // The level's paragraph properties (its indents), layered under the
  // paragraph's direct properties.
  ParagraphProperties LevelParagraph(int num_id, int level) const;
  // Counts one more paragraph at (num_id, level) and returns its label;
  // nothing for numId 0 (numbering removed) or an unknown list.
  std::optional<ListLabel> Next(int num_id, int level);

 public:
  struct Level {
    int start = 1;
    std::string format = "decimal";
    std::u16string text;
    std::string suffix = "tab";
    ParagraphProperties paragraph;
    RunProperties run;
  };

 private:
  struct List {
    std::string abstract_id;
    std::map<int, int> start_overrides;
    std::map<int, Level> level_overrides;
  };
  const Level* FindLevel(int num_id, int level) const;

  std::map<std::string, std::map<int, Level>> abstracts_;
  std::map<int, List> lists_;
  // Counters per abstract list and level; lists sharing an abstract list
  // continue one another's numbering.
  std::map<std::string, std::map<int, int>> counters_;
  std::map<int, bool> override_applied_;
};

// Formats one number the way a level's w:numFmt says. Roman numerals count at most to
// 32767 and letters repeat at most 31 times, so a label stays short whatever the number.
std::u16string FormatListNumber(int value, const std::string& format);

}  // namespace word::view
