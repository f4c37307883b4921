// The department's template, first found: the command line, the user's
// configuration, the system's, the program's own folder.
#include "document/template_location.h"

#include <gtest/gtest.h>

#include <fstream>

#include "document/word_instance.h"
#include "platform/runtime/file_names.h"
#include "tests/support/temporary_folder.h"

namespace modMain {
namespace {

TEST(TemplateLocation, TheFirstPlaceThatHoldsATemplateWins) {
  dolmet::testing::TemporaryFolder root("template-location");
  const auto at = [&](const char* folder) { return rt::FileNameOfPath(root / folder); };
  const auto below = [&](const char* folder) { return at(folder) + u"/templates/template1.doc"; };
  struct Case {
    const char* what;
    std::vector<std::u16string> present;
    std::optional<std::u16string> command_line;
    std::u16string expected;
  };
  const std::u16string own = TemplatePath(at("program"));
  const Case cases[] = {
      {"nothing anywhere: the program's own place, to be reported missing", {}, std::nullopt, own},
      {"only the program's own", {own}, std::nullopt, own},
      {"the user's own first", {own, below("Студент"), below("system1")}, std::nullopt, below("Студент")},
      {"the first system folder that has one", {own, below("system2")}, std::nullopt, below("system2")},
      {"the command line, even when missing", {own, below("Студент")}, at("elsewhere.docx"), at("elsewhere.docx")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root.path());
    std::filesystem::create_directories(root.path());
    for (const std::u16string& file : c.present) {
      // Made by the standard library's own conversion, not the one under test.
      const std::filesystem::path path(file);
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path) << "template";
    }
    // A folder of that name is not a template.
    const std::filesystem::path trap(below("system1"));
    if (!std::filesystem::exists(trap)) std::filesystem::create_directories(trap);
    const TemplateSearch search{c.command_line, at("Студент"), {at("system1"), at("system2")}, at("program")};
    EXPECT_EQ(FindTemplate(search), c.expected);
    EXPECT_EQ(TemplateCandidates(search).back(), own) << "the last resort";
  }
}

}  // namespace
}  // namespace modMain
