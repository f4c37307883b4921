#include "tests/platform/automation/com/test_object.h"

#include <string>

namespace automation::com::testing {

std::atomic<long> busy_calls{0};
std::atomic<long> rejected_calls{0};

namespace {

enum : DISPID {
  kDescribe = 1,
  kNumber,
  kText,
  kChild,
  kItems,
  kRaise,
  kValue,
  kEcho,
  kTypeOf,
  kBusyCalls,
  kRejected,
  kLive,
};

const std::vector<NameEntry> kNames = {
    {L"Item", DISPID_VALUE, {L"Index"}},
    {L"Describe", kDescribe, {L"First", L"Second", L"Third"}},
    {L"Number", kNumber, {}},
    {L"Text", kText, {}},
    {L"Child", kChild, {}},
    {L"Items", kItems, {}},
    {L"Raise", kRaise, {L"Result", L"WCode", L"SCode", L"Description", L"Deferred"}},
    {L"Value", kValue, {L"Kind"}},
    {L"Echo", kEcho, {L"Value"}},
    {L"TypeOf", kTypeOf, {L"Value"}},
    {L"BusyCalls", kBusyCalls, {}},
    {L"Rejected", kRejected, {}},
    {L"Live", kLive, {}},
};

std::wstring Describe(const VARIANT& v) {
  switch (V_VT(&v)) {
    case VT_EMPTY: return L"EMPTY";
    case VT_NULL: return L"NULL";
    case VT_I2: return L"I2 " + std::to_wstring(V_I2(&v));
    case VT_I4: return L"I4 " + std::to_wstring(V_I4(&v));
    case VT_R8: return L"R8 " + std::to_wstring(V_R8(&v));
    case VT_BOOL: return L"BOOL " + std::to_wstring(V_BOOL(&v));
    case VT_BSTR: return L"BSTR " + std::wstring(V_BSTR(&v), SysStringLen(V_BSTR(&v)));
    case VT_DISPATCH: return V_DISPATCH(&v) ? L"DISPATCH" : L"DISPATCH null";
    case VT_ERROR: return V_ERROR(&v) == DISP_E_PARAMNOTFOUND ? L"MISSING" : L"ERROR";
    default: return L"VT " + std::to_wstring(V_VT(&v));
  }
}

// The argument at `position` of the member's parameter list, named or positional; null when not given.
const VARIANT* Argument(const DISPPARAMS& p, DISPID position) {
  for (UINT i = 0; i < p.cNamedArgs; ++i) {
    if (p.rgdispidNamedArgs[i] == position) return &p.rgvarg[i];
  }
  const UINT positional = p.cArgs - p.cNamedArgs;
  if (static_cast<UINT>(position) >= positional) return nullptr;
  const VARIANT* v = &p.rgvarg[p.cArgs - 1 - position];
  if (V_VT(v) == VT_ERROR && V_ERROR(v) == DISP_E_PARAMNOTFOUND) return nullptr;
  return v;
}

long LongOf(const VARIANT* v, long fallback = 0) {
  if (v == nullptr) return fallback;
  VARIANT copy;
  VariantInit(&copy);
  if (FAILED(VariantChangeType(&copy, const_cast<VARIANT*>(v), 0, VT_I4))) return fallback;
  return V_I4(&copy);
}

std::wstring TextOf(const VARIANT* v) {
  if (v == nullptr) return L"";
  VARIANT copy;
  VariantInit(&copy);
  if (FAILED(VariantChangeType(&copy, const_cast<VARIANT*>(v), 0, VT_BSTR))) return L"";
  std::wstring text(V_BSTR(&copy), SysStringLen(V_BSTR(&copy)));
  VariantClear(&copy);
  return text;
}

// The value put by a DISPATCH_PROPERTYPUT(REF): exactly one argument, named DISPID_PROPERTYPUT.
const VARIANT* PutValue(const DISPPARAMS& p) {
  if (p.cArgs != 1 || p.cNamedArgs != 1 || p.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) return nullptr;
  return &p.rgvarg[0];
}

HRESULT STDMETHODCALLTYPE FillIn(EXCEPINFO* exception) {
  exception->bstrDescription = Bstr(L"Filled in when asked");
  exception->bstrSource = Bstr(L"Dolmet.ComTestServer");
  return S_OK;
}

void SetText(VARIANT* result, const std::wstring& text) {
  V_VT(result) = VT_BSTR;
  V_BSTR(result) = Bstr(text);
}

HRESULT Value(const std::wstring& kind, IDispatch* self, VARIANT* out) {
  static long referenced_long = 42;
  static VARIANT referenced_variant = [] {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = Bstr(L"by reference");
    return v;
  }();
  if (kind == L"R4") {
    V_VT(out) = VT_R4;
    V_R4(out) = 1.5f;
  } else if (kind == L"R8") {
    V_VT(out) = VT_R8;
    V_R8(out) = 2.25;
  } else if (kind == L"DATE") {
    V_VT(out) = VT_DATE;
    V_DATE(out) = 36526.5;  // 1 January 2000, noon
  } else if (kind == L"CY") {
    V_VT(out) = VT_CY;
    V_CY(out).int64 = 12345678;  // 1234.5678
  } else if (kind == L"NULL") {
    V_VT(out) = VT_NULL;
  } else if (kind == L"EMPTY") {
    V_VT(out) = VT_EMPTY;
  } else if (kind == L"I1") {
    V_VT(out) = VT_I1;
    V_I1(out) = -5;
  } else if (kind == L"UI4") {
    V_VT(out) = VT_UI4;
    V_UI4(out) = 4000000000u;
  } else if (kind == L"I8") {
    V_VT(out) = VT_I8;
    V_I8(out) = 77;
  } else if (kind == L"BYREF") {
    V_VT(out) = VT_BYREF | VT_I4;
    V_I4REF(out) = &referenced_long;
  } else if (kind == L"BYREFVARIANT") {
    V_VT(out) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(out) = &referenced_variant;
  } else if (kind == L"ARRAY") {
    SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, 3);
    V_VT(out) = VT_ARRAY | VT_I4;
    V_ARRAY(out) = array;
  } else if (kind == L"UNKNOWN") {
    V_VT(out) = VT_UNKNOWN;
    V_UNKNOWN(out) = self;
    self->AddRef();
  } else if (kind == L"NOTHING") {
    V_VT(out) = VT_DISPATCH;
    V_DISPATCH(out) = nullptr;
  } else if (kind == L"NULLBSTR") {
    V_VT(out) = VT_BSTR;
    V_BSTR(out) = nullptr;
  } else if (kind == L"DECIMAL") {
    VARIANT source;
    VariantInit(&source);
    V_VT(&source) = VT_R8;
    V_R8(&source) = 0.125;
    return VariantChangeType(out, &source, 0, VT_DECIMAL);
  } else {
    return E_INVALIDARG;
  }
  return S_OK;
}

}  // namespace

