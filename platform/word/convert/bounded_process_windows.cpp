// Running an outside program on Windows: CreateProcessW inside a job object, which bounds
// the program and everything it starts, and ends them all when the call returns or the
// caller's process ends (the job's only handle is the caller's). Strings
// are UTF-8 here as everywhere in the engine; Windows gets them as UTF-16.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cwctype>
#include <optional>

#include "platform/word/convert/bounded_process.h"

namespace word::convert {
namespace {

// Arguments and the environment come as UTF-8; a narrow path would be read in the code page.
std::wstring Wide(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

// One argument as the C runtime's parser reads it back: quotes around it when it holds a
// space, a tab or a quote (or is empty), a backslash before each quote, and the backslashes
// that precede a quote or the closing quote doubled.
void AppendQuoted(std::wstring& line, const std::wstring& argument) {
  if (!line.empty()) line.push_back(L' ');
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += argument;
    return;
  }
  line.push_back(L'"');
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"')
      line.append(backslashes * 2 + 1, L'\\');
    else
      line.append(backslashes, L'\\');
    backslashes = 0;
    line.push_back(c);
  }
  line.append(backslashes * 2, L'\\');
  line.push_back(L'"');
}

std::wstring Upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

// The caller's environment with the changes set over it (Windows' names ignore case), as the
// block CreateProcessW takes: "NAME=value\0" entries, then one more NUL.
std::wstring EnvironmentBlock(const std::map<std::string, std::string>& changes) {
  std::vector<std::pair<std::wstring, std::wstring>> set;
  for (const auto& [name, value] : changes) set.emplace_back(Upper(Wide(name)), Wide(name) + L"=" + Wide(value));
  std::wstring block;
  if (wchar_t* strings = ::GetEnvironmentStringsW()) {
    for (const wchar_t* entry = strings; *entry; entry += std::wcslen(entry) + 1) {
      const std::wstring text(entry);
      // "=C:=C:\folder" entries (a drive's current folder) start with their '='.
      const std::wstring name = Upper(text.substr(0, text.find(L'=', 1)));
      if (std::none_of(set.begin(), set.end(), [&](const auto& change) { return change.first == name; })) {
        block += text;
        block.push_back(L'\0');
      }
    }
    ::FreeEnvironmentStringsW(strings);
  }
  for (const auto& change : set) {
    block += change.second;
    block.push_back(L'\0');
  }
  block.push_back(L'\0');
  return block;
}

class Handle {
 public:
  explicit Handle(HANDLE handle = nullptr) : handle_(handle) {}
  ~Handle() {
    if (valid()) ::CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

HANDLE OpenInherited(const std::wstring& name, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return ::CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

ProcessOutcome CouldNotStart() { return {ProcessOutcome::Status::kCouldNotStart, static_cast<int>(::GetLastError())}; }

bool IsFile(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

// The program a registered application names in the registry's App Paths, the way the shell
// starts "soffice.exe" from the Run box.
std::optional<std::filesystem::path> FromAppPaths(const std::wstring& file_name) {
  const std::wstring key = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + file_name;
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    wchar_t value[MAX_PATH * 2];
    DWORD size = sizeof value;
    if (::RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) == ERROR_SUCCESS) {
      std::wstring text(value);
      // The default value may be quoted.
      if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"') text = text.substr(1, text.size() - 2);
      if (IsFile(text)) return std::filesystem::path(text);
    }
  }
  return std::nullopt;
}

}  // namespace

ProcessOutcome RunBounded(const ProcessRun& run) {
  // Whatever the program starts stays in the job, and closing the job's last handle ends it.
  Handle job(::CreateJobObjectW(nullptr, nullptr));
  if (!job.valid()) return CouldNotStart();
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags =
      JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
  if (run.address_space_limit != 0) {
    // Windows bounds the memory a process commits, the nearest it has to an address space.
    limits.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    limits.ProcessMemoryLimit = static_cast<SIZE_T>(run.address_space_limit);
  }
  if (!::SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    return CouldNotStart();
  }

  Handle input(OpenInherited(L"NUL", GENERIC_READ, OPEN_EXISTING));
  Handle output(OpenInherited(run.output_file.empty() ? std::wstring(L"NUL") : run.output_file.wstring(), GENERIC_WRITE,
                              run.output_file.empty() ? OPEN_EXISTING : CREATE_ALWAYS));
  if (!input.valid() || !output.valid()) return CouldNotStart();

  std::wstring command_line;
  AppendQuoted(command_line, run.program.wstring());
  for (const std::string& argument : run.arguments) AppendQuoted(command_line, Wide(argument));
  std::wstring environment = EnvironmentBlock(run.environment_changes);
  const std::wstring folder = run.working_folder.wstring();

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.get();
  startup.hStdOutput = output.get();
  startup.hStdError = output.get();
  PROCESS_INFORMATION process{};
  // Suspended until it is in the job, so that nothing it starts can escape.
  if (!::CreateProcessW(run.program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                        CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
    return CouldNotStart();
  }
  Handle process_handle(process.hProcess);
  Handle thread(process.hThread);
  if (!::AssignProcessToJobObject(job.get(), process.hProcess)) {
    const ProcessOutcome outcome = CouldNotStart();
    ::TerminateProcess(process.hProcess, 1);
    return outcome;
  }
  ::ResumeThread(process.hThread);

  const auto deadline = std::chrono::steady_clock::now() + run.bound;
  std::optional<ProcessOutcome::Status> stopped;
  while (::WaitForSingleObject(process.hProcess, 20) == WAIT_TIMEOUT) {
    if (std::chrono::steady_clock::now() >= deadline) {
      stopped = ProcessOutcome::Status::kTimedOut;
    } else if (run.keep_waiting && !run.keep_waiting()) {
      stopped = ProcessOutcome::Status::kCancelled;
    }
    if (stopped) break;
  }
  // Helpers it left running end with it.
  ::TerminateJobObject(job.get(), 1);
  if (stopped) {
    ::WaitForSingleObject(process.hProcess, 5000);
    return {*stopped, 0};
  }
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  return {ProcessOutcome::Status::kExited, static_cast<int>(code)};
}

// Windows has no bound on the size of the files a process writes.
bool StoppedAtFileSizeLimit(const ProcessOutcome&) { return false; }

std::filesystem::path FindOnPath(const std::string& name) {
  if (name.empty() || name.find_first_of("/\\:") != std::string::npos) return {};
  std::wstring file_name = Wide(name);
  if (!std::filesystem::path(file_name).has_extension()) file_name += L".exe";
  if (const wchar_t* path = _wgetenv(L"PATH")) {
    std::wstring_view rest(path);
    while (true) {
      const size_t separator = rest.find(L';');
      const std::wstring_view folder = rest.substr(0, separator);
      // An empty entry would be the current folder; a program is never looked for there.
      if (!folder.empty()) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / file_name;
        if (IsFile(candidate)) return candidate;
      }
      if (separator == std::wstring_view::npos) break;
      rest.remove_prefix(separator + 1);
    }
  }
  if (std::optional<std::filesystem::path> registered = FromAppPaths(file_name)) return *registered;
  // LibreOffice's installer puts it here, and registers no App Path in some versions.
  for (const wchar_t* variable : {L"ProgramW6432", L"ProgramFiles"}) {
    if (const wchar_t* folder = _wgetenv(variable)) {
      const std::filesystem::path candidate = std::filesystem::path(folder) / L"LibreOffice" / L"program" / file_name;
      if (IsFile(candidate)) return candidate;
    }
  }
  return {};
}

}  // namespace word::convert
