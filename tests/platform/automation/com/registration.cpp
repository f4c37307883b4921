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

bool RegisterTestServer() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length == MAX_PATH) return false;
  std::wstring server(path, length);
  server = server.substr(0, server.find_last_of(L"\\/") + 1) + L"test_server.exe";
  wchar_t class_id[64];
  StringFromGUID2(kTestClassId, class_id, 64);
  const std::wstring class_key = std::wstring(L"CLSID\\") + class_id;
  return SetDefault(std::wstring(kTestProgId) + L"\\CLSID", class_id) &&
         SetDefault(class_key + L"\\LocalServer32", L"\"" + server + L"\"") &&
         SetDefault(class_key + L"\\ProgID", kTestProgId);
}

void UnregisterProgId(const std::wstring& prog_id) { RegDeleteTreeW(HKEY_CLASSES_ROOT, prog_id.c_str()); }

}  // namespace automation::com::testing
