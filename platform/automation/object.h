#pragma once
// A late-bound object: members are reached by name at call time, without
// regard to letter case, with positional and named arguments.
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/variant.h"

namespace automation {

struct NamedArgument {
  std::u16string name;
  Variant value;
};

using Arguments = std::vector<Variant>;
using NamedArguments = std::vector<NamedArgument>;

class Object {
 public:
  virtual ~Object() = default;

  // Property read.
  virtual Variant Get(std::u16string_view member) = 0;
  // Property assignment.
  virtual void Let(std::u16string_view member, const Variant& value) = 0;
  // Object assignment (`Set x.Member = value`). Only a COM server tells it from Let
  // (DISPATCH_PROPERTYPUTREF); every other object takes it as Let.
  virtual void Set(std::u16string_view member, const Variant& value) { Let(member, value); }
  // Method call (also a property read with arguments).
  virtual Variant Call(std::u16string_view member, const Arguments& positional, const NamedArguments& named) = 0;

  // The class name a client would see, e.g. "Application" or "Selection".
  virtual std::u16string ClassName() const = 0;
};

}  // namespace automation
