#pragma once
// The find and replace settings of one application. Selection.Find and its
// Replacement read and write this one record, so what a macro sets stays set
// for the next call, as in Word.
#include <cstdint>
#include <string>

namespace word::server {

// WdFindWrap
inline constexpr int32_t kFindStop = 0;
inline constexpr int32_t kFindContinue = 1;
inline constexpr int32_t kFindAsk = 2;

struct FindSettings {
  std::u16string text;
  std::u16string replacement_text;
  bool forward = true;       // Word starts searching down
  int32_t wrap = kFindStop;  // the object model starts at its zero value; kFindAsk acts as kFindStop (nobody to ask)
  bool format = false;
  bool match_case = false;
  bool match_whole_word = false;
  bool match_wildcards = false;
  bool match_sounds_like = false;
  bool match_all_word_forms = false;
  bool found = false;
};

}  // namespace word::server
