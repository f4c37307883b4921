#include "tools/wordscript/interpreter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "platform/automation/dispatch.h"
#include "platform/automation/registry.h"
#include "tests/platform/automation/fake_object.h"
#include "tests/platform/automation/recorder.h"
#include "tools/wordscript/run_script.h"

namespace wordscript {
namespace {

using automation::BoundArguments;
using automation::CallLog;
using automation::FakeObject;
using automation::Variant;
using ::testing::ElementsAre;

// A server with real binding rules, to see its errors reach the script.
class Strict : public automation::DispatchObject {
 public:
  explicit Strict(automation::Liveness live) : DispatchObject(u"Strict", std::move(live)) {
    DefineGetter(u"Count", [] { return Variant::Long(2); });
    DefineMethod(u"Open", {automation::Required(u"FileName", automation::ValueType::kString)},
                 [](const BoundArguments& args) { return Variant::String(u"opened " + args[0].AsString()); });
    DefineGetter(u"Broken", []() -> Variant { throw std::logic_error("server fault"); });
    DefineMethod(u"Quit", {}, [this](const BoundArguments&) {
      automation::Liveness live = liveness();
      live.End();
      return Variant();
    });
  }
};

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class InterpreterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app->Child(u"Selection", u"Selection")->Child(u"Find", u"Find");
    app->Child(u"Documents", u"Documents")->Child(u"Add", u"Document");
    app->SetResult(u"Name", Variant::String(u"Word"));
    automation::RegisterClass(u"Test.App", [this] { return automation::Record(app, u"x", log); });
    automation::RegisterClass(u"Test.Strict", [] { return std::make_shared<Strict>(automation::Liveness()); });
  }
  void TearDown() override {
    automation::UnregisterClass(u"Test.App");
    automation::UnregisterClass(u"Test.Strict");
  }

  Outcome Run(std::string_view script) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunScriptText(script, "/scripts/case", "/out", out, err);
    return {status, out.str(), err.str()};
  }

  std::shared_ptr<FakeObject> app = std::make_shared<FakeObject>(u"Application");
  CallLog log;
};

TEST_F(InterpreterTest, MakesTheCallsAVbClientMakes) {
  const Outcome r =
      Run("Set x = CreateObject(\"Test.App\")\n"
          "x.DisplayAlerts = 0\n"
          "x.Documents.Open \"templates/template1.doc\"\n"
          "Set d = x.Documents.Add(DocumentType:=CLng(0))\n"
          "x.Selection.WholeStory\n"
          "x.Selection.Find.Text = \"год\"\n"
          "x.Selection.Find.Execute Replace:=1\n"
          "Call x.Selection.HomeKey(Unit:=6&)\n"
          "x.Selection.Collapse Direction:=0, Extra:=True\n"
          "d.Saved = True\n"
          "x.Run 1, \"a\" & Chr(13)\n"
          "Call x.Quit()\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(log.Lines(),
              ElementsAre("Let x.DisplayAlerts = Integer 0",  //
                          "Get x.Documents -> Object",        //
                          "Call x.Documents.Open(String \"templates/template1.doc\")",
                          "Get x.Documents -> Object",  //
                          "Call x.Documents.Add(DocumentType:=Long 0)",
                          "Get x.Selection -> Object",  //
                          "Call x.Selection.WholeStory()",
                          "Get x.Selection -> Object",  //
                          "Get x.Selection.Find -> Object", "Let x.Selection.Find.Text = String \"год\"",
                          "Get x.Selection -> Object",  //
                          "Get x.Selection.Find -> Object", "Call x.Selection.Find.Execute(Replace:=Integer 1)",
                          "Get x.Selection -> Object",  //
                          "Call x.Selection.HomeKey(Unit:=Long 6)",
                          "Get x.Selection -> Object",  //
                          "Call x.Selection.Collapse(Direction:=Integer 0, Extra:=Boolean True)",
                          "Let x.Documents.Add(DocumentType:=Long 0).Saved = Boolean True",
                          "Call x.Run(Integer 1, String \"a\" & Chr(13))",  //
                          "Call x.Quit()"));
}

