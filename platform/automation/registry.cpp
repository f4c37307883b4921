#include "platform/automation/registry.h"

#include <map>

#include "platform/automation/errors.h"
#include "platform/runtime/utf16.h"

namespace automation {
namespace {

std::map<std::u16string, ClassFactory>& Classes() {
  static std::map<std::u16string, ClassFactory> classes;
  return classes;
}

}  // namespace

void RegisterClass(std::u16string_view class_name, ClassFactory factory) {
  Classes()[rt::AsciiLower(class_name)] = std::move(factory);
}

void UnregisterClass(std::u16string_view class_name) { Classes().erase(rt::AsciiLower(class_name)); }

ClassFactory RegisteredFactory(std::u16string_view class_name) {
  const auto it = Classes().find(rt::AsciiLower(class_name));
  return it == Classes().end() ? ClassFactory() : it->second;
}

ObjectPtr CreateObject(std::u16string_view class_name) {
  const auto it = Classes().find(rt::AsciiLower(class_name));
  if (it == Classes().end()) throw errors::CannotCreateObject();
  ObjectPtr object = it->second();
  if (!object) throw errors::CannotCreateObject();
  return object;
}

}  // namespace automation
