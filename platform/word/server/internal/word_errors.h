#pragma once
// Word's own run-time errors, with the numbers and texts a late-bound client
// of Word sees in Err.Number and Err.Description.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/runtime_error.h"

namespace word::server::errors {

// Numbers Word's documentation gives: 4248, 5174, 5854, 4198. The others are
// the numbers Word is seen to raise in these situations, chosen here:
// 4608 for any constant out of range, 5121 for a file that is not a readable
// document, 4605 for what this engine does not do, 5152 and 5487 for saves
// that fail, 5825 for a closed document, 5941 for a bad collection index.
inline constexpr int32_t kNoDocumentOpen = 4248;
inline constexpr int32_t kFileNotFound = 5174;
inline constexpr int32_t kCannotOpenFile = 5121;
inline constexpr int32_t kStringTooLong = 5854;
inline constexpr int32_t kValueOutOfRange = 4608;
inline constexpr int32_t kNotAvailable = 4605;
inline constexpr int32_t kInvalidFileName = 5152;
inline constexpr int32_t kCannotSave = 5487;
inline constexpr int32_t kBadCollectionIndex = 5941;
inline constexpr int32_t kObjectDeleted = 5825;
inline constexpr int32_t kCommandFailed = 4198;

// Longest text Find.Text and Replacement.Text take.
inline constexpr size_t kMaxFindTextLength = 255;

rt::RuntimeError NoDocumentOpen();
// Word puts the path in parentheses after its message; the reason, in the
// user's language, follows on a line of its own.
rt::RuntimeError FileNotFound(std::u16string_view path, std::u16string_view reason = {});
rt::RuntimeError CannotOpenFile(std::u16string_view path, std::u16string_view reason);
rt::RuntimeError StringTooLong();
rt::RuntimeError ValueOutOfRange();
// A feature the engine deliberately does not emulate (sound-alike search and the like).
rt::RuntimeError NotSupported(std::u16string_view feature);
rt::RuntimeError InvalidFileName(std::u16string_view path);
// The message is Russian whole, as the window shows it: Word's own English sentence blames
// file permissions whatever went wrong, a full disk included.
rt::RuntimeError CannotSave(std::u16string_view path, std::u16string_view reason);
rt::RuntimeError BadCollectionIndex();
rt::RuntimeError ClipboardEmpty();
// A document object used after Close.
rt::RuntimeError ObjectDeleted();
// What Word raises when a command it was given cannot run (a save that needs a dialog, say).
rt::RuntimeError CommandFailed();

// Runs a command that works on whole packages (copy, paste): whatever goes wrong below it
// reaches the client as Word's "command failed" with the reason, never as a C++ exception.
void AsCommand(const std::function<void()>& command);

}  // namespace word::server::errors
