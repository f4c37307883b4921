#pragma once
// How a late-bound client turns a failed IDispatch call into its run-time error:
// Err.Number and Err.Description as Visual Basic gives them for the same HRESULT.
#include <windows.h>

#include "platform/runtime/runtime_error.h"

namespace automation::com {

// The error for `result`. `exception` is read when the result is DISP_E_EXCEPTION
// (its deferred fill-in is called first when `fill_in_here`); it may be null otherwise.
// Across processes COM's stub fills the exception in on the server's side: a fill-in
// pointer that still arrives there points into the server's process and is not called.
//
//   DISP_E_EXCEPTION       wCode when set; else its scode mapped as below; the
//                          server's own description when it gave one
//   DISP_E_MEMBERNOTFOUND, DISP_E_UNKNOWNNAME                438
//   DISP_E_PARAMNOTFOUND   448     DISP_E_PARAMNOTOPTIONAL   449
//   DISP_E_BADPARAMCOUNT   450     DISP_E_TYPEMISMATCH       13
//   DISP_E_OVERFLOW        6       DISP_E_BADINDEX           9
//   DISP_E_DIVBYZERO       11      DISP_E_NONAMEDARGS        446
//   DISP_E_BADVARTYPE      458     E_INVALIDARG              5
//   E_OUTOFMEMORY          7       E_NOINTERFACE             430
//   E_NOTIMPL              445     RPC_S_SERVER_UNAVAILABLE  462
//   REGDB_E_CLASSNOTREG, CO_E_CLASSSTRING, CO_E_SERVER_EXEC_FAILURE  429
//   FACILITY_CONTROL (0x800Axxxx)  xxxx, the number the server raised
//   any other              the HRESULT itself as a negative number, "Automation error"
//                          followed by the system's text for it
rt::RuntimeError ErrorFromHresult(HRESULT result, EXCEPINFO* exception = nullptr, bool fill_in_here = true);

// The number alone, as above (for DISP_E_EXCEPTION: of its scode).
int32_t ErrorNumberOf(HRESULT result);

}  // namespace automation::com
