#include "tests/platform/automation/com/registration.h"

#include <windows.h>

#include <objbase.h>

#include "tests/platform/automation/com/test_object.h"

namespace automation::com::testing {
namespace {

bool SetDefault(const std::wstring& key, const std::wstring& value) {
  return RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, value.c_str(),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

}  // namespace

bool RegisterLocalServer(const std::wstring& prog_id, const CLSID& class_id, const std::wstring& server) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length == MAX_PATH) return false;
  std::wstring file(path, length);
  file = file.substr(0, file.find_last_of(L"\\/") + 1) + server;
  wchar_t id[64];
  StringFromGUID2(class_id, id, 64);
  const std::wstring class_key = std::wstring(L"CLSID\\") + id;
  return SetDefault(prog_id + L"\\CLSID", id) && SetDefault(class_key + L"\\LocalServer32", L"\"" + file + L"\"") &&
         SetDefault(class_key + L"\\ProgID", prog_id);
}

bool RegisterTestServer() { return RegisterLocalServer(kTestProgId, kTestClassId, L"test_server.exe"); }

void UnregisterProgId(const std::wstring& prog_id) { RegDeleteTreeW(HKEY_CLASSES_ROOT, prog_id.c_str()); }

}  // namespace automation::com::testing
