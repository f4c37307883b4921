#pragma once
// Registers the tests' local server (test_server.exe beside the running test) under its
// ProgID in the Wine prefix the tests run in, and takes a ProgID out again.
#include <string>

namespace automation::com::testing {

bool RegisterTestServer();
void UnregisterProgId(const std::wstring& prog_id);

}  // namespace automation::com::testing
