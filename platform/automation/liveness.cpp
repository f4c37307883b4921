#include "platform/automation/liveness.h"

#include "platform/automation/errors.h"

namespace automation {

void Liveness::Check() const {
  if (!IsAlive()) throw errors::ServerUnavailable();
}

}  // namespace automation
