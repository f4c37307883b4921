#include <windows.h>

#include <cstdio>

#include "platform/runtime/console_output.h"

namespace rt {
namespace {

class WindowsSink : public StandardSink {
 public:
  WindowsSink(HANDLE handle, FILE* file) : handle_(handle), file_(file) {}

  // GetConsoleMode succeeds only on a console's own handle, never on a pipe or a file.
  bool IsConsole() override {
    DWORD mode = 0;
    return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle_, &mode);
  }
  void WriteUnits(std::u16string_view units) override {
    DWORD written = 0;
    (void)::WriteConsoleW(handle_, reinterpret_cast<const wchar_t*>(units.data()), static_cast<DWORD>(units.size()),
                          &written, nullptr);
  }
  // Through the C library, whose text mode ends lines as Windows' text files do.
  void WriteBytes(std::string_view bytes) override {
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::fflush(file_);
  }

 private:
  HANDLE handle_;
  FILE* file_;
};

// A program built for the windowing system starts without standard handles, even from a
// console: it borrows its parent's console, when there is one, to answer what it was asked
// (--help, a wrong option). Redirected streams are handles of their own and need none of this.
HANDLE ParentConsole() {
  static const HANDLE console = [] {
    if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return INVALID_HANDLE_VALUE;
    return ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  }();
  return console;
}

}  // namespace

void WriteStandard(StandardStream stream, std::string_view utf8) {
  const bool output = stream == StandardStream::kOutput;
  FILE* file = output ? stdout : stderr;
  // What the C library still holds goes first, so that the order stays as written.
  std::fflush(file);
  HANDLE handle = ::GetStdHandle(output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (handle == nullptr) handle = ParentConsole();
  WindowsSink sink(handle, file);
  WriteTo(sink, utf8);
}

}  // namespace rt
