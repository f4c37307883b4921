#pragma once
// A document held as a map of parts, for the view's tests: the body and the
// styles are small inline XML, and SaveAs writes atomically like the engine.
#include <map>
#include <string>

#include "platform/word/view/viewed_document.h"

namespace word::view::testing {

// The body's content goes inside <w:body>; the styles' inside <w:styles>.
std::string DocumentXml(const std::string& body);
std::string StylesXml(const std::string& styles);

class FixtureDocument : public ViewedDocument {
 public:
  // A package with document.xml (and styles.xml / numbering.xml when given).
  FixtureDocument(const std::string& body, const std::string& styles = "", const std::string& numbering = "");

  std::u16string Name() const override { return name_; }
  std::optional<std::string> PartBytes(std::string_view part_name) const override;
  void SaveAs(const std::filesystem::path& path) override;
  bool Saved() const override { return saved_; }
  std::filesystem::path FilePath() const override { return path_; }
  long SelectionStart() const override { return selection_; }
  void Close() override { ++close_calls; }

  std::map<std::string, std::string> parts;
  std::u16string name_ = u"Документ1";
  bool saved_ = false;
  std::filesystem::path path_;
  long selection_ = 0;
  // When set, SaveAs fails with this engine error instead of writing.
  std::optional<std::u16string> fail_with;
  int save_calls = 0;
  int close_calls = 0;
};

}  // namespace word::view::testing
