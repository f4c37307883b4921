#include "platform/automation/system_servers.h"

namespace automation {

// No COM here: the registered server is the only one.
void PreferSystemServer(std::u16string_view) {}

}  // namespace automation
