#include "platform/automation/registry.h"

#include <gtest/gtest.h>

#include "platform/automation/errors.h"
#include "tests/platform/automation/fake_object.h"
#include "tests/platform/automation/test_support.h"

namespace automation {
namespace {

TEST(Registry, CreatesRegisteredClassesByNameWithoutCase) {
  int made = 0;
  RegisterClass(u"Test.Application", [&] {
    ++made;
    return std::make_shared<FakeObject>(u"Application");
  });
  const ObjectPtr a = CreateObject(u"test.application");
  const ObjectPtr b = CreateObject(u"TEST.APPLICATION");
  EXPECT_EQ(made, 2);
  EXPECT_NE(a, b);  // every CreateObject is a new instance
  EXPECT_EQ(a->ClassName(), u"Application");
  UnregisterClass(u"Test.Application");
}

TEST(Registry, UnknownOrFailingClassesAre429) {
  RegisterClass(u"Test.Null", [] { return ObjectPtr(); });
  RegisterClass(u"Test.Gone", [] { return std::make_shared<FakeObject>(); });
  UnregisterClass(u"TEST.GONE");
  for (const char16_t* name : {u"Test.Missing", u"", u"Test.Null", u"Test.Gone"}) {
    EXPECT_EQ(ErrorOf([&] { CreateObject(name); }), errors::kCannotCreateObject);
  }
  try {
    CreateObject(u"Test.Missing");
  } catch (const rt::RuntimeError& e) {
    EXPECT_EQ(e.Description(), u"ActiveX component can't create object");
  }
  UnregisterClass(u"Test.Null");
}

TEST(Registry, RegisteringAgainReplaces) {
  RegisterClass(u"Test.Twice", [] { return std::make_shared<FakeObject>(u"First"); });
  RegisterClass(u"test.twice", [] { return std::make_shared<FakeObject>(u"Second"); });
  EXPECT_EQ(CreateObject(u"Test.Twice")->ClassName(), u"Second");
  UnregisterClass(u"Test.Twice");
}

TEST(Errors, NumbersAndTextsAClientSees) {
  struct Case {
    rt::RuntimeError error;
    int number;
    std::u16string text;
  } cases[] = {
      {errors::TypeMismatch(), 13, u"Type mismatch"},
      {errors::CannotCreateObject(), 429, u"ActiveX component can't create object"},
      {errors::MemberNotFound(), 438, u"Object doesn't support this property or method"},
      {errors::NamedArgumentNotFound(), 448, u"Named argument not found"},
      {errors::ArgumentNotOptional(), 449, u"Argument not optional"},
      {errors::WrongNumberOfArguments(), 450, u"Wrong number of arguments or invalid property assignment"},
      {errors::ServerUnavailable(), 462, u"The remote server machine does not exist or is unavailable"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.error.Number(), c.number);
    EXPECT_EQ(c.error.Description(), c.text) << c.number;
  }
}

}  // namespace
}  // namespace automation
