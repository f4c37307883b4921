#include "platform/automation/com/variant_conversion.h"

#include <limits>

#include "platform/automation/com/com_object.h"
#include "platform/automation/com/hresult_errors.h"
#include "platform/automation/errors.h"

namespace automation::com {
namespace {

rt::RuntimeError UnsupportedType() { return ErrorFromHresult(DISP_E_BADVARTYPE); }

template <typename T>
Variant Whole(T value) {
  if (value >= static_cast<T>(std::numeric_limits<int32_t>::min()) &&
      value <= static_cast<T>(std::numeric_limits<int32_t>::max())) {
    return Variant::Long(static_cast<int32_t>(value));
  }
  return Variant::Double(static_cast<double>(value));
}

Variant FromDirect(const VARIANT& value) {
  switch (V_VT(&value)) {
    case VT_EMPTY: return Variant();
    case VT_NULL: return Variant::Null();
    case VT_I2: return Variant::Integer(V_I2(&value));
    case VT_I1: return Variant::Integer(V_I1(&value));
    case VT_UI1: return Variant::Integer(V_UI1(&value));
    case VT_I4: return Variant::Long(V_I4(&value));
    case VT_INT: return Variant::Long(V_INT(&value));
    case VT_UI2: return Variant::Long(V_UI2(&value));
    case VT_UI4: return Whole(V_UI4(&value));
    case VT_UINT: return Whole(V_UINT(&value));
    case VT_I8: return Whole(V_I8(&value));
    case VT_UI8: return Whole(V_UI8(&value));
    case VT_R4: return Variant::Double(V_R4(&value));
    case VT_R8: return Variant::Double(V_R8(&value));
    case VT_DATE: return Variant::Double(V_DATE(&value));
    case VT_CY: return Variant::Double(static_cast<double>(V_CY(&value).int64) / 10000.0);
    case VT_DECIMAL: {
      double number = 0;
      DECIMAL decimal = V_DECIMAL(&value);  // the API takes a pointer to a mutable one
      if (FAILED(VarR8FromDec(&decimal, &number))) throw ErrorFromHresult(DISP_E_OVERFLOW);
      return Variant::Double(number);
    }
    case VT_BOOL: return Variant::Boolean(V_BOOL(&value) != VARIANT_FALSE);
    case VT_BSTR: {
      const BSTR text = V_BSTR(&value);
      if (text == nullptr) return Variant::String(u"");
      return Variant::String(std::u16string(reinterpret_cast<const char16_t*>(text), SysStringLen(text)));
    }
    case VT_DISPATCH: return Variant::Object(WrapUnknown(V_DISPATCH(&value)));
    case VT_UNKNOWN: return Variant::Object(WrapUnknown(V_UNKNOWN(&value)));
    case VT_ERROR:
      if (V_ERROR(&value) == DISP_E_PARAMNOTFOUND) return Variant::Missing();
      break;
    default: break;
  }
  throw UnsupportedType();
}

}  // namespace

Variant FromComVariant(const VARIANT& value) {
  if ((V_VT(&value) & VT_ARRAY) != 0) throw UnsupportedType();
  if ((V_VT(&value) & VT_BYREF) == 0) return FromDirect(value);
  if (V_VT(&value) == (VT_BYREF | VT_VARIANT)) {
    if (V_VARIANTREF(&value) == nullptr) throw UnsupportedType();
    return FromComVariant(*V_VARIANTREF(&value));
  }
  OwnedVariant direct;
  const HRESULT copied = VariantCopyInd(direct.get(), const_cast<VARIANT*>(&value));  // only read
  if (FAILED(copied)) throw UnsupportedType();
  return FromDirect(*direct);
}

VARIANT ToComVariant(const Variant& value) {
  VARIANT out;
  VariantInit(&out);
  switch (value.GetType()) {
    case Variant::Type::kEmpty: break;
    case Variant::Type::kNull: V_VT(&out) = VT_NULL; break;
    case Variant::Type::kInteger:
      V_VT(&out) = VT_I2;
      V_I2(&out) = value.AsInteger();
      break;
    case Variant::Type::kLong:
      V_VT(&out) = VT_I4;
      V_I4(&out) = value.AsLong();
      break;
    case Variant::Type::kDouble:
      V_VT(&out) = VT_R8;
      V_R8(&out) = value.AsDouble();
      break;
    case Variant::Type::kBoolean:
      V_VT(&out) = VT_BOOL;
      V_BOOL(&out) = value.AsBoolean() ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case Variant::Type::kString: {
      const std::u16string text = value.AsString();
      const BSTR copy =
          SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
      if (copy == nullptr) throw ErrorFromHresult(E_OUTOFMEMORY);
      V_VT(&out) = VT_BSTR;
      V_BSTR(&out) = copy;
      break;
    }
    case Variant::Type::kObject: {
      const ObjectPtr object = value.AsObject();
      V_VT(&out) = VT_DISPATCH;
      V_DISPATCH(&out) = nullptr;  // Nothing
      if (object == nullptr) break;
      const auto* com_object = dynamic_cast<const ComObject*>(object.get());
      if (com_object == nullptr || com_object->Dispatch() == nullptr) throw errors::TypeMismatch();
      V_DISPATCH(&out) = com_object->Dispatch();
      V_DISPATCH(&out)->AddRef();
      break;
    }
    case Variant::Type::kMissing:
      V_VT(&out) = VT_ERROR;
      V_ERROR(&out) = DISP_E_PARAMNOTFOUND;
      break;
  }
  return out;
}

}  // namespace automation::com
