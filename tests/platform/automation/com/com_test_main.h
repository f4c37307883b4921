#pragma once
// What the COM tests share: the apartment they run in (com_test_main.cpp).
#include "platform/automation/com/apartment.h"
#include "platform/automation/object.h"

namespace automation::com::testing {

inline constexpr DWORD kTestPatienceMs = 2000;
extern Apartment* test_apartment;
// An object of the local server, held from start to end: the server ends when its
// last object is released, and one that is ending cannot take a new client.
extern ObjectPtr server_keeper;

}  // namespace automation::com::testing
