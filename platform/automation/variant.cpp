#include "platform/automation/variant.h"

#include <cmath>
#include <limits>

#include "platform/automation/errors.h"
#include "platform/runtime/integer.h"
#include "platform/runtime/utf16.h"

namespace automation {
namespace {

// A string coerces to a number only when it holds a plain decimal number.
double ParseNumber(const std::u16string& text) {
  const std::string utf8 = rt::ToUtf8(text);
  size_t begin = utf8.find_first_not_of(' ');
  size_t end = utf8.find_last_not_of(' ');
  if (begin == std::string::npos) throw errors::TypeMismatch();
  const std::string trimmed = utf8.substr(begin, end - begin + 1);
  size_t used = 0;
  double value = 0;
  try {
    value = std::stod(trimmed, &used);
  } catch (const std::exception&) {
    throw errors::TypeMismatch();
  }
  if (used != trimmed.size() || !std::isfinite(value)) throw errors::TypeMismatch();
  return value;
}

}  // namespace

Variant Variant::Integer(int16_t value) { return Variant(Storage(value)); }
Variant Variant::Long(int32_t value) { return Variant(Storage(value)); }
Variant Variant::Boolean(bool value) { return Variant(Storage(BooleanTag{static_cast<int16_t>(value ? -1 : 0)})); }
Variant Variant::String(std::u16string value) { return Variant(Storage(std::move(value))); }
Variant Variant::Object(ObjectPtr value) { return Variant(Storage(std::move(value))); }

Variant::Type Variant::GetType() const {
  switch (storage_.index()) {
    case 0: return Type::Empty;
    case 1: return Type::Integer;
    case 2: return Type::Long;
    case 3: return Type::Boolean;
    case 4: return Type::String;
    default: return Type::Object;
  }
}

std::u16string Variant::TypeName() const {
  switch (GetType()) {
    case Type::Empty: return u"Empty";
    case Type::Integer: return u"Integer";
    case Type::Long: return u"Long";
    case Type::Boolean: return u"Boolean";
    case Type::String: return u"String";
    case Type::Object: return u"Object";
  }
  return u"Empty";
}

int32_t Variant::AsLong() const {
  switch (GetType()) {
    case Type::Empty: return 0;
    case Type::Integer: return std::get<int16_t>(storage_);
    case Type::Long: return std::get<int32_t>(storage_);
    case Type::Boolean: return std::get<BooleanTag>(storage_).value;
    case Type::String: return rt::CLng(ParseNumber(std::get<std::u16string>(storage_)));
    case Type::Object: break;
  }
  throw errors::TypeMismatch();
}

int16_t Variant::AsInteger() const { return rt::CIntFromLong(AsLong()); }

bool Variant::AsBoolean() const {
  if (GetType() == Type::String) {
    const std::u16string& s = std::get<std::u16string>(storage_);
    if (rt::EqualsIgnoreAsciiCase(s, u"True")) return true;
    if (rt::EqualsIgnoreAsciiCase(s, u"False")) return false;
    return ParseNumber(s) != 0;
  }
  return AsLong() != 0;
}

int16_t Variant::BooleanValue() const { return AsBoolean() ? -1 : 0; }

std::u16string Variant::AsString() const {
  switch (GetType()) {
    case Type::Empty: return u"";
    case Type::Integer:
    case Type::Long: return rt::DecimalString(AsLong());
    case Type::Boolean: return AsBoolean() ? u"True" : u"False";
    case Type::String: return std::get<std::u16string>(storage_);
    case Type::Object: break;
  }
  throw errors::TypeMismatch();
}

ObjectPtr Variant::AsObject() const {
  if (GetType() != Type::Object) throw errors::TypeMismatch();
  return std::get<ObjectPtr>(storage_);
}

bool Variant::operator==(const Variant& other) const { return storage_ == other.storage_; }

}  // namespace automation
