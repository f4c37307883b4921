#include "platform/automation/dispatch.h"

#include <stdexcept>

#include "platform/automation/errors.h"
#include "platform/runtime/utf16.h"

namespace automation {

Variant CoerceTo(const Variant& value, ValueType type) {
  switch (type) {
    case ValueType::kAny: return value;
    case ValueType::kInteger: return Variant::Integer(value.AsInteger());
    case ValueType::kLong: return Variant::Long(value.AsLong());
    case ValueType::kBoolean: return Variant::Boolean(value.AsBoolean());
    case ValueType::kString: return Variant::String(value.AsString());
    case ValueType::kObject: return Variant::Object(value.AsObject());
  }
  return value;
}

Parameter Required(std::u16string name, ValueType type) { return Parameter{std::move(name), type, false, Variant()}; }

Parameter Optional(std::u16string name, ValueType type, Variant default_value) {
  return Parameter{std::move(name), type, true, std::move(default_value)};
}

size_t BoundArguments::IndexOf(std::u16string_view name) const {
  for (size_t i = 0; i < parameters_->size(); ++i) {
    if (rt::EqualsIgnoreAsciiCase((*parameters_)[i].name, name)) return i;
  }
  // Asking for a parameter the method never declared is the server's own mistake.
  throw std::logic_error("no such parameter: " + rt::ToUtf8(name));
}

const Variant& BoundArguments::operator[](size_t index) const { return values_.at(index); }
const Variant& BoundArguments::operator[](std::u16string_view name) const { return values_[IndexOf(name)]; }
bool BoundArguments::Passed(size_t index) const { return passed_.at(index); }
bool BoundArguments::Passed(std::u16string_view name) const { return passed_[IndexOf(name)]; }

DispatchObject::DispatchObject(std::u16string class_name, Liveness liveness)
    : class_name_(std::move(class_name)), liveness_(std::move(liveness)) {}

DispatchObject::Member& DispatchObject::Declare(const std::u16string& name) { return members_[rt::AsciiLower(name)]; }

void DispatchObject::DefineGetter(const std::u16string& name, Getter getter) {
  Member& member = Declare(name);
  if (member.getter || member.is_method) throw std::logic_error("member declared twice: " + rt::ToUtf8(name));
  member.getter = std::move(getter);
}

void DispatchObject::DefineSetter(const std::u16string& name, ValueType type, Setter setter) {
  Member& member = Declare(name);
  if (member.setter || member.is_method) throw std::logic_error("member declared twice: " + rt::ToUtf8(name));
  member.set_type = type;
  member.setter = std::move(setter);
}

void DispatchObject::DefineMethod(const std::u16string& name, std::vector<Parameter> parameters, MethodBody body) {
  Member& member = Declare(name);
  if (member.getter || member.setter || member.is_method) {
    throw std::logic_error("member declared twice: " + rt::ToUtf8(name));
  }
  member.is_method = true;
  member.parameters = std::move(parameters);
  member.body = std::move(body);
}

void DispatchObject::DefineDefaultMember(const std::u16string& name) {
  const std::u16string key = rt::AsciiLower(name);
  if (!members_.contains(key)) throw std::logic_error("default member not declared: " + rt::ToUtf8(name));
  default_member_ = key;
}

const DispatchObject::Member& DispatchObject::Find(std::u16string_view name) const {
  // The empty name is the default member (DISPID_VALUE); without one the object supports none.
  const auto it = members_.find(name.empty() ? default_member_ : rt::AsciiLower(name));
  if (it == members_.end()) throw errors::MemberNotFound();
  return it->second;
}

BoundArguments DispatchObject::Bind(const Member& member, const Arguments& positional, const NamedArguments& named) {
  const std::vector<Parameter>& parameters = member.parameters;
  if (positional.size() > parameters.size()) throw errors::WrongNumberOfArguments();

  std::vector<const Variant*> given(parameters.size(), nullptr);
  for (size_t i = 0; i < positional.size(); ++i) given[i] = &positional[i];
  for (const NamedArgument& argument : named) {
    size_t index = 0;
    while (index < parameters.size() && !rt::EqualsIgnoreAsciiCase(parameters[index].name, argument.name)) ++index;
    if (index == parameters.size()) throw errors::NamedArgumentNotFound();
    // A parameter given twice (by position and by name, or twice by name):
    // decided as 450, the error for an argument list that does not fit.
    if (given[index] != nullptr) throw errors::WrongNumberOfArguments();
    given[index] = &argument.value;
  }

  BoundArguments bound;
  bound.parameters_ = &parameters;
  for (size_t i = 0; i < parameters.size(); ++i) {
    // A missing argument counts as not given, so that the parameter takes its default.
    if (given[i] != nullptr && !given[i]->IsMissing()) {
      bound.values_.push_back(CoerceTo(*given[i], parameters[i].type));
      bound.passed_.push_back(true);
    } else if (parameters[i].optional) {
      // A default is of the declared type too; no default stays Empty, so the server can tell.
      const Variant& fallback = parameters[i].default_value;
      bound.values_.push_back(fallback.IsEmpty() ? fallback : CoerceTo(fallback, parameters[i].type));
      bound.passed_.push_back(false);
    } else {
      throw errors::ArgumentNotOptional();
    }
  }
  return bound;
}

Variant DispatchObject::Get(std::u16string_view name) {
  liveness_.Check();
  const Member& member = Find(name);
  if (member.is_method) return member.body(Bind(member, {}, {}));
  if (!member.getter) throw errors::MemberNotFound();
  return member.getter();
}

void DispatchObject::Let(std::u16string_view name, const Variant& value) {
  liveness_.Check();
  const Member& member = Find(name);
  if (!member.setter) throw errors::MemberNotFound();
  member.setter(CoerceTo(value, member.set_type));
}

Variant DispatchObject::Call(std::u16string_view name, const Arguments& positional, const NamedArguments& named) {
  liveness_.Check();
  const Member& member = Find(name);
  if (member.is_method) return member.body(Bind(member, positional, named));
  if (!member.getter) throw errors::MemberNotFound();
  if (positional.empty() && named.empty()) return member.getter();
  // A property has no parameters of its own: arguments go to the default member of the
  // object it holds, as a late-bound client applies them.
  const Variant value = member.getter();
  if (value.GetType() == Variant::Type::kObject && value.AsObject()) {
    return value.AsObject()->Call(u"", positional, named);
  }
  if (!named.empty()) throw errors::NamedArgumentNotFound();
  throw errors::WrongNumberOfArguments();
}

}  // namespace automation