TEST_F(InterpreterTest, ReadsWithoutParenthesesAreGets) {
  const Outcome r =
      Run("Set x = CreateObject(\"Test.App\")\n"
          "Print x.Name\n"
          "Print x.Name()\n"
          "Set d = x.Documents.Add\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(log.Lines(), ElementsAre("Get x.Name -> String \"Word\"", "Call x.Name()", "Get x.Documents -> Object",
                                       "Get x.Documents.Add -> Object"));
}

TEST_F(InterpreterTest, WithBlocksAddressOneObject) {
  const Outcome r =
      Run("Set x = CreateObject(\"Test.App\")\n"
          "With x.Selection.Find\n"
          "  .Text = \"год\"\n"
          "  .Forward = True\n"
          "  Print .Forward\n"
          "  .Execute\n"
          "End With\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "True\n");
  EXPECT_THAT(log.Lines(),
              ElementsAre("Get x.Selection -> Object", "Get x.Selection.Find -> Object",
                          "Let x.Selection.Find.Text = String \"год\"", "Let x.Selection.Find.Forward = Boolean True",
                          "Get x.Selection.Find.Forward -> Boolean True", "Call x.Selection.Find.Execute()"));
}

TEST_F(InterpreterTest, PrintsValuesAsVbShowsThem) {
  const Outcome r =
      Run("' a comment, then a blank line\n"
          "\n"
          "Print \"год\" & \" \" & 2024\n"
          "Print True\n"
          "Print False & \"\"\n"
          "Print 32767 + 1\n"
          "Print -5 - 3\n"
          "Print \"a\" = \"a\", \n"
          "Print\n"
          "Print 1 = 1\n"
          "Print \"1\" <> \"01\"\n"
          "Print Empty = \"\"\n"
          "Print Len(\"abc\" & Chr(13))\n"
          "Print Replace(\"a\" & vbCr & \"b\", vbCr, \"|\")\n"
          "Print ChrW(1105) & Chr(34)\n"
          "Print CInt(\"12\") + CLng(1)\n"
          "Print undefined & \"<\"\n"
          "n = 5: Print n\n"
          "Print ScriptDir() & \" \" & OutputDir\n");
  EXPECT_EQ(r.status, 1);  // the stray comma after "a" = "a"
  EXPECT_EQ(r.err, "Run-time error '1002': Syntax error (line 8)\n");
  EXPECT_EQ(r.out, "");  // nothing runs when the script does not parse

  const Outcome ok =
      Run("Print \"год\" & \" \" & 2024\n"
          "Print True\n"
          "Print False & \"\"\n"
          "Print 32767 + 1\n"
          "Print -5 - 3\n"
          "Print\n"
          "Print 1 = 1\n"
          "Print \"1\" <> \"01\"\n"
          "Print Empty = \"\"\n"
          "Print Len(\"abc\" & Chr(13))\n"
          "Print Replace(\"a\" & vbCr & \"b\", vbCr, \"|\")\n"
          "Print ChrW(1105) & Chr(34)\n"
          "Print CInt(\"12\") + CLng(1)\n"
          "Print undefined & \"<\"\n"
          "n = 5: Print n\n"
          "Print ScriptDir() & \" \" & OutputDir\n");
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(ok.out,
            "год 2024\nTrue\nFalse\n32768\n-8\n\nTrue\nTrue\nTrue\n4\na|b\nё\"\n13\n<\n5\n/scripts/case /out\n");
}

TEST_F(InterpreterTest, RunTimeErrorsNameTheirLine) {
  struct Case {
    std::string script;
    std::string err;
    std::string out;
  } cases[] = {
      {"Print 1\nSet s = CreateObject(\"No.Such\")\nPrint 2\n",
       "Run-time error '429': ActiveX component can't create object (line 2)\n", "1\n"},
      {"Set s = CreateObject(\"Test.Strict\")\n\ns.Frobnicate\n",
       "Run-time error '438': Object doesn't support this property or method (line 3)\n", ""},
      {"Set s = CreateObject(\"Test.Strict\")\ns.Open\n", "Run-time error '449': Argument not optional (line 2)\n", ""},
      {"Set s = CreateObject(\"Test.Strict\")\ns.Open Mode:=1\n",
       "Run-time error '448': Named argument not found (line 2)\n", ""},
      {"Set s = CreateObject(\"Test.Strict\")\nPrint s.Open(\"a\")\ns.Quit\nPrint s.Count\n",
       "Run-time error '462': The remote server machine does not exist or is unavailable (line 4)\n", "opened a\n"},
      {"Set s = CreateObject(\"Test.Strict\")\nWith s\n  Print .Count\n  .Nope = 1\nEnd With\n",
       "Run-time error '438': Object doesn't support this property or method (line 4)\n", "2\n"},
      {"Set s = CreateObject(\"Test.Strict\")\nPrint s.Broken\n",
       "Run-time error '51': Internal error: server fault (line 2)\n", ""},
      {"Set s = CreateObject(\"Test.Strict\")\nWith s.Broken\nEnd With\n",
       "Run-time error '51': Internal error: server fault (line 2)\n", ""},
      {"n = 1\nn.Open \"x\"\n", "Run-time error '424': Object required (line 2)\n", ""},
      {"Set n = 1\n", "Run-time error '424': Object required (line 1)\n", ""},
      {"Set n = Nothing\nn.Open \"x\"\n",
       "Run-time error '91': Object variable or With block variable not set (line 2)\n", ""},
      {"Print Chr(256)\n", "Run-time error '5': Invalid procedure call or argument (line 1)\n", ""},
      {"Print Chr()\n", "Run-time error '449': Argument not optional (line 1)\n", ""},
      {"Print Chr(1, 2)\n", "Run-time error '450': Wrong number of arguments or invalid property assignment (line 1)\n",
       ""},
      {"MsgBox \"hi\"\n", "Run-time error '35': Sub or Function not defined (line 1)\n", ""},
      {"Print 2147483647& + 1\n", "Run-time error '6': Overflow (line 1)\n", ""},
      {"Print \"a\" + 1\n", "Run-time error '13': Type mismatch (line 1)\n", ""},
      {"Print CLng(\"x\") _\n  & \"y\"\n", "Run-time error '13': Type mismatch (line 1)\n", ""},
  };
  for (const Case& c : cases) {
    const Outcome r = Run(c.script);
    EXPECT_EQ(r.status, 1) << c.script;
    EXPECT_EQ(r.err, c.err) << c.script;
    EXPECT_EQ(r.out, c.out) << c.script;
  }
}

TEST_F(InterpreterTest, SyntaxErrorsNameTheirLine) {
  struct Case {
    std::string script;
    int line;
  } cases[] = {
      {"Print 1\nx.Open (\"a\"), 2\n", 2},
      {"x = 1.5\n", 1},
      {"x.Open Name:=1, 2\n", 1},  // positional after named
      {"Call x.Open \"a\"\n", 1},
      {"x.Item(1) = 2\n", 1},
      {"With x\n.Text = 1\n", 3},  // With without End With
      {"End With\n", 1},
      {".Text = 1\n", 1},  // a leading dot outside With
      {"Set = 1\n", 1},
      {"Print (1\n", 1},
      {"Print 1 2\n", 1},
      {"Dim a,\n", 1},
      {"On Error GoTo Handler\n", 1},
      {"On Error Resume\n", 1},
      {"x = \n", 1},
      {"\n\n  \"text\"\n", 3},
  };
  for (const Case& c : cases) {
    const Outcome r = Run(c.script);
    EXPECT_EQ(r.status, 1) << c.script;
    EXPECT_EQ(r.err, "Run-time error '1002': Syntax error (line " + std::to_string(c.line) + ")\n") << c.script;
  }
}

TEST_F(InterpreterTest, LiteralsTakeTheNarrowestTypeThatHoldsThem) {
  const Outcome r = Run(
      "Print TypeName(1) & \" \" & TypeName(32767) & \" \" & TypeName(32768) & \" \" & TypeName(1&) & \" \" & TypeName(7%)\n"
      "Print TypeName(-32768) & \" \" & TypeName(-1) & \" \" & TypeName(32767 + 1) & \" \" & TypeName(\"\")\n"
      "Print TypeName(True) & \" \" & TypeName(Empty) & \" \" & TypeName(Nothing) & \" \" & TypeName(CLng(1))\n"
      "Set x = CreateObject(\"Test.App\")\n"
      "Print TypeName(x) & \" \" & TypeName(x.Selection)\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // Decided: -32768 is a Long, as the literal 32768 is one before it is negated.
  EXPECT_EQ(r.out,
            "Integer Integer Long Long Integer\n"
            "Long Integer Long String\n"
            "Boolean Empty Nothing Long\n"
            "Application Selection\n");
}

TEST_F(InterpreterTest, OnErrorResumeNextTrapsErrorsIntoErr) {
  const Outcome r =
      Run("Set s = CreateObject(\"Test.Strict\")\n"
          "On Error Resume Next\n"
          "s.Nope\n"
          "Print \"after \" & Err.Number & \" \" & Err.Description\n"
          "s.Open\n"
          "Print Err.Number\n"  // the latest error
          "Print s.Count\n"
          "Print Err.Number\n"  // a statement that works leaves Err as it was
          "Err.Clear\n"
          "Print Err.Number & \"/\" & Err.Description & \"/\"\n"
          "With s.Broken\n"
          "  Print \"skipped with its block\"\n"
          "End With\n"
          "Print Err.Number\n"
          "On Error GoTo 0\n"
          "Print Err.Number\n"  // On Error clears Err
          "s.Quit\n"
          "s.Quit\n"
          "Print \"not reached\"\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "after 438 Object doesn't support this property or method\n449\n2\n449\n0//\n51\n0\n");
  EXPECT_EQ(r.err, "Run-time error '462': The remote server machine does not exist or is unavailable (line 18)\n");
}

TEST_F(InterpreterTest, StringAndSpaceBuildLongTexts) {
  const Outcome r =
      Run("Print Len(String(256, \"яz\")) & \" \" & String(3, \"яz\") & String(2, 65) & \"[\" & Space(2) & \"]\"\n"
          "Print String(0, \"a\") & \"|\"\n"
          "Print String(-1, \"a\")\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "256 яяяAA[  ]\n|\n");
  EXPECT_EQ(r.err, "Run-time error '5': Invalid procedure call or argument (line 3)\n");
}

TEST_F(InterpreterTest, DeepNestingIsRefusedNotACrash) {
  const Outcome deep = Run("Print " + std::string(100000, '(') + "1" + std::string(100000, ')') + "\n");
  EXPECT_EQ(deep.err, "Run-time error '28': Out of stack space (line 1)\n");
  const Outcome signs = Run("Print " + std::string(100000, '-') + "1\n");
  EXPECT_EQ(signs.err, "Run-time error '28': Out of stack space (line 1)\n");
  const Outcome fine = Run("Print " + std::string(50, '(') + "-1" + std::string(50, ')') + "\n");
  EXPECT_EQ(fine.out, "-1\n");

  std::string chain = "Print 1";
  for (int i = 0; i < 100000; ++i) chain += " & 1";
  EXPECT_EQ(Run(chain + "\n").err, "Run-time error '28': Out of stack space (line 1)\n");
  std::string members = "x";
  for (int i = 0; i < 100000; ++i) members += ".a";
  EXPECT_EQ(Run(members + "\n").err, "Run-time error '28': Out of stack space (line 1)\n");
  std::string withs;
  for (int i = 0; i < 100000; ++i) withs += "With x\n";
  EXPECT_EQ(Run(withs).err, "Run-time error '28': Out of stack space (line 201)\n");
  std::string short_chain = "Print 1";
  for (int i = 0; i < 500; ++i) short_chain += " & 1";
  EXPECT_EQ(Run(short_chain + "\n").out, std::string(501, '1') + "\n");
}

TEST_F(InterpreterTest, AcceptsByteOrderMarkDimAndCaseInsensitiveKeywords) {
  const Outcome r =
      Run("\xEF\xBB\xBF"
          "DIM a, b\r\nSET x = createobject(\"test.app\")\r\nPRINT X.NAME\r\ncall x.QUIT\r\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Word\n");
}

}  // namespace
}  // namespace wordscript
