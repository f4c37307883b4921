// The tests' automation server as a local server: COM starts this program when a
// client creates Dolmet.ComTestServer, and it serves TestObjects from its own
// single-threaded apartment until the last one is released. Its message filter
// turns incoming calls away (SERVERCALL_RETRYLATER) while BusyCalls says so.
#include <windows.h>

#include <objbase.h>

#include "tests/platform/automation/com/test_object.h"

namespace {

using automation::com::testing::busy_calls;
using automation::com::testing::rejected_calls;
using automation::com::testing::TestObject;

class Factory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // one static instance
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    TestObject* object = new TestObject();
    const HRESULT result = object->QueryInterface(iid, out);
    object->Release();
    served = true;
    return result;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
  bool served = false;
};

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
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  static Factory factory;
  static BusyServerFilter filter;
  CoRegisterMessageFilter(&filter, nullptr);
  DWORD cookie = 0;
  if (FAILED(CoRegisterClassObject(automation::com::testing::kTestClassId, &factory, CLSCTX_LOCAL_SERVER,
                                   REGCLS_MULTIPLEUSE, &cookie))) {
    return 2;
  }
  // Ends when every object it served is released, or after a minute without any client.
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, nullptr);
  DWORD idle_since = GetTickCount();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER) {
      if (factory.served && TestObject::Live() == 0) break;
      if (!factory.served && GetTickCount() - idle_since > 60000) break;
    }
    DispatchMessageW(&message);
  }
  KillTimer(nullptr, timer);
  CoRevokeClassObject(cookie);
  CoUninitialize();
  return 0;
}
