// The document window is a Qt widget, so the run needs a QApplication
// (offscreen unless told otherwise). Without LibreOffice the checks that need
// it skip, and the process says so to CTest with status 77.
#include <gtest/gtest.h>
#include <QApplication>

#include "tests/whole_run/peer_tools.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  const int status = RUN_ALL_TESTS();
  if (status == 0 && !whole_run::FindProgram("soffice")) return 77;
  return status;
}
