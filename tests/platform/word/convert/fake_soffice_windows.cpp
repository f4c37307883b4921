// A stand-in for LibreOffice's soffice.exe: writes each argument it was given and its TEMP
// and TMP as UTF-8 lines into the file DOLMET_FAKE_SOFFICE_RECORD names, as the system hands
// them over (the wide command line and environment), then a "converted" document where
// --outdir says, named after the last argument.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

std::string Utf8(std::wstring_view text) {
  const int size =
      ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  return bytes;
}

std::wstring Variable(const wchar_t* name) {
  std::wstring value(32767, L'\0');
  const DWORD length = ::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
  value.resize(length < value.size() ? length : 0);
  return value;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (words == nullptr || count < 2) return 2;
  std::ofstream record(std::filesystem::path(Variable(L"DOLMET_FAKE_SOFFICE_RECORD")), std::ios::binary);
  std::wstring out_folder;
  for (int i = 1; i < count; ++i) {
    record << "argument " << Utf8(words[i]) << '\n';
    if (std::wstring_view(words[i]) == L"--outdir" && i + 1 < count) out_folder = words[i + 1];
  }
  record << "TEMP " << Utf8(Variable(L"TEMP")) << "\nTMP " << Utf8(Variable(L"TMP")) << '\n';
  const std::filesystem::path source(words[count - 1]);
  std::ofstream(std::filesystem::path(out_folder) / (source.stem().wstring() + L".docx"), std::ios::binary)
      << "converted";
  return record ? 0 : 3;
}
