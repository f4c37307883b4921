#include "platform/word/package/windows_file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace word::package {
namespace {

struct NameCase {
  std::u16string name;
  WindowsNameProblem expected;
};

TEST(WindowsFileNames, RefusesWhatWindowsRefusesOrRewrites) {
  using P = WindowsNameProblem;
  const NameCase cases[] = {
      {u"Записка.docx", P::kNone},
      {u"v1.2 Иванов И.И..docx", P::kNone},
      {u"", P::kEmpty},
      // Devices, in any case, with any extension, and with spaces before the dot.
      {u"CON", P::kReservedName},
      {u"con.docx", P::kReservedName},
      {u"Nul.tar.docx", P::kReservedName},
      {u"AUX .docx", P::kReservedName},
      {u"prn.docx", P::kReservedName},
      {u"COM1.docx", P::kReservedName},
      {u"lpt9.docx", P::kReservedName},
      // Names that only begin like a device, or number outside 1-9, are ordinary.
      {u"CONSOLE.docx", P::kNone},
      {u"COM0.docx", P::kNone},
      {u"COM10.docx", P::kNone},
      {u"LPT.docx", P::kNone},
      {u"x.CON", P::kNone},
      // Windows drops trailing dots and spaces, and would write another name.
      {u"Записка.", P::kTrailingDotOrSpace},
      {u"Записка.docx ", P::kTrailingDotOrSpace},
      {u"CON.", P::kTrailingDotOrSpace},
      // Separators, the drive colon (an alternate data stream) and wildcards.
      {u"a\\b.docx", P::kForbiddenCharacter},
      {u"a/b.docx", P::kForbiddenCharacter},
      {u"C:a.docx", P::kForbiddenCharacter},
      {u"a.docx:stream", P::kForbiddenCharacter},
      {u"what?.docx", P::kForbiddenCharacter},
      {u"a*.docx", P::kForbiddenCharacter},
      {u"\"q\".docx", P::kForbiddenCharacter},
      {u"<a>.docx", P::kForbiddenCharacter},
      {u"a|b.docx", P::kForbiddenCharacter},
      {std::u16string(u"a\tb.docx"), P::kForbiddenCharacter},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(CheckWindowsFileName(c.name), c.expected) << std::string(c.name.begin(), c.name.end());
  }
}

}  // namespace
}  // namespace word::package
