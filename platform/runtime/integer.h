#pragma once
// The runtime's numeric rules: the 16-bit Integer and 32-bit Long with checked
// arithmetic (error 6 on overflow, error 11 on division by zero), and conversion
// of a float to an integer by rounding half to even.
#include <cstdint>

namespace rt {

using Integer = int16_t;
using Long = int32_t;

Integer AddInt(Integer a, Integer b);
Integer SubInt(Integer a, Integer b);
Integer MulInt(Integer a, Integer b);
Integer IntDivInt(Integer a, Integer b);  // the \ operator: truncates toward zero

Long AddLng(Long a, Long b);
Long MulLng(Long a, Long b);
Long IntDivLng(Long a, Long b);

// Narrowing of a Long to an Integer (error 6 outside -32768..32767).
Integer CIntFromLong(Long value);

// Let-coercion of a float: nearest integer, halves to the even neighbour;
// error 6 when out of range or not finite.
Integer CInt(double value);
Long CLng(double value);

}  // namespace rt
