#include "platform/runtime/integer.h"

#include <gtest/gtest.h>

#include "platform/runtime/runtime_error.h"

namespace rt {
namespace {

int ErrorOf(auto&& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.Number();
  }
  return 0;
}

TEST(CInt, RoundsHalfToEven) {
  struct Case {
    double in;
    Integer out;
  } cases[] = {{9700.5, 9700}, {9701.5, 9702}, {0.5, 0},       {1.5, 2},       {2.5, 2},         {-0.5, 0},
               {-1.5, -2},     {6300.0, 6300}, {3972.4, 3972}, {3972.6, 3973}, {32767.4, 32767}, {-32768.4, -32768}};
  for (const auto& c : cases) EXPECT_EQ(CInt(c.in), c.out) << c.in;
}

TEST(CInt, OutOfRangeIsOverflow) {
  for (double v : {32767.5, 32768.0, -32768.6, 1e10, std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(ErrorOf([&] { CInt(v); }), err::kOverflow) << v;
  }
  EXPECT_EQ(CLng(2147483647.4), 2147483647);
  EXPECT_EQ(ErrorOf([] { CLng(2147483647.5); }), err::kOverflow);
}

TEST(IntegerArithmetic, ChecksEveryOperation) {
  EXPECT_EQ(AddInt(32000, 767), 32767);
  EXPECT_EQ(ErrorOf([] { AddInt(32000, 768); }), err::kOverflow);
  EXPECT_EQ(ErrorOf([] { SubInt(-32768, 1); }), err::kOverflow);
  EXPECT_EQ(ErrorOf([] { MulInt(200, 200); }), err::kOverflow);
  EXPECT_EQ(IntDivInt(9700, 110), 88);
  EXPECT_EQ(IntDivInt(-7, 2), -3);  // toward zero
  EXPECT_EQ(ErrorOf([] { IntDivInt(1, 0); }), err::kDivisionByZero);
  EXPECT_EQ(ErrorOf([] { IntDivInt(-32768, -1); }), err::kOverflow);
  EXPECT_EQ(ErrorOf([] { MulLng(99 * 1000, 99 * 1000); }), err::kOverflow);
  EXPECT_EQ(ErrorOf([] { CIntFromLong(32768); }), err::kOverflow);
  EXPECT_EQ(CIntFromLong(32670), 32670);
}

TEST(RuntimeError, CarriesNumberAndText) {
  const RuntimeError e = err::Overflow();
  EXPECT_EQ(e.Number(), 6);
  EXPECT_EQ(e.Description(), u"Overflow");
  EXPECT_EQ(err::DivisionByZero().Description(), u"Division by zero");
}

}  // namespace
}  // namespace rt
