#include "platform/automation/variant.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/automation/errors.h"
#include "platform/runtime/integer.h"
#include "platform/runtime/utf16.h"

namespace automation {
namespace {

// A string coerces to a number only when it holds a plain decimal number
// (sign, digits, a point, an exponent), surrounded by spaces at most. The
// point is always '.', whatever the process locale says: the C library's
// parsers follow LC_NUMERIC, which a GUI toolkit may set from the user's locale.
double ParseNumber(const std::u16string& text) {
  const size_t begin = text.find_first_not_of(u' ');
  if (begin == std::u16string::npos) throw errors::TypeMismatch();
  const size_t end = text.find_last_not_of(u' ') + 1;
  std::string ascii;
  for (size_t i = begin; i < end; ++i) {
    const char16_t c = text[i];
    if (c > 0x7F) throw errors::TypeMismatch();
    ascii += static_cast<char>(c);
  }
  const char* first = ascii.data();
  const char* last = ascii.data() + ascii.size();
  if (first != last && *first == '+') {
    ++first;  // from_chars takes '-' but not '+'
    if (first != last && *first == '-') throw errors::TypeMismatch();
  }
  if (first == last || !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '.' || *first == '-')) {
    throw errors::TypeMismatch();
  }
  double value = 0;
  const auto [stop, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) throw rt::err::Overflow();
  if (ec != std::errc() || stop != last || !std::isfinite(value)) throw errors::TypeMismatch();  // no inf, nan
  return value;
}

// A Double as the runtime prints it: at most 15 significant digits, the exponent
// written as E+n or E-n.
std::u16string DoubleText(double value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::u16string text;
  for (const char* c = buffer; c != end && ec == std::errc(); ++c) {
    if (*c == 'e') {
      text += u'E';
    } else if (*c == '0' && text.size() >= 2 && text[text.size() - 2] == u'E') {
      continue;  // to_chars pads the exponent to two digits (1e-05); the runtime does not
    } else {
      text += static_cast<char16_t>(*c);
    }
  }
  return text;
}

}  // namespace

Variant Variant::Integer(int16_t value) { return Variant(Storage(value)); }
Variant Variant::Long(int32_t value) { return Variant(Storage(value)); }
Variant Variant::Boolean(bool value) { return Variant(Storage(BooleanTag{static_cast<int16_t>(value ? -1 : 0)})); }
Variant Variant::String(std::u16string value) { return Variant(Storage(std::move(value))); }
Variant Variant::Object(ObjectPtr value) { return Variant(Storage(std::move(value))); }
Variant Variant::Double(double value) { return Variant(Storage(value)); }
Variant Variant::Null() { return Variant(Storage(NullTag{})); }
Variant Variant::Missing() { return Variant(Storage(MissingTag{})); }

Variant::Type Variant::GetType() const {
  switch (storage_.index()) {
    case 0: return Type::kEmpty;
    case 1: return Type::kInteger;
    case 2: return Type::kLong;
    case 3: return Type::kBoolean;
    case 4: return Type::kString;
    case 5: return Type::kObject;
    case 6: return Type::kDouble;
    case 7: return Type::kNull;
    default: return Type::kMissing;
  }
}

std::u16string Variant::TypeName() const {
  switch (GetType()) {
    case Type::kEmpty: return u"Empty";
    case Type::kInteger: return u"Integer";
    case Type::kLong: return u"Long";
    case Type::kBoolean: return u"Boolean";
    case Type::kString: return u"String";
    case Type::kObject: return u"Object";
    case Type::kDouble: return u"Double";
    case Type::kNull: return u"Null";
    case Type::kMissing: return u"Error";
  }
  return u"Empty";
}

int32_t Variant::AsLong() const {
  switch (GetType()) {
    case Type::kEmpty: return 0;
    case Type::kInteger: return std::get<int16_t>(storage_);
    case Type::kLong: return std::get<int32_t>(storage_);
    case Type::kBoolean: return std::get<BooleanTag>(storage_).value;
    case Type::kString: return rt::CLng(ParseNumber(std::get<std::u16string>(storage_)));
    case Type::kDouble: return rt::CLng(std::get<double>(storage_));
    case Type::kNull: throw errors::InvalidUseOfNull();
    case Type::kObject:
    case Type::kMissing: break;
  }
  throw errors::TypeMismatch();
}

double Variant::AsDouble() const {
  switch (GetType()) {
    case Type::kString: return ParseNumber(std::get<std::u16string>(storage_));
    case Type::kDouble: return std::get<double>(storage_);
    default: return AsLong();
  }
}

int16_t Variant::AsInteger() const { return rt::CIntFromLong(AsLong()); }

bool Variant::AsBoolean() const {
  if (GetType() == Type::kString) {
    const std::u16string& s = std::get<std::u16string>(storage_);
    if (rt::EqualsIgnoreAsciiCase(s, u"True")) return true;
    if (rt::EqualsIgnoreAsciiCase(s, u"False")) return false;
    return ParseNumber(s) != 0;
  }
  if (GetType() == Type::kDouble) return std::get<double>(storage_) != 0;
  return AsLong() != 0;
}

int16_t Variant::BooleanValue() const { return AsBoolean() ? -1 : 0; }

std::u16string Variant::AsString() const {
  switch (GetType()) {
    case Type::kEmpty: return u"";
    case Type::kInteger:
    case Type::kLong: return rt::DecimalString(AsLong());
    case Type::kBoolean: return AsBoolean() ? u"True" : u"False";
    case Type::kString: return std::get<std::u16string>(storage_);
    case Type::kDouble: return DoubleText(std::get<double>(storage_));
    case Type::kNull: throw errors::InvalidUseOfNull();
    case Type::kObject:
    case Type::kMissing: break;
  }
  throw errors::TypeMismatch();
}

ObjectPtr Variant::AsObject() const {
  if (GetType() != Type::kObject) throw errors::TypeMismatch();
  return std::get<ObjectPtr>(storage_);
}

bool Variant::operator==(const Variant& other) const { return storage_ == other.storage_; }

}  // namespace automation
