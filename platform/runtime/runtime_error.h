#pragma once
// The language runtime's error: a number and a description, as a late-bound
// client and the toolkit's error message see them.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace rt {

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int32_t number, std::u16string description);

  int32_t Number() const { return number_; }
  const std::u16string& Description() const { return description_; }

 private:
  int32_t number_;
  std::u16string description_;
};

// Standard runtime errors with their standard texts.
namespace err {
inline constexpr int32_t kOverflow = 6;
inline constexpr int32_t kDivisionByZero = 11;
inline constexpr int32_t kTypeMismatch = 13;
RuntimeError Overflow();
RuntimeError DivisionByZero();
RuntimeError TypeMismatch();
}  // namespace err

}  // namespace rt
