#pragma once
// The automation errors a late-bound client sees, with their numbers and texts.
#include <string_view>

#include "platform/runtime/runtime_error.h"

namespace automation::errors {

inline constexpr int32_t kTypeMismatch = 13;
inline constexpr int32_t kInvalidUseOfNull = 94;
inline constexpr int32_t kCannotCreateObject = 429;
inline constexpr int32_t kMemberNotFound = 438;
inline constexpr int32_t kNamedArgumentNotFound = 448;
inline constexpr int32_t kArgumentNotOptional = 449;
inline constexpr int32_t kWrongNumberOfArguments = 450;
inline constexpr int32_t kServerUnavailable = 462;

rt::RuntimeError TypeMismatch();
rt::RuntimeError InvalidUseOfNull();
rt::RuntimeError CannotCreateObject();
rt::RuntimeError MemberNotFound();
rt::RuntimeError NamedArgumentNotFound();
rt::RuntimeError ArgumentNotOptional();
rt::RuntimeError WrongNumberOfArguments();
rt::RuntimeError ServerUnavailable();

}  // namespace automation::errors
