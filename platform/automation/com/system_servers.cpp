#include "platform/automation/system_servers.h"

#include <windows.h>
// windows.h names its window-class functions so; here they are the class registry's.
#undef RegisterClass
#undef UnregisterClass

#include <string>

#include "platform/automation/com/apartment.h"
#include "platform/automation/com/create.h"
#include "platform/automation/errors.h"
#include "platform/automation/registry.h"

namespace automation {

void PreferSystemServer(std::u16string_view class_name) {
  ClassFactory fallback = RegisteredFactory(class_name);
  RegisterClass(class_name, [name = std::u16string(class_name), fallback = std::move(fallback)]() -> ObjectPtr {
    com::EnsureProgramApartment();
    if (com::HasProgId(name)) return com::CreateComObject(name);
    if (!fallback) throw errors::CannotCreateObject();
    return fallback();
  });
}

}  // namespace automation
