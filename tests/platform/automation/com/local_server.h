#pragma once
// A test's automation server as a local server: registers a class factory for `class_id`,
// which makes each object with `create`, and serves from a single-threaded apartment until
// every object it made is released (CountedDispatch::Live), or a minute passes without a
// client. What WinMain returns: 0 when it served, else the step that failed.
#include <windows.h>

#include <objbase.h>

#include <functional>

namespace automation::com::testing {

// Makes one object and answers QueryInterface(iid, out) on it.
using ObjectMaker = std::function<HRESULT(REFIID iid, void** out)>;

// `registration`: REGCLS_MULTIPLEUSE (one process serves every client) or REGCLS_SINGLEUSE;
// `filter`, when given, answers the incoming calls.
int ServeLocally(const CLSID& class_id, DWORD registration, ObjectMaker create, IMessageFilter* filter = nullptr);

}  // namespace automation::com::testing
