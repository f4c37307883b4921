#pragma once
// Starting a COM server by its ProgID, as CreateObject does.
#include <string_view>

#include "platform/automation/object.h"

namespace automation::com {

// Whether COM has a class of this ProgID (CLSIDFromProgID succeeds).
bool HasProgId(std::u16string_view prog_id);

// A new instance of the class (in-process or a local server), reached through
// its IDispatch; error 429 when it cannot be created.
ObjectPtr CreateComObject(std::u16string_view prog_id);

}  // namespace automation::com
