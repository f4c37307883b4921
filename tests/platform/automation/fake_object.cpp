#include "tests/platform/automation/fake_object.h"

#include "platform/runtime/utf16.h"

namespace automation {

FakeObject::FakeObject(std::u16string class_name) : class_name_(std::move(class_name)) {}

void FakeObject::SetResult(std::u16string_view member, Variant value) {
  values_[rt::AsciiLower(member)] = std::move(value);
}

std::shared_ptr<FakeObject> FakeObject::Child(std::u16string_view member, std::u16string class_name) {
  Variant& slot = values_[rt::AsciiLower(member)];
  if (slot.GetType() == Variant::Type::kObject) {
    if (auto existing = std::dynamic_pointer_cast<FakeObject>(slot.AsObject())) return existing;
  }
  auto child = std::make_shared<FakeObject>(std::move(class_name));
  slot = Variant::Object(child);
  return child;
}

void FakeObject::SetHandler(std::u16string_view member, Handler handler) {
  handlers_[rt::AsciiLower(member)] = std::move(handler);
}

void FakeObject::SetError(std::u16string_view member, rt::RuntimeError error) {
  errors_.insert_or_assign(rt::AsciiLower(member), std::move(error));
}

void FakeObject::SetErrorForAll(std::optional<rt::RuntimeError> error) { error_for_all_ = std::move(error); }

Variant FakeObject::Value(std::u16string_view member) const {
  const auto it = values_.find(rt::AsciiLower(member));
  return it == values_.end() ? Variant() : it->second;
}

void FakeObject::ThrowIfFailing(const std::u16string& key) const {
  if (error_for_all_) throw *error_for_all_;
  const auto it = errors_.find(key);
  if (it != errors_.end()) throw it->second;
}

Variant FakeObject::Get(std::u16string_view member) { return Call(member, {}, {}); }

void FakeObject::Let(std::u16string_view member, const Variant& value) {
  const std::u16string key = rt::AsciiLower(member);
  ThrowIfFailing(key);
  values_[key] = value;
}

Variant FakeObject::Call(std::u16string_view member, const Arguments& positional, const NamedArguments& named) {
  const std::u16string key = rt::AsciiLower(member);
  ThrowIfFailing(key);
  const auto handler = handlers_.find(key);
  if (handler != handlers_.end()) return handler->second(positional, named);
  return Value(member);
}

}  // namespace automation
