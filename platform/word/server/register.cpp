#include "platform/word/server/register.h"

#include "platform/automation/registry.h"
#include "platform/word/server/application.h"

namespace word::server {

void RegisterWordApplication() {
  automation::RegisterClass(u"Word.Application", [] { return Application::Create(); });
}

}  // namespace word::server
