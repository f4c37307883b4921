#pragma once
// Errors the story raises with Word's numbers and texts.
#include <cstdint>
#include <string_view>

#include "platform/runtime/runtime_error.h"

namespace word::story::errors {

// Word's number for a bad caret code is not documented; this one is ours to keep.
inline constexpr int32_t kInvalidSpecialCharacter = 5560;
inline constexpr int32_t kNotAvailable = 4605;

// "^x is not a valid special character for the Find What box."
rt::RuntimeError InvalidFindSpecialCharacter(std::u16string_view code);
// "^x is not a valid special character for the Replace With box."
rt::RuntimeError InvalidReplaceSpecialCharacter(std::u16string_view code);
// An edit Word would make that this engine does not (across table cells, say).
rt::RuntimeError NotAvailable(std::u16string_view what);

}  // namespace word::story::errors
