#pragma once
// The language runtime's error: a number and a description, as a late-bound
// client and the toolkit's error message see them.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rt {

class RuntimeError : public std::runtime_error {
 public:
  // `for_the_user` is the description in the user's language, when the raiser's own
  // (which a late-bound client reads as Err.Description) is in another.
  RuntimeError(int32_t number, std::u16string description, std::u16string for_the_user = {});

  int32_t Number() const { return number_; }
  const std::u16string& Description() const { return description_; }
  // What the toolkit's error message shows in place of Description; "" when the raiser gave none.
  const std::u16string& ForTheUser() const { return for_the_user_; }

 private:
  int32_t number_;
  std::u16string description_;
  std::u16string for_the_user_;
};

// A description that names a file keeps the raiser's own sentence for late-bound
// clients, then, as Word does, a carriage return and the path in parentheses;
// a reason in the user's language follows the path after this separator:
//   "Word experienced an error trying to open the file.\r (/home/a.doc) — файл повреждён"
inline constexpr std::u16string_view kReasonSeparator = u" — ";

// "message\r (path)", and " — reason" when there is one.
std::u16string DescriptionWithPath(std::u16string_view message, std::u16string_view path,
                                   std::u16string_view reason = {});
// The reason of such a description: what follows the separator after the path
// (after `path` itself when it is given, as a path may hold the separator too);
// else its last line in the user's language (see LastCyrillicLine), not one
// naming `path`; "" when there is none.
std::u16string ReasonIn(std::u16string_view description, std::u16string_view path = {});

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
