// The COM tests' entry: the tests run in one single-threaded apartment with the
// program's busy filter, made impatient (2 s) so that giving up is quick to see,
// and the tests' local server registered in the Wine prefix.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/automation/com/create.h"
#include "platform/runtime/runtime_error.h"
#include "tests/platform/automation/com/com_test_main.h"
#include "tests/platform/automation/com/registration.h"

namespace automation::com::testing {

Apartment* test_apartment = nullptr;
ObjectPtr server_keeper;

}  // namespace automation::com::testing

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  automation::com::Apartment apartment(automation::com::testing::kTestPatienceMs,
                                       automation::com::kBusyRetryIntervalMs);
  automation::com::testing::test_apartment = &apartment;
  if (!automation::com::testing::RegisterTestServer()) {
    fprintf(stderr, "The test server could not be registered\n");
    return 1;
  }
  try {
    automation::com::testing::server_keeper = automation::com::CreateComObject(u"Dolmet.ComTestServer");
  } catch (const rt::RuntimeError& e) {
    fprintf(stderr, "The test server did not start: %s\n", e.what());
    return 1;
  }
  const int status = RUN_ALL_TESTS();
  automation::com::testing::server_keeper = nullptr;
  return status;
}
