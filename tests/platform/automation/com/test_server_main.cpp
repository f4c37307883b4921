// The tests' automation server as a local server: COM starts this program when a
// client creates Dolmet.ComTestServer, and it serves TestObjects from its own
// single-threaded apartment until the last one is released. Its message filter
// turns incoming calls away (SERVERCALL_RETRYLATER) while BusyCalls says so.
#include <windows.h>

#include <objbase.h>

#include "tests/platform/automation/com/local_server.h"
#include "tests/platform/automation/com/test_object.h"

namespace {

using automation::com::testing::busy_calls;
using automation::com::testing::rejected_calls;
using automation::com::testing::TestObject;

class BusyServerFilter final : public IMessageFilter {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IMessageFilter) {
      *out = static_cast<IMessageFilter*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD call_type, HTASK, DWORD, LPINTERFACEINFO info) override {
    // Only the members' calls are turned away; COM's own (reference counts) never are.
    const bool is_member_call = info != nullptr && info->iid == IID_IDispatch;
    if (call_type == CALLTYPE_TOPLEVEL && is_member_call && busy_calls > 0) {
      --busy_calls;
      ++rejected_calls;
      return SERVERCALL_RETRYLATER;
    }
    return SERVERCALL_ISHANDLED;
  }
  DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD, DWORD) override { return static_cast<DWORD>(-1); }
  DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD, DWORD) override { return PENDINGMSG_WAITDEFPROCESS; }
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  static BusyServerFilter filter;
  return automation::com::testing::ServeLocally(
      automation::com::testing::kTestClassId, REGCLS_MULTIPLEUSE,
      [](REFIID iid, void** out) {
        TestObject* object = new TestObject();
        const HRESULT result = object->QueryInterface(iid, out);
        object->Release();
        return result;
      },
      &filter);
}
