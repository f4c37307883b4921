#pragma once
// A table of numbering cases, each a numbering part and the labels of its paragraphs in
// order: for the counter's own test and for the one that compares the window's labels with
// the contents update's.
#include <string>
#include <utility>
#include <vector>

namespace word::wml::testing {

inline constexpr const char* kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

inline std::string Level(int level, const std::string& text, const std::string& start = "1",
                         const std::string& format = "decimal", const std::string& more = {}) {
  return "<w:lvl w:ilvl=\"" + std::to_string(level) + "\"><w:start w:val=\"" + start + "\"/><w:numFmt w:val=\"" +
         format + "\"/><w:lvlText w:val=\"" + text + "\"/>" + more + "</w:lvl>";
}

inline std::string Abstract(int id, const std::string& levels) {
  return "<w:abstractNum w:abstractNumId=\"" + std::to_string(id) + "\">" + levels + "</w:abstractNum>";
}

inline std::string List(int num_id, int abstract_id, const std::string& overrides = {}) {
  return "<w:num w:numId=\"" + std::to_string(num_id) + "\"><w:abstractNumId w:val=\"" + std::to_string(abstract_id) +
         "\"/>" + overrides + "</w:num>";
}

inline std::string StartOverride(int level, const std::string& start) {
  return "<w:lvlOverride w:ilvl=\"" + std::to_string(level) + "\"><w:startOverride w:val=\"" + start +
         "\"/></w:lvlOverride>";
}

struct NumberedParagraph {
  int num_id;
  int level;
  const char16_t* label;  // nullptr: not counted, no label
};

struct CountingCase {
  const char* name;
  std::string numbering;  // inside w:numbering
  std::vector<NumberedParagraph> paragraphs;
  bool numbered = true;  // false: a bullet list, whose marks no contents entry repeats
};

// One list per format, each starting at 9 so that the second number shows how it goes on.
inline CountingCase EachFormat() {
  CountingCase each{"EachFormatCountsOn", "", {}};
  const std::vector<std::pair<const char*, std::vector<const char16_t*>>> formats = {
      {"decimal", {u"9", u"10"}},     {"decimalZero", {u"09", u"10"}}, {"upperRoman", {u"IX", u"X"}},
      {"lowerRoman", {u"ix", u"x"}},  {"upperLetter", {u"I", u"J"}},   {"lowerLetter", {u"i", u"j"}},
      {"russianUpper", {u"И", u"К"}}, {"russianLower", {u"и", u"к"}},  {"ordinalText", {u"9", u"10"}},
      {"none", {u"", u""}},
  };
  int id = 0;
  for (const auto& [format, labels] : formats) {
    ++id;
    each.numbering += Abstract(id, Level(0, "%1", "9", format)) + List(id, id);
    for (const char16_t* label : labels) each.paragraphs.push_back({id, 0, label});
  }
  return each;
}

inline std::vector<CountingCase> CountingCases() {
  const std::string two_levels = Abstract(0, Level(0, "%1.") + Level(1, "%1.%2", "1", "lowerLetter"));
  return {
      EachFormat(),
      {"StartZeroInRoman",
       Abstract(0, Level(0, "%1", "0", "upperRoman")) + List(1, 0),
       {{1, 0, u""}, {1, 0, u"I"}, {1, 0, u"II"}}},
      {"StartZeroInDigits", Abstract(0, Level(0, "%1.", "0")) + List(1, 0), {{1, 0, u"0."}, {1, 0, u"1."}}},
      {"NegativeStartIsZero",
       Abstract(0, Level(0, "%1)", "-3", "lowerLetter")) + List(1, 0),
       {{1, 0, u")"}, {1, 0, u"a)"}}},
      {"DeeperLevelsRestartUnderEachParentAndListsShareTheirAbstract",
       two_levels + List(1, 0) + List(2, 0),
       {{1, 0, u"1."}, {1, 1, u"1.a"}, {1, 1, u"1.b"}, {2, 0, u"2."}, {1, 1, u"2.a"}}},
      {"StartOverrideRestartsWhereTheListIsFirstUsed",
       Abstract(0, Level(0, "%1)", "3", "russianLower")) + List(1, 0) + List(5, 0, StartOverride(0, "1")),
       {{1, 0, u"в)"}, {1, 0, u"г)"}, {5, 0, u"а)"}, {5, 0, u"б)"}, {1, 0, u"в)"}}},
      {"LevelOverrideReplacesTheLevel",
       Abstract(0, Level(0, "%1.")) +
           List(2, 0, "<w:lvlOverride w:ilvl=\"0\">" + Level(0, "[%1]", "4", "upperLetter") + "</w:lvlOverride>"),
       {{2, 0, u"[D]"}, {2, 0, u"[E]"}}},
      {"LevelRestartZeroNeverRestarts",
       Abstract(0, Level(0, "%1.") + Level(1, "%2)", "1", "decimal", "<w:lvlRestart w:val=\"0\"/>")) + List(1, 0),
       {{1, 0, u"1."}, {1, 1, u"1)"}, {1, 0, u"2."}, {1, 1, u"2)"}}},
      {"LevelRestartAfterTheFirstLevelOnly",
       Abstract(0,
                Level(0, "%1.") + Level(1, "%1.%2.") + Level(2, "%3)", "1", "decimal", "<w:lvlRestart w:val=\"1\"/>")) +
           List(1, 0),
       {{1, 0, u"1."}, {1, 1, u"1.1."}, {1, 2, u"1)"}, {1, 1, u"1.2."}, {1, 2, u"2)"}, {1, 0, u"2."}, {1, 2, u"1)"}}},
      {"LegalNumberingWritesEveryNumberInDigits",
       Abstract(0, Level(0, "%1.", "1", "upperRoman") + Level(1, "%1.%2", "1", "lowerLetter", "<w:isLgl/>")) +
           List(1, 0),
       {{1, 0, u"I."}, {1, 1, u"1.1"}, {1, 0, u"II."}, {1, 1, u"2.1"}}},
      {"AnUncountedLevelShowsItsStart", two_levels + List(1, 0), {{1, 1, u"1.a"}, {1, 1, u"1.b"}}},
      {"ANumberingStylesListsTakeItsLevelsAndCountAsOne",
       "<w:abstractNum w:abstractNumId=\"0\"><w:styleLink w:val=\"Headings\"/>" + Level(0, "%1.", "1", "upperLetter") +
           "</w:abstractNum><w:abstractNum w:abstractNumId=\"1\"><w:numStyleLink w:val=\"Headings\"/></w:abstractNum>" +
           List(1, 1) + List(2, 0),
       {{1, 0, u"A."}, {2, 0, u"B."}, {1, 0, u"C."}}},
      {"BulletsKeepTheirText", Abstract(0, Level(0, "-", "1", "bullet")) + List(1, 0), {{1, 0, u"-"}}, false},
      {"UnknownListsAndLevelsAreNotCounted",
       two_levels + List(1, 0),
       {{0, 0, nullptr}, {42, 0, nullptr}, {1, 5, nullptr}, {1, 9, nullptr}, {1, -1, nullptr}, {1, 0, u"1."}}},
      // Start values outside Word's range 0 to 32767 are taken as its nearest end.
      {"HugeStartIsWordsLimitAndTheCounterStopsThere",
       Abstract(0, Level(0, "%1", "2147483647")) + List(1, 0) + List(2, 0, StartOverride(0, "1e999")),
       {{1, 0, u"32767"}, {1, 0, u"32767"}, {2, 0, u"32767"}}},
      {"HugeNegativeAndMalformedStarts",
       Abstract(0, Level(0, "%1", "-99999999999999999999999")) + Abstract(1, Level(0, "%1", "-1e300")) +
           Abstract(2, Level(0, "%1", "seven")) + List(1, 0) + List(2, 1) + List(3, 2),
       {{1, 0, u"0"}, {2, 0, u"0"}, {3, 0, u"1"}}},
  };
}

}  // namespace word::wml::testing
