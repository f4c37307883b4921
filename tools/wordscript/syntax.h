#pragma once
// The parsed script: statements holding expression trees.
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/variant.h"

namespace wordscript {

struct Expression;
using ExpressionPtr = std::unique_ptr<Expression>;

struct NamedExpression {
  std::u16string name;
  ExpressionPtr value;
};

struct ArgumentList {
  std::vector<ExpressionPtr> positional;
  std::vector<NamedExpression> named;
};

struct Expression {
  enum class Kind {
    kLiteral,  // literal
    kName,     // name: a variable, or a built-in function (with arguments when given)
    kMember,   // object.name, with arguments when given; object is null inside With for ".name"
    kBinary,   // left op right, op one of & + - = <>
    kNegate,   // -left
  };
  Kind kind = Kind::kLiteral;
  int line = 0;
  int height = 1;  // of the tree below, which evaluation walks by recursion
  automation::Variant literal;
  std::u16string name;  // the name, the member, or the operator
  ExpressionPtr object;
  bool has_arguments = false;  // written with parentheses, or a statement's argument list
  ArgumentList arguments;
  ExpressionPtr left;
  ExpressionPtr right;
};

struct Statement;
using StatementPtr = std::unique_ptr<Statement>;

struct Statement {
  enum class Kind {
    kAssign,   // [Set] target = value; target is a Name or a Member without arguments
    kInvoke,   // [Call] target: a member or function called for its effect
    kPrint,    // Print [value]
    kWith,     // With target ... End With
    kOnError,  // On Error Resume Next (resume_next) or On Error GoTo 0
  };
  Kind kind = Kind::kInvoke;
  int line = 0;
  bool is_set = false;
  bool resume_next = false;
  ExpressionPtr target;
  ExpressionPtr value;
  std::vector<StatementPtr> body;
};

struct Program {
  std::vector<StatementPtr> statements;
};

}  // namespace wordscript
