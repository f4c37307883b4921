#include "platform/word/story/internal/code_pages.h"

#include <unicode/ucnv.h>

namespace word::story::detail {
namespace {

char16_t Convert(const char* converter, uint8_t code) {
  if (code < 0x80) return code;
  UErrorCode status = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open(converter, &status);
  if (U_FAILURE(status)) return code;
  char in = static_cast<char>(code);
  UChar out[4] = {};
  int32_t n = ucnv_toUChars(cnv, out, 4, &in, 1, &status);
  ucnv_close(cnv);
  if (U_FAILURE(status) || n != 1) return code;
  return out[0];
}

}  // namespace

char16_t FromAnsi(uint8_t code) { return Convert("windows-1252", code); }
char16_t FromOem(uint8_t code) { return Convert("ibm-437", code); }

}  // namespace word::story::detail
