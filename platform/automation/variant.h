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
  // Double, Null and Missing come only from servers reached through COM (a Double also
  // stands for their Single, Date and Currency); the embedded engine never answers them.
  enum class Type { kEmpty, kInteger, kLong, kBoolean, kString, kObject, kDouble, kNull, kMissing };

  Variant() = default;  // Empty
  static Variant Integer(int16_t value);
  static Variant Long(int32_t value);
  static Variant Boolean(bool value);  // stored as True = -1, False = 0
  static Variant String(std::u16string value);
  static Variant Object(ObjectPtr value);
  static Variant Double(double value);
  static Variant Null();
  // An optional argument left out (`f a, , c`): a server takes its default, as if it were not given.
  static Variant Missing();

  Type GetType() const;
  bool IsEmpty() const { return GetType() == Type::kEmpty; }
  bool IsMissing() const { return GetType() == Type::kMissing; }
  // The type name as a client sees it: "Empty", "Integer", "Long", "Boolean", "String", "Object",
  // "Double", "Null", "Error" (a missing argument is an Error value to a client).
  std::u16string TypeName() const;

  // Coercions as the runtime makes them; a value that cannot be coerced is
  // error 13 (type mismatch), one out of range is error 6 (overflow), Null is
  // error 94 (invalid use of Null).
  int16_t AsInteger() const;
  int32_t AsLong() const;
  bool AsBoolean() const;           // any non-zero number counts as True
  std::u16string AsString() const;  // a Double in up to 15 significant digits, "1.5", "1E+20"
  double AsDouble() const;
  ObjectPtr AsObject() const;  // error 13 unless the variant holds an object

  // The raw stored value of a Boolean: -1 or 0.
  int16_t BooleanValue() const;

  bool operator==(const Variant& other) const;

 private:
  struct BooleanTag {
    int16_t value;
    bool operator==(const BooleanTag&) const = default;
  };
  struct NullTag {
    bool operator==(const NullTag&) const = default;
  };
  struct MissingTag {
    bool operator==(const MissingTag&) const = default;
  };
  using Storage = std::variant<std::monostate, int16_t, int32_t, BooleanTag, std::u16string, ObjectPtr, double, NullTag,
                               MissingTag>;
  explicit Variant(Storage storage) : storage_(std::move(storage)) {}
  Storage storage_;
};

// How test frameworks print a Variant: its text form, e.g. `Long 0` (UTF-8).
void PrintTo(const Variant& value, std::ostream* os);

}  // namespace automation
