#include "platform/automation/com/apartment.h"

#include <objbase.h>

#include "platform/automation/com/hresult_errors.h"

namespace automation::com {

Apartment::Apartment(DWORD patience_ms, DWORD retry_interval_ms)
    : filter_(new BusyFilter(patience_ms, retry_interval_ms)) {
  const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // S_FALSE: already in a single-threaded apartment, still to be left once.
  entered_ = SUCCEEDED(result);
  if (FAILED(result) && result != RPC_E_CHANGED_MODE) {
    filter_->Release();
    throw ErrorFromHresult(result);
  }
  // A multi-threaded apartment (RPC_E_CHANGED_MODE) has no message filter; calls still work.
  CoRegisterMessageFilter(filter_, &previous_filter_);
}

Apartment::~Apartment() {
  IMessageFilter* ours = nullptr;
  CoRegisterMessageFilter(previous_filter_, &ours);
  if (ours != nullptr) ours->Release();
  if (previous_filter_ != nullptr) previous_filter_->Release();
  filter_->Release();
  if (entered_) CoUninitialize();
}

void EnsureProgramApartment() { static const Apartment apartment; }

}  // namespace automation::com
