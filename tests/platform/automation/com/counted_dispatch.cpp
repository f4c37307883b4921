#include "tests/platform/automation/com/counted_dispatch.h"

#include <cwctype>

namespace automation::com::testing {
namespace {

std::atomic<long> live{0};
std::atomic<long> over_released{0};
std::atomic<long> name_lookups{0};

bool SameName(const std::wstring& a, const wchar_t* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != 0; ++i) {
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  }
  return i == a.size() && b[i] == 0;
}

}  // namespace

long CountedDispatch::Live() { return live; }
long CountedDispatch::OverReleased() { return over_released; }
long CountedDispatch::NameLookups() { return name_lookups; }

CountedDispatch::CountedDispatch(const std::vector<NameEntry>* names) : names_(names) { ++live; }

HRESULT STDMETHODCALLTYPE CountedDispatch::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDispatch) {
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CountedDispatch::AddRef() { return static_cast<ULONG>(++references_); }

ULONG STDMETHODCALLTYPE CountedDispatch::Release() {
  const long left = --references_;
  if (left == 0) {
    --live;
    OnLastRelease();
  }
  if (left < 0) ++over_released;
  return static_cast<ULONG>(left < 0 ? 0 : left);
}

HRESULT STDMETHODCALLTYPE CountedDispatch::GetTypeInfoCount(UINT* count) {
  *count = 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CountedDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** out) {
  *out = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT STDMETHODCALLTYPE CountedDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  ++name_lookups;
  const NameEntry* member = nullptr;
  for (const NameEntry& entry : *names_) {
    if (SameName(entry.name, names[0])) member = &entry;
  }
  HRESULT result = S_OK;
  ids[0] = member != nullptr ? member->id : DISPID_UNKNOWN;
  if (member == nullptr) result = DISP_E_UNKNOWNNAME;
  for (UINT i = 1; i < count; ++i) {
    ids[i] = DISPID_UNKNOWN;
    for (size_t a = 0; member != nullptr && a < member->arguments.size(); ++a) {
      if (SameName(member->arguments[a], names[i])) ids[i] = static_cast<DISPID>(a);
    }
    if (ids[i] == DISPID_UNKNOWN) result = DISP_E_UNKNOWNNAME;
  }
  return result;
}

BSTR Bstr(const std::wstring& text) { return SysAllocStringLen(text.data(), static_cast<UINT>(text.size())); }

}  // namespace automation::com::testing
