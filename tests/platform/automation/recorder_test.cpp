#include "tests/platform/automation/recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/automation/fake_object.h"
#include "tests/platform/automation/test_support.h"

namespace automation {
namespace {

using ::testing::ElementsAre;

class RecorderTest : public ::testing::Test {
 protected:
  std::shared_ptr<FakeObject> word = std::make_shared<FakeObject>(u"Application");
  CallLog log;
  ObjectPtr objWord = Record(word, u"objWord", log);
};

TEST_F(RecorderTest, LogsEachKindWithTypedValues) {
  objWord->Let(u"DisplayAlerts", Variant::Long(0));
  objWord->Let(u"Visible", Variant::Boolean(false));
  word->SetResult(u"Name", Variant::String(u"Документ1"));
  EXPECT_EQ(objWord->Get(u"Name"), Variant::String(u"Документ1"));
  objWord->Get(u"Missing");
  objWord->Call(u"Quit", {}, {});
  objWord->Call(u"Run", {Variant::Integer(1), Variant::String(u"a")},
                {{u"Unit", Variant::Long(6)}, {u"Extend", Variant::Boolean(true)}});
  EXPECT_THAT(log.Lines(),
              ElementsAre("Let objWord.DisplayAlerts = Long 0",        //
                          "Let objWord.Visible = Boolean False",       //
                          "Get objWord.Name -> String \"Документ1\"",  //
                          "Get objWord.Missing -> Empty",              //
                          "Call objWord.Quit()",                       //
                          "Call objWord.Run(Integer 1, String \"a\", Unit:=Long 6, Extend:=Boolean True)"));
  const CallLogEntry& run = log.Entries().back();
  EXPECT_EQ(run.kind, CallLogEntry::Kind::kCall);
  EXPECT_EQ(run.member, u"Run");
  ASSERT_EQ(run.named.size(), 2u);
  EXPECT_EQ(run.named[0].value, Variant::Long(6));
  ASSERT_TRUE(run.result.has_value());
  EXPECT_EQ(*run.result, Variant());
}

TEST_F(RecorderTest, ObjectResultsAreWrappedAndPathsExtend) {
  word->Child(u"Selection")->Child(u"Find")->Child(u"Replacement");
  word->Child(u"Documents")->Child(u"Add");
  const ObjectPtr find = objWord->Get(u"Selection").AsObject()->Get(u"Find").AsObject();
  find->Call(u"ClearFormatting", {}, {});
  find->Get(u"Replacement").AsObject()->Let(u"Text", Variant::String(u"x"));
  find->Let(u"Forward", Variant::Boolean(true));
  EXPECT_EQ(find->Get(u"Forward"), Variant::Boolean(true));  // the fake remembers what was set
  find->Call(u"Execute", {}, {{u"Replace", Variant::Long(1)}});
  objWord->Call(u"Documents", {}, {}).AsObject()->Call(u"Add", {}, {{u"DocumentType", Variant::Long(0)}});
  EXPECT_THAT(log.Lines(), ElementsAre("Get objWord.Selection -> Object",                   //
                                       "Get objWord.Selection.Find -> Object",              //
                                       "Call objWord.Selection.Find.ClearFormatting()",     //
                                       "Get objWord.Selection.Find.Replacement -> Object",  //
                                       "Let objWord.Selection.Find.Replacement.Text = String \"x\"",
                                       "Let objWord.Selection.Find.Forward = Boolean True",   //
                                       "Get objWord.Selection.Find.Forward -> Boolean True",  //
                                       "Call objWord.Selection.Find.Execute(Replace:=Long 1)",
                                       "Call objWord.Documents()",  //
                                       "Call objWord.Documents.Add(DocumentType:=Long 0)"));
}

TEST_F(RecorderTest, CallResultsWithArgumentsExtendThePathWithThem) {
  word->Child(u"Item");
  const ObjectPtr item = objWord->Call(u"Item", {Variant::Integer(1)}, {}).AsObject();
  item->Get(u"Name");
  EXPECT_EQ(log.Lines().back(), "Get objWord.Item(Integer 1).Name -> Empty");
}

TEST_F(RecorderTest, ErrorsAreLoggedAndRethrown) {
  word->SetError(u"Documents", rt::RuntimeError(462, u"gone"));
  EXPECT_EQ(ErrorOf([&] { objWord->Get(u"Documents"); }), 462);
  EXPECT_EQ(ErrorOf([&] { objWord->Let(u"Documents", Variant::Long(1)); }), 462);
  EXPECT_EQ(ErrorOf([&] { objWord->Call(u"Documents", {Variant::String(u"a")}, {}); }), 462);
  EXPECT_THAT(log.Lines(),
              ElementsAre("Get objWord.Documents -> Error 462", "Let objWord.Documents = Long 1 -> Error 462",
                          "Call objWord.Documents(String \"a\") -> Error 462"));
  ASSERT_TRUE(log.Entries()[0].error.has_value());
  EXPECT_EQ(log.Entries()[0].error->Description(), u"gone");
  EXPECT_FALSE(log.Entries()[0].result.has_value());
}

TEST_F(RecorderTest, ObjectsPassedBackReachTheTargetUnwrapped) {
  const auto selection = word->Child(u"Selection");
  Variant received;
  word->SetHandler(u"Use", [&](const Arguments& positional, const NamedArguments& named) {
    received = named.at(0).value;
    return positional.at(0);
  });
  const Variant wrapped = objWord->Get(u"Selection");
  EXPECT_NE(wrapped.AsObject(), selection);  // the client holds a recording wrapper
  objWord->Call(u"Use", {wrapped}, {{u"Other", wrapped}});
  EXPECT_EQ(received.AsObject(), selection);
  objWord->Let(u"Held", wrapped);
  EXPECT_EQ(word->Value(u"Held").AsObject(), selection);
}

TEST(Recorder, ValueTextForms) {
  struct Case {
    Variant value;
    std::u16string text;
  } cases[] = {
      {Variant(), u"Empty"},
      {Variant::Integer(-1), u"Integer -1"},
      {Variant::Long(2147483647), u"Long 2147483647"},
      {Variant::Boolean(true), u"Boolean True"},
      {Variant::String(u""), u"String \"\""},
      {Variant::String(u"say \"hi\""), u"String \"say \"\"hi\"\"\""},
      {Variant::String(u"Эти проблемы\r"), u"String \"Эти проблемы\" & Chr(13)"},
      {Variant::String(u"\ta\x0b"), u"String Chr(9) & \"a\" & Chr(11)"},
      {Variant::String(u"\r\r"), u"String Chr(13) & Chr(13)"},
      {Variant::Object(std::make_shared<FakeObject>()), u"Object"},
      {Variant::Object(nullptr), u"Object Nothing"},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeValue(c.value), c.text) << rt::ToUtf8(c.text);
}

TEST(FakeObject, ConfiguredResultsHandlersAndErrors) {
  FakeObject fake(u"Document");
  EXPECT_EQ(fake.ClassName(), u"Document");
  EXPECT_EQ(fake.Get(u"Anything"), Variant());
  fake.SetResult(u"Saved", Variant::Boolean(false));
  EXPECT_EQ(fake.Get(u"SAVED"), Variant::Boolean(false));
  fake.Let(u"saved", Variant::Boolean(true));
  EXPECT_EQ(fake.Call(u"Saved", {}, {}), Variant::Boolean(true));
  EXPECT_EQ(fake.Value(u"Saved"), Variant::Boolean(true));

  EXPECT_EQ(fake.Child(u"Find"), fake.Child(u"find"));  // one child per member
  EXPECT_EQ(fake.Get(u"Find").AsObject(), fake.Child(u"Find"));

  int calls = 0;
  fake.SetHandler(u"Execute", [&](const Arguments& positional, const NamedArguments& named) {
    ++calls;
    return Variant::Boolean(positional.empty() && named.size() == 1);
  });
  EXPECT_EQ(fake.Call(u"execute", {}, {{u"Replace", Variant::Long(1)}}), Variant::Boolean(true));
  EXPECT_EQ(calls, 1);

  fake.SetError(u"Close", rt::RuntimeError(4198, u"cancelled"));
  EXPECT_EQ(ErrorOf([&] { fake.Call(u"close", {}, {}); }), 4198);
  fake.SetErrorForAll(rt::RuntimeError(462, u"gone"));
  EXPECT_EQ(ErrorOf([&] { fake.Let(u"Saved", Variant()); }), 462);
  EXPECT_EQ(ErrorOf([&] { fake.Get(u"Find"); }), 462);
  fake.SetErrorForAll(std::nullopt);
  EXPECT_EQ(fake.Get(u"Saved"), Variant::Boolean(true));
}

}  // namespace
}  // namespace automation
