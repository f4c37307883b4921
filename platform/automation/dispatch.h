#pragma once
// A base for automation servers: an object declares its members by name
// (matched without regard to case) as property getters, property setters and
// methods with named, optionally defaulted parameters; binding the client's
// arguments and raising the errors a late-bound client sees is done here.
//
//   class Find : public automation::DispatchObject {
//    public:
//     explicit Find(automation::Liveness live) : DispatchObject(u"Find", live) {
//       DefineGetter(u"Text", [this] { return Variant::String(text_); });
//       DefineSetter(u"Text", ValueType::kString, [this](const Variant& v) { text_ = v.AsString(); });
//       DefineMethod(u"Execute", {Optional(u"FindText", ValueType::kString), Optional(u"Replace", ValueType::kLong)},
//                    [this](const BoundArguments& args) { ... return Variant::Boolean(found); });
//     }
//   };
//
// A member may be the object's default member (a collection's Item): a client reaches it by
// the empty name, and arguments given to a property that holds an object go to that
// object's default member, so `Documents(1)` is `Documents.Item(1)`.
//
// Errors: 462 for any member once the liveness has ended (checked first); 438
// for an unknown member, a Let without a setter or a Get without a getter; 450
// for too many positional arguments or arguments given to a property; 448 for
// a named argument no parameter has; 449 for a required parameter left out
// (a Missing value counts as left out);
// 13 (or 6) when a value cannot be coerced to the declared type.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/liveness.h"
#include "platform/automation/object.h"
#include "platform/automation/variant.h"

namespace automation {

// The type a parameter or a property assignment is coerced to; Any takes the value as passed.
enum class ValueType { kAny, kInteger, kLong, kBoolean, kString, kObject };

// Coerces with Variant's rules (error 13, or 6 when out of range). Boolean gives -1/0.
Variant CoerceTo(const Variant& value, ValueType type);

struct Parameter {
  std::u16string name;
  ValueType type = ValueType::kAny;
  bool optional = false;
  Variant default_value;  // taken when an optional parameter is not passed
};

Parameter Required(std::u16string name, ValueType type = ValueType::kAny);
Parameter Optional(std::u16string name, ValueType type = ValueType::kAny, Variant default_value = {});

// The arguments of one call, bound to the declared parameters in declaration order.
class BoundArguments {
 public:
  // The value as passed, else the default, either coerced to the declared
  // type; Empty for an optional parameter without a default that was left out.
  const Variant& operator[](size_t index) const;
  const Variant& operator[](std::u16string_view name) const;
  // Whether the client passed it (positionally or by name), as opposed to a default.
  bool Passed(size_t index) const;
  bool Passed(std::u16string_view name) const;
  size_t size() const { return values_.size(); }

 private:
  friend class DispatchObject;
  size_t IndexOf(std::u16string_view name) const;
  const std::vector<Parameter>* parameters_ = nullptr;
  std::vector<Variant> values_;
  std::vector<bool> passed_;
};

class DispatchObject : public Object {
 public:
  using Getter = std::function<Variant()>;
  using Setter = std::function<void(const Variant&)>;
  using MethodBody = std::function<Variant(const BoundArguments&)>;

  // Members usually capture `this`; a copy would call into the original.
  DispatchObject(const DispatchObject&) = delete;
  DispatchObject& operator=(const DispatchObject&) = delete;

  // Get reads a property, or calls a method without arguments (a client may
  // write `x.Documents.Add` without parentheses). Call invokes a method, or
  // reads a property when it is given no arguments.
  Variant Get(std::u16string_view member) final;
  void Let(std::u16string_view member, const Variant& value) final;
  Variant Call(std::u16string_view member, const Arguments& positional, const NamedArguments& named) final;
  std::u16string ClassName() const override { return class_name_; }

  const Liveness& liveness() const { return liveness_; }

 protected:
  DispatchObject(std::u16string class_name, Liveness liveness);

  // A name carries either a property (getter, setter or both) or a method;
  // declaring it twice, or as both, is a programming error (std::logic_error).
  void DefineGetter(const std::u16string& name, Getter getter);
  void DefineSetter(const std::u16string& name, ValueType type, Setter setter);
  void DefineMethod(const std::u16string& name, std::vector<Parameter> parameters, MethodBody body);
  // Names an already declared member as the default one.
  void DefineDefaultMember(const std::u16string& name);

 private:
  struct Member {
    Getter getter;
    ValueType set_type = ValueType::kAny;
    Setter setter;
    bool is_method = false;
    std::vector<Parameter> parameters;
    MethodBody body;
  };
  Member& Declare(const std::u16string& name);
  const Member& Find(std::u16string_view name) const;
  static BoundArguments Bind(const Member& member, const Arguments& positional, const NamedArguments& named);

  std::u16string class_name_;
  Liveness liveness_;
  std::map<std::u16string, Member> members_;  // keyed by the ASCII-lower-cased name
  std::u16string default_member_;             // lower-cased; empty when there is none
};

}  // namespace automation
