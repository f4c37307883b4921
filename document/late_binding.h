#pragma once
// Small helpers that keep the late-bound calls readable: each is one Get, Let or
// Call on the object given, nothing more.
#include <string_view>

#include "platform/automation/object.h"

namespace modMain {

// A property read that yields an object (Selection, Find, Documents, ...).
inline automation::ObjectPtr Member(const automation::ObjectPtr& object, std::u16string_view name) {
  return object->Get(name).AsObject();
}

inline automation::Variant Invoke(const automation::ObjectPtr& object, std::u16string_view name,
                                  const automation::Arguments& positional = {},
                                  const automation::NamedArguments& named = {}) {
  return object->Call(name, positional, named);
}

// The client's `value = True`: a numeric comparison with -1.
inline bool EqualsTrue(const automation::Variant& value) { return value.AsLong() == -1; }

}  // namespace modMain
