#include "platform/runtime/integer.h"

#include <cmath>
#include <limits>

#include "platform/runtime/runtime_error.h"

namespace rt {
namespace {

template <typename T>
T Checked(int64_t value) {
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) throw err::Overflow();
  return static_cast<T>(value);
}

template <typename T>
T CheckedDiv(T a, T b) {
  if (b == 0) throw err::DivisionByZero();
  return Checked<T>(static_cast<int64_t>(a) / static_cast<int64_t>(b));  // MIN / -1 overflows
}

template <typename T>
T RoundHalfEven(double value) {
  if (!std::isfinite(value)) throw err::Overflow();
  const double rounded = std::nearbyint(value);  // the default rounding mode is to nearest, ties to even
  if (rounded < static_cast<double>(std::numeric_limits<T>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<T>::max())) {
    throw err::Overflow();
  }
  return static_cast<T>(rounded);
}

}  // namespace

Integer AddInt(Integer a, Integer b) { return Checked<Integer>(int64_t{a} + b); }
Integer SubInt(Integer a, Integer b) { return Checked<Integer>(int64_t{a} - b); }
Integer MulInt(Integer a, Integer b) { return Checked<Integer>(int64_t{a} * b); }
Integer IntDivInt(Integer a, Integer b) { return CheckedDiv<Integer>(a, b); }

Long AddLng(Long a, Long b) { return Checked<Long>(int64_t{a} + b); }
Long MulLng(Long a, Long b) { return Checked<Long>(int64_t{a} * b); }
Long IntDivLng(Long a, Long b) { return CheckedDiv<Long>(a, b); }

Integer CIntFromLong(Long value) { return Checked<Integer>(value); }

Integer CInt(double value) { return RoundHalfEven<Integer>(value); }
Long CLng(double value) { return RoundHalfEven<Long>(value); }

}  // namespace rt
