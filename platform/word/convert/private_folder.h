#pragma once
// A conversion's own folder: new, only this user may enter it, under a name no other process
// can have taken, and with a lock file held for as long as the conversion runs, so that a later
// run can tell a folder left by a killed program from one in use.
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace word::convert {

inline constexpr std::string_view kPrivateFolderPrefix = "dolmet-convert-";

class PrivateFolder {
 public:
  // Makes "dolmet-convert-<random>" below `root` (the system's temporary folder when empty) and
  // takes its lock. Throws std::runtime_error when it cannot.
  explicit PrivateFolder(const std::filesystem::path& root);
  // Removes the folder with everything in it.
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  void Remove();
  std::filesystem::path path_;
  intptr_t lock_ = -1;  // a file descriptor, or a Windows handle
};

// Removes `folder`, named as PrivateFolder names its folders, when it is this user's and no
// running conversion holds its lock (one without a lock file only when it is old: it may be
// being made this moment).
void RemoveIfLeft(const std::filesystem::path& folder);

}  // namespace word::convert
