#pragma once
// The message filter of the program's apartment: a call that a busy server
// answers with SERVERCALL_RETRYLATER (Word while it shows a dialog, or is
// still starting) is retried every `retry_interval_ms` until `patience_ms` have
// passed; then, and at once for a call the server rejects outright, the call
// fails with RPC_E_CALL_REJECTED. Incoming calls are all handled.
#include <objidl.h>

#include <atomic>

namespace automation::com {

class BusyFilter final : public IMessageFilter {
 public:
  BusyFilter(DWORD patience_ms, DWORD retry_interval_ms);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD call_type, HTASK caller, DWORD tick_count,
                                             LPINTERFACEINFO interface_info) override;
  DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK callee, DWORD tick_count, DWORD reject_type) override;
  DWORD STDMETHODCALLTYPE MessagePending(HTASK callee, DWORD tick_count, DWORD pending_type) override;

  // How many rejected calls were sent again.
  long Retries() const { return retries_; }

 private:
  ~BusyFilter() = default;
  std::atomic<ULONG> references_{1};
  DWORD patience_ms_;
  DWORD retry_interval_ms_;
  std::atomic<long> retries_{0};
};

}  // namespace automation::com
