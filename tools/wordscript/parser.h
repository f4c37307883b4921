#pragma once
// Parses a script into statements. The grammar is a small subset of VB:
//
//   statement  := [Set] target '=' expr | [Call] call | Print [expr] | Dim name {',' name}
//               | With path ... End With | On Error Resume Next | On Error GoTo 0
//   call       := path [arguments]            (arguments without parentheses)
//   path       := primary {'.' name ['(' arguments ')']} | '.' name ...   (inside With)
//   arguments  := argument {',' argument};  argument := expr | name ':=' expr
//   expr       := concat {('=' | '<>') concat};  concat := sum {'&' sum}
//   sum        := unary {('+' | '-') unary};  unary := ['-'] primary
//   primary    := number | string | True | False | Empty | Nothing | vbCr | vbLf | vbCrLf | vbTab
//               | name ['(' arguments ')'] | '(' expr ')'
//
// Keywords and names match without regard to case. Syntax errors (1002) are
// found before anything runs.
#include <string_view>

#include "tools/wordscript/syntax.h"

namespace wordscript {

Program Parse(std::u16string_view source);

}  // namespace wordscript
