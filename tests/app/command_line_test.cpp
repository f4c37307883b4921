// dolmet [--template FILE]: what the program takes from its command line.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, TheTemplateOptionAndWhatIsRefused) {
  struct Case {
    std::vector<std::u16string> arguments;
    std::optional<std::u16string> template_file;
    std::u16string error;
    bool help = false;
    bool embedded_word = false;
  };
  const Case cases[] = {
      {{}, std::nullopt, u""},
      {{u"--template", u"/srv/кафедра/шаблон.docx"}, u"/srv/кафедра/шаблон.docx", u""},
      {{u"--template=шаблон.doc"}, u"шаблон.doc", u""},
      {{u"--template"}, std::nullopt, u"После --template нужно указать файл шаблона."},
      {{u"--template="}, std::nullopt, u"После --template нужно указать файл шаблона."},
      {{u"шаблон.doc"}, std::nullopt, u"Непонятный параметр: шаблон.doc"},
      {{u"--help"}, std::nullopt, u"", true},
      {{u"--embedded-word", u"--template", u"t.doc"}, u"t.doc", u"", false, true},
      {{u"--verbose"}, std::nullopt, u"Непонятный параметр: --verbose"},
  };
  for (const Case& c : cases) {
    const modMain::CommandLine line = modMain::ParseCommandLine(c.arguments);
    EXPECT_EQ(line.template_file, c.template_file);
    EXPECT_EQ(line.error, c.error);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.embedded_word, c.embedded_word);
  }
}

}  // namespace
