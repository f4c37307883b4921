#pragma once
// What a template holds for the program: where each of its 25 placeholders is found, as the
// program finds it (whole word, case ignored, main text only), and what would go wrong.
#include <filesystem>
#include <string>
#include <vector>

namespace check_template {

struct Place {
  long start = 0;             // position in the main text
  std::u16string as_written;  // the matched text, in the template's own case
  std::u16string paragraph;   // the first words of its paragraph
};

struct PlaceholderFinding {
  std::u16string placeholder;
  std::vector<Place> places;                  // whole-word matches in the main text
  std::vector<std::u16string> other_stories;  // where it is in text the program never searches
  std::vector<Place> inside_longer_words;     // the placeholder's letters within a longer word
  // Set when the case of a match will change the answer's case, e.g. "заглавными буквами".
  std::vector<std::u16string> case_changes;

  enum class Verdict { kOnce, kMissing, kSeveral, kOnlyElsewhere };
  Verdict verdict() const;
};

struct TemplateReport {
  std::filesystem::path file;
  std::vector<PlaceholderFinding> findings;  // the program's order: title page, then steps 3 to 17
  bool AllFoundOnce() const;
};

// Opens the file with the engine (converting a .doc, RTF or ODT as the program does).
// Throws rt::RuntimeError with the engine's error when it cannot be opened.
TemplateReport CheckTemplate(const std::filesystem::path& file);

// The report in Russian, for a person; and the same as JSON, for scripts.
std::string ReportText(const TemplateReport& report);
std::string ReportJson(const TemplateReport& report);

}  // namespace check_template
