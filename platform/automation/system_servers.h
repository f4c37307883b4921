#pragma once
// Servers of the system itself behind CreateObject: where the system has its own
// server of a class (a COM class of that ProgID on Windows), CreateObject reaches it;
// where it has none, the server registered in the class registry stands in.
#include <string_view>

namespace automation {

// From now on CreateObject(class_name) first asks the system; the factory already
// registered under the name answers when the system has no such class. Elsewhere
// than on Windows the system has none, and nothing changes.
void PreferSystemServer(std::u16string_view class_name);

}  // namespace automation
