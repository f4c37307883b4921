#include "platform/automation/com/busy_filter.h"

namespace automation::com {

BusyFilter::BusyFilter(DWORD patience_ms, DWORD retry_interval_ms)
    : patience_ms_(patience_ms), retry_interval_ms_(retry_interval_ms) {}

HRESULT STDMETHODCALLTYPE BusyFilter::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IMessageFilter) {
    *out = static_cast<IMessageFilter*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE BusyFilter::AddRef() { return ++references_; }

ULONG STDMETHODCALLTYPE BusyFilter::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

DWORD STDMETHODCALLTYPE BusyFilter::HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) {
  return SERVERCALL_ISHANDLED;
}

DWORD STDMETHODCALLTYPE BusyFilter::RetryRejectedCall(HTASK, DWORD tick_count, DWORD reject_type) {
  // -1 cancels the call; a value below 100 would mean "at once", which only spins.
  if (reject_type != SERVERCALL_RETRYLATER || tick_count >= patience_ms_) return static_cast<DWORD>(-1);
  ++retries_;
  return retry_interval_ms_;
}

DWORD STDMETHODCALLTYPE BusyFilter::MessagePending(HTASK, DWORD, DWORD) {
  // The program processes no input while it waits for Word: the window's messages wait.
  return PENDINGMSG_WAITDEFPROCESS;
}

}  // namespace automation::com
