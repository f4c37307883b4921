#pragma once
// Whether a server instance is still running. Every object of one instance
// holds a copy; copies share one flag, so ending the instance (Quit) makes
// every object it ever handed out answer error 462 from then on.
#include <memory>

namespace automation {

class Liveness {
 public:
  Liveness() : alive_(std::make_shared<bool>(true)) {}

  bool IsAlive() const { return *alive_; }
  void End() { *alive_ = false; }
  // Error 462 once the instance has ended. A late-bound client of a server
  // that has gone sees 462 ("The remote server machine does not exist or is
  // unavailable"), so a client written against the real server meets the
  // same number here instead of a failure of our own.
  void Check() const;

 private:
  std::shared_ptr<bool> alive_;
};

}  // namespace automation
