#pragma once
// The tests' own automation server, one object kind with a member of every sort
// the bridge must reach, answering through a hand-made name table:
//
//   Item(Index)                 default member (DISPID_VALUE): "default", or "item " & Index
//   Describe(First, Second, Third)   method: the call as COM delivered it, e.g.
//                               "flags 3 | args BSTR b, I4 1 | named 1" (arguments in rgvarg order)
//   Number, Text                properties (get and let): Long, String; a put without the
//                               named DISPID_PROPERTYPUT is refused (DISP_E_PARAMNOTFOUND)
//   Child                       an object property: get, and set by PROPERTYPUTREF only
//   Items                       an object property without parameters (arguments: DISP_E_BADPARAMCOUNT)
//   Raise(Result, WCode, SCode, Description, Deferred)   fails with Result; for DISP_E_EXCEPTION
//                               fills EXCEPINFO, or leaves it to the deferred fill-in
//   Value(Kind)                 answers a VARIANT of the kind named: "R4", "R8", "DATE", "CY",
//                               "NULL", "EMPTY", "I1", "UI4", "I8", "BYREF", "BYREFVARIANT",
//                               "ARRAY", "UNKNOWN", "NOTHING", "NULLBSTR", "DECIMAL"
//   Echo(Value)                 answers its argument as given; TypeOf(Value) its VARTYPE
//   BusyCalls                   let: the server's message filter turns away that many calls
//   Rejected                    get: how many calls the filter turned away so far
//   Live                        get: the live objects of the server's process
#include <atomic>

#include "tests/platform/automation/com/counted_dispatch.h"

namespace automation::com::testing {

// The test server's class, registered under this ProgID in the Wine prefix of the tests.
inline constexpr wchar_t kTestProgId[] = L"Dolmet.ComTestServer";
// {6B7A1C2E-3D4F-4E5A-9B8C-7D6E5F4A3B21}
inline constexpr CLSID kTestClassId = {0x6b7a1c2e, 0x3d4f, 0x4e5a, {0x9b, 0x8c, 0x7d, 0x6e, 0x5f, 0x4a, 0x3b, 0x21}};

class TestObject final : public CountedDispatch {
 public:
  TestObject();

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                                   EXCEPINFO* exception, UINT* argument_error) override;

 private:
  void OnLastRelease() override;
  IDispatch* child_ = nullptr;
  long number_ = 0;
  std::wstring text_;
};

// Calls the server's message filter is still to turn away, and has turned away.
extern std::atomic<long> busy_calls;
extern std::atomic<long> rejected_calls;

}  // namespace automation::com::testing
