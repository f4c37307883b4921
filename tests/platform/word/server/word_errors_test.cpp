// Word's errors keep Word's English words for Err.Description and carry Russian ones for the
// student, who reads them in the toolkit's run-time error message.
#include "platform/word/server/internal/word_errors.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/runtime/utf16.h"

namespace word::server::errors {
namespace {

bool HasCyrillic(std::u16string_view text) {
  for (char16_t c : text)
    if (c >= 0x0400 && c <= 0x04FF) return true;
  return false;
}

std::u16string FirstLine(const std::u16string& text) { return text.substr(0, text.find(u'\r')); }

TEST(WordErrors, EachHasWordsForTheStudentInRussian) {
  struct Case {
    const char* name;
    rt::RuntimeError error;
  } cases[] = {
      {"no document", NoDocumentOpen()},
      {"string too long", StringTooLong()},
      {"value out of range", ValueOutOfRange()},
      {"not supported", NotSupported(u"sound-alike search")},
      {"invalid file name", InvalidFileName(u"/tmp/")},
      {"bad collection index", BadCollectionIndex()},
      {"clipboard empty", ClipboardEmpty()},
      {"object deleted", ObjectDeleted()},
      {"command failed", CommandFailed()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(HasCyrillic(FirstLine(c.error.Description()))) << "Err.Description keeps Word's words";
    EXPECT_TRUE(HasCyrillic(c.error.ForTheUser()));
  }
}

TEST(WordErrors, AFailedCommandTellsTheStudentItsRussianReason) {
  struct Case {
    const char* what;
    std::u16string for_the_user;
  } cases[] = {
      {"zip: unexpected end", u"Ошибка команды."},
      {"copy failed\nдокумент повреждён", u"Ошибка команды: документ повреждён"},
  };
  for (const Case& c : cases) {
    try {
      AsCommand([&] { throw std::runtime_error(c.what); });
      ADD_FAILURE() << "no error";
    } catch (const rt::RuntimeError& error) {
      EXPECT_EQ(error.Number(), kCommandFailed);
      EXPECT_EQ(error.Description(), u"Command failed\r" + rt::FromUtf8(c.what));
      EXPECT_EQ(error.ForTheUser(), c.for_the_user) << c.what;
    }
  }
}

}  // namespace
}  // namespace word::server::errors
