#pragma once
// A temporary folder, shell scripts standing in for outside programs, and a PATH that finds
// only them, for the conversion tests.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/support/temporary_folder.h"

namespace word::convert::testing {

using dolmet::testing::TemporaryFolder;

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An executable /bin/sh script.
inline std::filesystem::path WriteScript(const std::filesystem::path& path, const std::string& body) {
  WriteText(path, "#!/bin/sh\n" + body);
  chmod(path.c_str(), 0755);
  return path;
}

// PATH set to these folders for the test's lifetime.
class PathOverride {
 public:
  explicit PathOverride(const std::string& folders) {
    if (const char* old = getenv("PATH")) old_ = old;
    setenv("PATH", folders.c_str(), 1);
  }
  ~PathOverride() { setenv("PATH", old_.c_str(), 1); }
  PathOverride(const PathOverride&) = delete;
  PathOverride& operator=(const PathOverride&) = delete;

 private:
  std::string old_;
};

// Whether a process of that id is still running. A killed process may stay a zombie until
// whoever inherited it reaps it, and that counts as gone; the kill itself takes a moment
// to land, so it is given a few seconds.
inline bool ProcessRuns(const std::string& pid_text) {
  if (pid_text.empty()) return false;
  const std::filesystem::path stat = "/proc/" + std::to_string(std::stol(pid_text)) + "/stat";
  for (int tries = 0; tries < 250; ++tries) {
    const std::string line = ReadText(stat);
    const size_t paren = line.rfind(')');
    if (line.empty() || paren == std::string::npos || paren + 2 >= line.size() || line[paren + 2] == 'Z') {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Whether no running process (zombies aside) has `marker` among its arguments, given a few
// seconds for kills to land. Pids written by a script would not do: a program in a process-id
// namespace of its own sees other numbers than the test does.
// A file of /proc read with plain reads: a process that ends while it is read makes the read
// fail (ESRCH), which the standard streams would throw on; its text is then empty.
inline std::string ProcessFileText(const std::filesystem::path& path) {
  std::string text;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[4096];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
  close(fd);
  return text;
}

inline bool NoProcessLeftWith(const std::string& marker) {
  for (int tries = 0; tries < 250; ++tries) {
    bool found = false;
    std::error_code ignored;
    for (auto it = std::filesystem::directory_iterator("/proc", ignored); it != std::filesystem::directory_iterator();
         it.increment(ignored)) {
      const std::filesystem::path& entry = it->path();
      const std::string name = entry.filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::string command = ProcessFileText(entry / "cmdline");
      for (char& c : command) c = c == '\0' ? ' ' : c;
      if (command.find(marker) == std::string::npos) continue;
      const std::string stat = ProcessFileText(entry / "stat");
      const size_t paren = stat.rfind(')');
      if (paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] != 'Z') found = true;
    }
    if (!found) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Folders with the few utilities the fake programs' scripts call, but no LibreOffice.
inline std::string UtilitiesOnly(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const char* tool : {"sleep", "sed", "cp", "basename", "cat", "head", "tr", "setsid", "bash", "touch"}) {
    for (const char* from : {"/usr/bin/", "/bin/"}) {
      std::error_code missing;
      std::filesystem::create_symlink(std::string(from) + tool, folder / tool, missing);
      if (!missing && std::filesystem::exists(folder / tool)) break;
      std::filesystem::remove(folder / tool, missing);
    }
  }
  return folder.string();
}

}  // namespace word::convert::testing
