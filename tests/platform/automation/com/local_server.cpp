#include "tests/platform/automation/com/local_server.h"

#include <utility>

#include "tests/platform/automation/com/counted_dispatch.h"

namespace automation::com::testing {
namespace {

class Factory final : public IClassFactory {
 public:
  explicit Factory(ObjectMaker create) : create_(std::move(create)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // lives as long as the server
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    served = true;
    return create_(iid, out);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
  bool served = false;

 private:
  ObjectMaker create_;
};

}  // namespace

int ServeLocally(const CLSID& class_id, DWORD registration, ObjectMaker create, IMessageFilter* filter) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  Factory factory(std::move(create));
  if (filter != nullptr) CoRegisterMessageFilter(filter, nullptr);
  DWORD cookie = 0;
  if (FAILED(CoRegisterClassObject(class_id, &factory, CLSCTX_LOCAL_SERVER, registration, &cookie))) return 2;
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, nullptr);
  const DWORD started = GetTickCount();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER) {
      if (factory.served && CountedDispatch::Live() == 0) break;
      if (!factory.served && GetTickCount() - started > 60000) break;
    }
    DispatchMessageW(&message);
  }
  KillTimer(nullptr, timer);
  CoRevokeClassObject(cookie);
  CoUninitialize();
  return 0;
}

}  // namespace automation::com::testing
