#pragma once
// The class registry behind CreateObject: servers join it by class name.
#include <functional>
#include <string>
#include <string_view>

#include "platform/automation/object.h"

namespace automation {

using ClassFactory = std::function<ObjectPtr()>;

// Class names match without regard to case. Registering a name again replaces it.
void RegisterClass(std::u16string_view class_name, ClassFactory factory);
void UnregisterClass(std::u16string_view class_name);
// The factory registered under the name; empty when there is none.
ClassFactory RegisteredFactory(std::u16string_view class_name);

// Error 429 for a class nobody registered.
ObjectPtr CreateObject(std::u16string_view class_name);

}  // namespace automation
