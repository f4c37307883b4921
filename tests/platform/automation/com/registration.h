#pragma once
// Registers the tests' local servers (an .exe beside the running test) under their
// ProgIDs in the Wine prefix the tests run in, and takes a ProgID out again.
#include <guiddef.h>

#include <string>

namespace automation::com::testing {

// `server` is the file name of the server beside the running test.
bool RegisterLocalServer(const std::wstring& prog_id, const CLSID& class_id, const std::wstring& server);
// The tests' own server (test_object.h) as test_server.exe.
bool RegisterTestServer();
void UnregisterProgId(const std::wstring& prog_id);

}  // namespace automation::com::testing
