#pragma once
// A base for the tests' hand-written IDispatch servers: reference counting that
// counts the live objects of the process and catches a Release too many, and
// member ids from a hand-made name table (no type library).
#include <oaidl.h>

#include <atomic>
#include <string>
#include <vector>

namespace automation::com::testing {

struct NameEntry {
  std::wstring name;
  DISPID id;
  std::vector<std::wstring> arguments;  // their DISPIDs are their positions: 0, 1, ...
};

class CountedDispatch : public IDispatch {
 public:
  // Objects whose count has not yet dropped to zero, in this process.
  static long Live();
  // Releases made on an object whose count had already dropped to zero.
  static long OverReleased();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** out) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;

  // How many times GetIDsOfNames was asked, by any object of the process.
  static long NameLookups();

 protected:
  explicit CountedDispatch(const std::vector<NameEntry>* names);
  // Lets go of what the object holds, at its last Release.
  virtual void OnLastRelease() {}
  // An object is kept after its last Release, so that one more Release is seen
  // and counted instead of touching freed memory; the tests make few.
  virtual ~CountedDispatch() = default;

 private:
  std::atomic<long> references_{1};
  const std::vector<NameEntry>* names_;
};

// A BSTR copy of `text`.
BSTR Bstr(const std::wstring& text);

}  // namespace automation::com::testing
