#pragma once
// The program's COM apartment: single-threaded, on the user-interface thread,
// with the busy filter (busy_filter.h) registered as its message filter.
#include <windows.h>

#include "platform/automation/com/busy_filter.h"

namespace automation::com {

// How long a call to a busy server is retried before it fails, and how often.
inline constexpr DWORD kBusyPatienceMs = 30000;
inline constexpr DWORD kBusyRetryIntervalMs = 100;

class Apartment {
 public:
  // Enters the calling thread's apartment (a thread already in a single-threaded one
  // stays in it: Qt enters one for drag and drop) and registers the filter.
  explicit Apartment(DWORD patience_ms = kBusyPatienceMs, DWORD retry_interval_ms = kBusyRetryIntervalMs);
  // Puts back the previous filter and leaves the apartment if this entered it.
  ~Apartment();
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;

  const BusyFilter& Filter() const { return *filter_; }

 private:
  bool entered_ = false;
  BusyFilter* filter_;
  IMessageFilter* previous_filter_ = nullptr;
};

// The apartment of the program, entered on first use on the calling thread
// (the user-interface thread, where every automation call is made) and left at exit.
void EnsureProgramApartment();

}  // namespace automation::com
