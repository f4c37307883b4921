#include "tools/wordscript/interpreter.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "platform/automation/errors.h"
#include "platform/automation/registry.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/integer.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/utf16.h"
#include "tools/wordscript/script_error.h"

namespace wordscript {
namespace {

using automation::Arguments;
using automation::NamedArguments;
using automation::ObjectPtr;
using automation::Variant;

bool IsNumeric(const Variant& v) {
  return v.GetType() != Variant::Type::kString && v.GetType() != Variant::Type::kObject;
}

// Forward slashes, as scripts join names, in the program's own text of the path.
std::u16string PathText(const std::filesystem::path& path) {
  std::u16string text = rt::FileNameOfPath(path);
  if constexpr (std::filesystem::path::preferred_separator != '/') std::replace(text.begin(), text.end(), u'\\', u'/');
  return text;
}

// Sums and differences of variants widen from Integer to Long as VB's do;
// beyond a Long is an overflow (there is no floating-point type here).
Variant AddOrSubtract(const Variant& a, const Variant& b, bool subtract) {
  const int64_t x = a.AsLong();
  const int64_t y = b.AsLong();
  const int64_t sum = subtract ? x - y : x + y;
  const bool both_small = a.GetType() != Variant::Type::kLong && b.GetType() != Variant::Type::kLong;
  if (both_small && sum >= INT16_MIN && sum <= INT16_MAX) return Variant::Integer(static_cast<int16_t>(sum));
  if (sum < INT32_MIN || sum > INT32_MAX) throw rt::err::Overflow();
  return Variant::Long(static_cast<int32_t>(sum));
}

std::u16string ReplaceAll(const std::u16string& text, const std::u16string& find, const std::u16string& with) {
  if (find.empty()) return text;
  std::u16string out;
  size_t from = 0;
  for (size_t at = text.find(find); at != std::u16string::npos; at = text.find(find, from)) {
    out.append(text, from, at - from);
    out += with;
    from = at + find.size();
  }
  out.append(text, from, std::u16string::npos);
  return out;
}

// Runs `action`, turning whatever it raises into a ScriptError on `line`.
template <typename Action>
void OnLine(int line, Action action) {
  try {
    action();
  } catch (const ScriptError&) {
    throw;
  } catch (const rt::RuntimeError& error) {
    throw ScriptError(error, line);
  } catch (const std::exception& error) {
    // A fault inside a server, not a run-time error a client should see: still
    // reported on the line that caused it, with what the exception said.
    throw ScriptError(errors::InternalError().Number(),
                      errors::InternalError().Description() + u": " + rt::FromUtf8(error.what()), line);
  }
}

}  // namespace

Interpreter::Interpreter(std::ostream& out, Environment environment)
    : out_(out), environment_(std::move(environment)) {}

void Interpreter::Run(const Program& program) { ExecuteBlock(program.statements); }

void Interpreter::ExecuteBlock(const std::vector<StatementPtr>& statements) {
  for (const StatementPtr& statement : statements) {
    try {
      Execute(*statement);
    } catch (const ScriptError& error) {
      if (!resume_next_) throw;
      err_->Raise(error.Number(), error.Description());
    }
  }
}

Variant Interpreter::Variable(std::u16string_view name) const {
  const auto it = variables_.find(rt::AsciiLower(name));
  return it == variables_.end() ? Variant() : it->second;
}

void Interpreter::Execute(const Statement& statement) {
  OnLine(statement.line, [&] {
    switch (statement.kind) {
      case Statement::Kind::kAssign: {
        const Variant value = Evaluate(*statement.value);
        // Set takes an object (or Nothing); a plain assignment takes anything.
        if (statement.is_set && value.GetType() != Variant::Type::kObject) throw errors::ObjectRequired();
        const Expression& target = *statement.target;
        if (target.kind == Expression::Kind::kName) {
          variables_[rt::AsciiLower(target.name)] = value;
        } else {
          ObjectOf(target.object.get())->Let(target.name, value);
        }
        break;
      }
      case Statement::Kind::kInvoke: Invoke(*statement.target, true); break;
      case Statement::Kind::kPrint: {
        const std::u16string text = statement.value ? Evaluate(*statement.value).AsString() : u"";
        out_ << rt::ToUtf8(text) << '\n';
        out_.flush();
        break;
      }
      case Statement::Kind::kWith: {
        with_objects_.push_back(ObjectOf(statement.target.get()));
        struct Pop {
          std::vector<ObjectPtr>& stack;
          ~Pop() { stack.pop_back(); }
        } pop{with_objects_};
        ExecuteBlock(statement.body);
        break;
      }
      case Statement::Kind::kOnError:
        resume_next_ = statement.resume_next;
        err_->Clear();
        break;
    }
  });
}

Arguments Interpreter::Positional(const ArgumentList& list) {
  Arguments values;
  for (const ExpressionPtr& e : list.positional) values.push_back(Evaluate(*e));
  return values;
}

NamedArguments Interpreter::Named(const ArgumentList& list) {
  NamedArguments values;
  for (const NamedExpression& n : list.named) values.push_back({n.name, Evaluate(*n.value)});
  return values;
}

ObjectPtr Interpreter::ObjectOf(const Expression* e) {
  Variant value;
  if (e == nullptr) {
    if (with_objects_.empty()) throw errors::ObjectRequired();
    return with_objects_.back();
  }
  value = Evaluate(*e);
  if (value.GetType() != Variant::Type::kObject) throw errors::ObjectRequired();
  ObjectPtr object = value.AsObject();
  if (!object) throw errors::ObjectNotSet();
  return object;
}

// A member read without parentheses in an expression is a Get; with
// parentheses, or as a statement of its own, it is a Call.
Variant Interpreter::Invoke(const Expression& e, bool as_statement) {
  if (e.kind == Expression::Kind::kName) {
    // A variable holding an object, given arguments, calls its default member: docs(1).
    if (e.has_arguments) {
      const auto held = variables_.find(rt::AsciiLower(e.name));
      if (held != variables_.end() && held->second.GetType() == Variant::Type::kObject && held->second.AsObject()) {
        return held->second.AsObject()->Call(u"", Positional(e.arguments), Named(e.arguments));
      }
    }
    if (e.has_arguments || as_statement) return CallFunction(e);
    if (rt::EqualsIgnoreAsciiCase(e.name, u"Err")) return Variant::Object(err_);
    const auto it = variables_.find(rt::AsciiLower(e.name));
    if (it != variables_.end()) return it->second;
    // A function without arguments may be named without parentheses, as in VB.
    if (rt::EqualsIgnoreAsciiCase(e.name, u"ScriptDir") || rt::EqualsIgnoreAsciiCase(e.name, u"OutputDir")) {
      return CallFunction(e);
    }
    return Variant();
  }
  const ObjectPtr object = ObjectOf(e.object.get());
  if (e.has_arguments) {
    const Arguments positional = Positional(e.arguments);
    const NamedArguments named = Named(e.arguments);
    return object->Call(e.name, positional, named);
  }
  return object->Get(e.name);
}

Variant Interpreter::CallFunction(const Expression& e) {
  if (!e.arguments.named.empty()) throw automation::errors::NamedArgumentNotFound();
  const Arguments args = Positional(e.arguments);
  const auto is = [&](const char16_t* name, size_t arity) {
    if (!rt::EqualsIgnoreAsciiCase(e.name, name)) return false;
    if (args.size() < arity) throw automation::errors::ArgumentNotOptional();
    if (args.size() > arity) throw automation::errors::WrongNumberOfArguments();
    return true;
  };
  if (is(u"CreateObject", 1)) return Variant::Object(automation::CreateObject(args[0].AsString()));
  if (is(u"Chr", 1)) {
    const int32_t code = args[0].AsLong();
    if (code < 0 || code > 255) throw errors::InvalidProcedureCall();
    return Variant::String(std::u16string(1, static_cast<char16_t>(code)));
  }
  if (is(u"ChrW", 1)) {
    int32_t code = args[0].AsLong();
    if (code < -32768 || code > 65535) throw errors::InvalidProcedureCall();
    if (code < 0) code += 65536;
    return Variant::String(std::u16string(1, static_cast<char16_t>(code)));
  }
  if (is(u"CLng", 1)) return Variant::Long(args[0].AsLong());
  if (is(u"CInt", 1)) return Variant::Integer(args[0].AsInteger());
  if (is(u"CStr", 1)) return Variant::String(args[0].AsString());
  if (is(u"CBool", 1)) return Variant::Boolean(args[0].AsBoolean());
  if (is(u"TypeName", 1)) {
    const Variant& value = args[0];
    if (value.GetType() != Variant::Type::kObject) return Variant::String(value.TypeName());
    return Variant::String(value.AsObject() ? value.AsObject()->ClassName() : u"Nothing");
  }
  if (is(u"String", 2) || is(u"Space", 1)) {
    const int32_t count = args[0].AsLong();
    if (count < 0) throw errors::InvalidProcedureCall();
    char16_t c = u' ';
    if (args.size() == 2) {
      // The character is given as a text (its first character counts) or as a code.
      if (args[1].GetType() == Variant::Type::kString) {
        const std::u16string text = args[1].AsString();
        if (text.empty()) throw errors::InvalidProcedureCall();
        c = text[0];
      } else {
        const int32_t code = args[1].AsLong();
        if (code < 0 || code > 65535) throw errors::InvalidProcedureCall();
        c = static_cast<char16_t>(code);
      }
    }
    return Variant::String(std::u16string(static_cast<size_t>(count), c));
  }
  if (is(u"Len", 1)) return Variant::Long(static_cast<int32_t>(args[0].AsString().size()));
  if (is(u"Replace", 3)) return Variant::String(ReplaceAll(args[0].AsString(), args[1].AsString(), args[2].AsString()));
  if (is(u"ScriptDir", 0)) return Variant::String(PathText(environment_.script_dir));
  if (is(u"OutputDir", 0)) return Variant::String(PathText(environment_.output_dir));
  throw errors::SubOrFunctionNotDefined();
}

Variant Interpreter::BinaryOp(const std::u16string& op, const Variant& a, const Variant& b) {
  if (op == u"&") return Variant::String(a.AsString() + b.AsString());
  if (op == u"+" && a.GetType() == Variant::Type::kString && b.GetType() == Variant::Type::kString) {
    return Variant::String(a.AsString() + b.AsString());  // + of two strings joins them, as in VB
  }
  if (op == u"+" || op == u"-") return AddOrSubtract(a, b, op == u"-");
  // = and <>: two strings (or a string and Empty) compare as text, anything else as numbers.
  bool equal = false;
  const bool a_text = a.GetType() == Variant::Type::kString || a.IsEmpty();
  const bool b_text = b.GetType() == Variant::Type::kString || b.IsEmpty();
  if (a_text && b_text && (a.GetType() == Variant::Type::kString || b.GetType() == Variant::Type::kString)) {
    equal = a.AsString() == b.AsString();
  } else if (a.GetType() == Variant::Type::kObject || b.GetType() == Variant::Type::kObject) {
    throw automation::errors::TypeMismatch();
  } else {
    equal = a.AsLong() == b.AsLong();
  }
  return Variant::Boolean(op == u"=" ? equal : !equal);
}

Variant Interpreter::Evaluate(const Expression& e) {
  switch (e.kind) {
    case Expression::Kind::kLiteral: return e.literal;
    case Expression::Kind::kName:
    case Expression::Kind::kMember: return Invoke(e, false);
    case Expression::Kind::kNegate: {
      const Variant value = Evaluate(*e.left);
      if (!IsNumeric(value) && value.GetType() != Variant::Type::kString) throw automation::errors::TypeMismatch();
      return AddOrSubtract(Variant::Integer(0),
                           value.GetType() == Variant::Type::kString ? Variant::Long(value.AsLong()) : value, true);
    }
    case Expression::Kind::kBinary: {
      const Variant left = Evaluate(*e.left);
      const Variant right = Evaluate(*e.right);
      return BinaryOp(e.name, left, right);
    }
  }
  return Variant();
}

}  // namespace wordscript