TestObject::TestObject() : CountedDispatch(&kNames) {}

void TestObject::OnLastRelease() {
  if (child_ != nullptr) child_->Release();
  child_ = nullptr;
}

HRESULT STDMETHODCALLTYPE TestObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                                             VARIANT* result, EXCEPINFO* exception, UINT*) {
  const DISPPARAMS& p = *parameters;
  VARIANT ignored;
  VariantInit(&ignored);
  if (result == nullptr) result = &ignored;
  const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
  const bool put_ref = (flags & DISPATCH_PROPERTYPUTREF) != 0;
  HRESULT outcome = S_OK;
  switch (id) {
    case DISPID_VALUE:
      if (p.cArgs == 0) {
        SetText(result, L"default");
      } else {
        SetText(result, L"item " + TextOf(Argument(p, 0)));
      }
      break;
    case kDescribe: {
      std::wstring text = L"flags " + std::to_wstring(flags) + L" | args ";
      for (UINT i = 0; i < p.cArgs; ++i) text += (i ? L", " : L"") + Describe(p.rgvarg[i]);
      text += L" | named";
      for (UINT i = 0; i < p.cNamedArgs; ++i) text += L" " + std::to_wstring(p.rgdispidNamedArgs[i]);
      SetText(result, text);
      break;
    }
    case kNumber:
    case kText:
      if (put) {
        const VARIANT* value = PutValue(p);
        if (value == nullptr) return DISP_E_PARAMNOTFOUND;
        VARIANT converted;
        VariantInit(&converted);
        outcome = VariantChangeType(&converted, const_cast<VARIANT*>(value), 0, id == kNumber ? VT_I4 : VT_BSTR);
        if (FAILED(outcome)) return DISP_E_TYPEMISMATCH;
        if (id == kNumber) {
          number_ = V_I4(&converted);
        } else {
          text_.assign(V_BSTR(&converted), SysStringLen(V_BSTR(&converted)));
        }
        VariantClear(&converted);
      } else if (p.cArgs != 0) {
        return DISP_E_BADPARAMCOUNT;
      } else if (id == kNumber) {
        V_VT(result) = VT_I4;
        V_I4(result) = number_;
      } else {
        SetText(result, text_);
      }
      break;
    case kChild:
    case kItems:
      if (put) return DISP_E_MEMBERNOTFOUND;  // an object is set, not let
      if (put_ref) {
        const VARIANT* value = PutValue(p);
        if (value == nullptr || V_VT(value) != VT_DISPATCH) return DISP_E_TYPEMISMATCH;
        if (V_DISPATCH(value) != nullptr) V_DISPATCH(value)->AddRef();
        if (child_ != nullptr) child_->Release();
        child_ = V_DISPATCH(value);
        break;
      }
      if (p.cArgs != 0) return DISP_E_BADPARAMCOUNT;
      if (child_ == nullptr) child_ = new TestObject();
      V_VT(result) = VT_DISPATCH;
      V_DISPATCH(result) = child_;
      child_->AddRef();
      break;
    case kRaise: {
      const HRESULT raised = static_cast<HRESULT>(LongOf(Argument(p, 0), E_FAIL));
      if (raised == DISP_E_EXCEPTION && exception != nullptr) {
        exception->wCode = static_cast<WORD>(LongOf(Argument(p, 1)));
        exception->scode = static_cast<SCODE>(LongOf(Argument(p, 2)));
        if (LongOf(Argument(p, 4)) != 0) {
          exception->pfnDeferredFillIn = FillIn;
        } else if (Argument(p, 3) != nullptr) {
          exception->bstrDescription = Bstr(TextOf(Argument(p, 3)));
        }
      }
      return raised;
    }
    case kValue: return Value(TextOf(Argument(p, 0)), this, result);
    case kEcho: {
      const VARIANT* value = Argument(p, 0);
      if (value == nullptr) return DISP_E_PARAMNOTOPTIONAL;
      return VariantCopy(result, const_cast<VARIANT*>(value));
    }
    case kTypeOf: {
      const VARIANT* value = Argument(p, 0);
      V_VT(result) = VT_I4;
      V_I4(result) = value == nullptr ? -1 : V_VT(value);
      break;
    }
    case kBusyCalls:
      if (!put || PutValue(p) == nullptr) return DISP_E_MEMBERNOTFOUND;
      busy_calls = LongOf(PutValue(p));
      break;
    case kRejected:
      V_VT(result) = VT_I4;
      V_I4(result) = rejected_calls;
      break;
    case kLive:
      V_VT(result) = VT_I4;
      V_I4(result) = Live();
      break;
    default: return DISP_E_MEMBERNOTFOUND;
  }
  VariantClear(&ignored);
  return outcome;
}

}  // namespace automation::com::testing
