#pragma once
// A temporary folder, shell scripts standing in for outside programs, and a PATH that finds
// only them, for the conversion tests.
#include <stdlib.h>
#include <sys/stat.h>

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

// Folders with the few utilities the fake programs' scripts call, but no LibreOffice.
inline std::string UtilitiesOnly(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const char* tool : {"sleep", "sed", "cp", "basename", "cat"}) {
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
