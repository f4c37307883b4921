#pragma once
// A late-bound value: what an automation call passes and returns.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <variant>

namespace automation {

class Object;
using ObjectPtr = std::shared_ptr<Object>;

class Variant {
 public:
  enum class Type { kEmpty, kInteger, kLong, kBoolean, kString, kObject };

  Variant() = default;  // Empty
  static Variant Integer(int16_t value);
  static Variant Long(int32_t value);
  static Variant Boolean(bool value);  // stored as True = -1, False = 0
  static Variant String(std::u16string value);
  static Variant Object(ObjectPtr value);

  Type GetType() const;
  bool IsEmpty() const { return GetType() == Type::kEmpty; }
  // The type name as a client sees it: "Empty", "Integer", "Long", "Boolean", "String", "Object".
  std::u16string TypeName() const;

  // Coercions as the runtime makes them; a value that cannot be coerced is
  // error 13 (type mismatch), one out of range is error 6 (overflow).
  int16_t AsInteger() const;
  int32_t AsLong() const;
  bool AsBoolean() const;  // any non-zero number counts as True
  std::u16string AsString() const;
  ObjectPtr AsObject() const;  // error 13 unless the variant holds an object

  // The raw stored value of a Boolean: -1 or 0.
  int16_t BooleanValue() const;

  bool operator==(const Variant& other) const;

 private:
  struct BooleanTag {
    int16_t value;
    bool operator==(const BooleanTag&) const = default;
  };
  using Storage = std::variant<std::monostate, int16_t, int32_t, BooleanTag, std::u16string, ObjectPtr>;
  explicit Variant(Storage storage) : storage_(std::move(storage)) {}
  Storage storage_;
};

// How test frameworks print a Variant: its text form, e.g. `Long 0` (UTF-8).
void PrintTo(const Variant& value, std::ostream* os);

}  // namespace automation
