#include "platform/automation/variant.h"

#include <gtest/gtest.h>

#include <clocale>

#include "platform/automation/dispatch.h"
#include "tests/platform/automation/fake_object.h"
#include "tests/platform/automation/test_support.h"

namespace automation {
namespace {

TEST(Variant, TypesAndStoredBooleans) {
  EXPECT_EQ(Variant().GetType(), Variant::Type::kEmpty);
  EXPECT_TRUE(Variant().IsEmpty());
  EXPECT_EQ(Variant::Integer(1).TypeName(), u"Integer");
  EXPECT_EQ(Variant::Long(1).TypeName(), u"Long");
  EXPECT_EQ(Variant::Boolean(true).TypeName(), u"Boolean");
  EXPECT_EQ(Variant::String(u"").TypeName(), u"String");
  EXPECT_EQ(Variant::Object(nullptr).TypeName(), u"Object");
  EXPECT_EQ(Variant::Double(0).TypeName(), u"Double");
  EXPECT_EQ(Variant::Null().TypeName(), u"Null");
  EXPECT_EQ(Variant::Missing().TypeName(), u"Error");  // what a client's TypeName says of a missing argument
  EXPECT_TRUE(Variant::Missing().IsMissing());
  EXPECT_NE(Variant::Double(0), Variant::Long(0));
  EXPECT_NE(Variant::Null(), Variant());
  EXPECT_EQ(Variant::Boolean(true).BooleanValue(), -1);
  EXPECT_EQ(Variant::Boolean(false).BooleanValue(), 0);
  EXPECT_EQ(Variant::Boolean(true).AsLong(), -1);
  // Same number, different types: a recorded call must tell Integer 0 from Long 0.
  EXPECT_NE(Variant::Integer(0), Variant::Long(0));
  EXPECT_NE(Variant::Boolean(false), Variant::Integer(0));
  EXPECT_EQ(Variant::String(u"год"), Variant::String(u"год"));
}

struct Coercion {
  Variant in;
  ValueType to;
  Variant out;  // ignored when error is set
  int error = 0;
};

TEST(Variant, CoercionTable) {
  const auto object = std::make_shared<FakeObject>();
  const Coercion cases[] = {
      // to Long
      {Variant(), ValueType::kLong, Variant::Long(0)},
      {Variant::Integer(-5), ValueType::kLong, Variant::Long(-5)},
      {Variant::Boolean(true), ValueType::kLong, Variant::Long(-1)},
      {Variant::String(u"42"), ValueType::kLong, Variant::Long(42)},
      {Variant::String(u"  -7 "), ValueType::kLong, Variant::Long(-7)},
      {Variant::String(u"+7"), ValueType::kLong, Variant::Long(7)},
      {Variant::String(u"2.5"), ValueType::kLong, Variant::Long(2)},  // halves to even
      {Variant::String(u"3.5"), ValueType::kLong, Variant::Long(4)},
      {Variant::String(u"1e3"), ValueType::kLong, Variant::Long(1000)},
      {Variant::String(u"2147483647"), ValueType::kLong, Variant::Long(2147483647)},
      {Variant::String(u"2147483648"), ValueType::kLong, {}, 6},
      {Variant::String(u"1e999"), ValueType::kLong, {}, 6},
      {Variant::String(u""), ValueType::kLong, {}, 13},
      {Variant::String(u"   "), ValueType::kLong, {}, 13},
      {Variant::String(u"12abc"), ValueType::kLong, {}, 13},
      {Variant::String(u"0x10"), ValueType::kLong, {}, 13},
      {Variant::String(u"inf"), ValueType::kLong, {}, 13},
      {Variant::String(u"nan"), ValueType::kLong, {}, 13},
      {Variant::String(u"+-1"), ValueType::kLong, {}, 13},
      {Variant::String(u"True"), ValueType::kLong, {}, 13},
      {Variant::String(u"١٢"), ValueType::kLong, {}, 13},  // only ASCII digits
      {Variant::Object(object), ValueType::kLong, {}, 13},
      // to Integer
      {Variant::Long(32767), ValueType::kInteger, Variant::Integer(32767)},
      {Variant::Long(32768), ValueType::kInteger, {}, 6},
      {Variant::Long(-32769), ValueType::kInteger, {}, 6},
      {Variant::String(u"-32768"), ValueType::kInteger, Variant::Integer(-32768)},
      {Variant::Boolean(false), ValueType::kInteger, Variant::Integer(0)},
      // to Boolean: any non-zero number is True, stored as -1
      {Variant(), ValueType::kBoolean, Variant::Boolean(false)},
      {Variant::Long(0), ValueType::kBoolean, Variant::Boolean(false)},
      {Variant::Long(1), ValueType::kBoolean, Variant::Boolean(true)},
      {Variant::Integer(-1), ValueType::kBoolean, Variant::Boolean(true)},
      {Variant::Long(5), ValueType::kBoolean, Variant::Boolean(true)},
      {Variant::String(u"true"), ValueType::kBoolean, Variant::Boolean(true)},
      {Variant::String(u"FALSE"), ValueType::kBoolean, Variant::Boolean(false)},
      {Variant::String(u"0"), ValueType::kBoolean, Variant::Boolean(false)},
      {Variant::String(u"0.4"), ValueType::kBoolean, Variant::Boolean(true)},
      {Variant::String(u"yes"), ValueType::kBoolean, {}, 13},
      {Variant::Object(object), ValueType::kBoolean, {}, 13},
      // to String
      {Variant(), ValueType::kString, Variant::String(u"")},
      {Variant::Integer(-3), ValueType::kString, Variant::String(u"-3")},
      {Variant::Long(100000), ValueType::kString, Variant::String(u"100000")},
      {Variant::Boolean(true), ValueType::kString, Variant::String(u"True")},
      {Variant::Boolean(false), ValueType::kString, Variant::String(u"False")},
      {Variant::Object(object), ValueType::kString, {}, 13},
      // to Object
      {Variant::Object(object), ValueType::kObject, Variant::Object(object)},
      {Variant(), ValueType::kObject, {}, 13},
      {Variant::String(u"x"), ValueType::kObject, {}, 13},
      // Double, Null and Missing, which only COM servers answer
      {Variant::Double(2.5), ValueType::kLong, Variant::Long(2)},
      {Variant::Double(-3.5), ValueType::kInteger, Variant::Integer(-4)},
      {Variant::Double(3e9), ValueType::kLong, {}, 6},
      {Variant::Double(0.25), ValueType::kBoolean, Variant::Boolean(true)},
      {Variant::Double(0), ValueType::kBoolean, Variant::Boolean(false)},
      {Variant::Double(1.5), ValueType::kString, Variant::String(u"1.5")},
      {Variant::Double(-2), ValueType::kString, Variant::String(u"-2")},
      {Variant::Double(1e20), ValueType::kString, Variant::String(u"1E+20")},
      {Variant::Double(1.25e-5), ValueType::kString, Variant::String(u"1.25E-5")},
      {Variant::Double(0.1 + 0.2), ValueType::kString, Variant::String(u"0.3")},  // 15 significant digits
      {Variant::Null(), ValueType::kLong, {}, 94},
      {Variant::Null(), ValueType::kString, {}, 94},
      {Variant::Missing(), ValueType::kLong, {}, 13},
      {Variant::Missing(), ValueType::kString, {}, 13},
      // Any keeps the value as passed
      {Variant::Integer(1), ValueType::kAny, Variant::Integer(1)},
  };
  for (const Coercion& c : cases) {
    SCOPED_TRACE(rt::ToUtf8(DescribeValue(c.in)) + " to type " + std::to_string(static_cast<int>(c.to)));
    if (c.error != 0) {
      EXPECT_EQ(ErrorOf([&] { CoerceTo(c.in, c.to); }), c.error);
    } else {
      EXPECT_EQ(CoerceTo(c.in, c.to), c.out);
    }
  }
}

TEST(Variant, NumbersInStringsIgnoreTheProcessLocale) {
  // A GUI toolkit sets LC_NUMERIC from the user's locale; "2.5" must stay 2.5.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  EXPECT_EQ(Variant::String(u"3.5").AsLong(), 4);
  EXPECT_EQ(ErrorOf([] { Variant::String(u"3,5").AsLong(); }), 13);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace automation
