#pragma once
// One conversion table between COM's VARIANT and the automation layer's Variant.
//
//   VARIANT                         Variant
//   VT_EMPTY                        Empty
//   VT_NULL                         Null
//   VT_I2, VT_I1, VT_UI1            Integer
//   VT_I4, VT_INT, VT_UI2, and VT_UI4, VT_UINT, VT_I8, VT_UI8 in Long's range   Long
//   the same beyond Long's range, VT_R4, VT_R8, VT_DATE (days since 30 Dec 1899),
//   VT_CY (its value, not its scaled integer), VT_DECIMAL                        Double
//   VT_BOOL                         Boolean (VARIANT_TRUE = -1)
//   VT_BSTR                         String (a null BSTR is "")
//   VT_DISPATCH, VT_UNKNOWN         Object (a null pointer is Nothing)
//   VT_ERROR DISP_E_PARAMNOTFOUND   Missing (an optional argument left out)
//   VT_BYREF | any of these         the value it points to
//   VT_ARRAY and every other type   error 458, as no Variant can hold it
//
// Back to COM, each Variant type goes to the first VARIANT type of its row; an
// Object that is not a COM object cannot be passed to a COM server (error 13).
#include <oaidl.h>

#include "platform/automation/variant.h"

namespace automation::com {

Variant FromComVariant(const VARIANT& value);

// The caller owns the result and clears it with VariantClear.
VARIANT ToComVariant(const Variant& value);

// A VARIANT that clears itself.
class OwnedVariant {
 public:
  OwnedVariant() { VariantInit(&value_); }
  explicit OwnedVariant(const Variant& value) : value_(ToComVariant(value)) {}
  ~OwnedVariant() { VariantClear(&value_); }
  OwnedVariant(OwnedVariant&& other) noexcept : value_(other.value_) { VariantInit(&other.value_); }
  OwnedVariant(const OwnedVariant&) = delete;
  OwnedVariant& operator=(const OwnedVariant&) = delete;
  OwnedVariant& operator=(OwnedVariant&&) = delete;

  VARIANT* get() { return &value_; }
  const VARIANT& operator*() const { return value_; }

 private:
  VARIANT value_;
};

}  // namespace automation::com
