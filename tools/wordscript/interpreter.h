#pragma once
// Runs a parsed script against the automation class registry.
//
// Built-in functions: CreateObject(class), Chr(n) (0..255), ChrW(n), CLng, CInt,
// CStr, CBool, TypeName(v) (a class name for an object), Len(s),
// Replace(s, find, with), String(n, char), Space(n), ScriptDir() (the
// script's folder) and OutputDir() (the folder the tool was started in, for
// files a script writes). Variables need no declaration and start out Empty.
//
// Under On Error Resume Next a failing statement is skipped and its error is
// left in Err (Number, Description, Clear), as in VB; a With block whose
// object cannot be had is skipped whole.
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/automation/object.h"
#include "platform/automation/variant.h"
#include "tools/wordscript/err_object.h"
#include "tools/wordscript/syntax.h"

namespace wordscript {

struct Environment {
  std::filesystem::path script_dir;
  std::filesystem::path output_dir;
};

class Interpreter {
 public:
  // Print writes UTF-8 lines to `out`.
  Interpreter(std::ostream& out, Environment environment);

  // Stops at the first error, as a ScriptError with the statement's line.
  void Run(const Program& program);

  // A variable's value after a run (Empty when never assigned); for tests.
  automation::Variant Variable(std::u16string_view name) const;

 private:
  void ExecuteBlock(const std::vector<StatementPtr>& statements);
  void Execute(const Statement& statement);
  automation::Variant Evaluate(const Expression& e);
  automation::Variant Invoke(const Expression& e, bool as_statement);
  automation::ObjectPtr ObjectOf(const Expression* e);
  automation::Variant CallFunction(const Expression& e);
  automation::Arguments Positional(const ArgumentList& list);
  automation::NamedArguments Named(const ArgumentList& list);
  automation::Variant BinaryOp(const std::u16string& op, const automation::Variant& a, const automation::Variant& b);

  std::ostream& out_;
  Environment environment_;
  std::map<std::u16string, automation::Variant> variables_;  // keyed by the lower-cased name
  std::vector<automation::ObjectPtr> with_objects_;
  std::shared_ptr<ErrObject> err_ = std::make_shared<ErrObject>();
  bool resume_next_ = false;
};

}  // namespace wordscript
