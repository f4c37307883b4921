#pragma once
// The tests' one temporary folder: a new, empty folder of the user's own under
// the system's temporary folder, removed with everything in it when the object
// goes (unless Keep() was called, to look at what a failing test left).
//
//   dolmet::testing::TemporaryFolder folder("check-template");
//   const std::filesystem::path file = folder / "template1.doc";   // or folder.path()
#include <chrono>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include "tests/support/utf8_path.h"

namespace dolmet::testing {

class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& purpose = "test") {
    std::random_device device;
    std::mt19937_64 next(device() ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::filesystem::path candidate = base / ("dolmet-" + purpose + "-" + std::to_string(next() % 1000000000));
      std::error_code error;
      // create_directory is false for a folder that exists already: another's.
      if (!std::filesystem::create_directory(candidate, error) || error) continue;
      std::filesystem::permissions(candidate, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                   error);
      path_ = std::move(candidate);
      return;
    }
    throw std::runtime_error("no temporary folder could be made in " + base.string());
  }
  ~TemporaryFolder() {
    if (keep_) return;
    std::error_code ignored;
    // A test may have taken a permission away to see a refusal; the folder must still go.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      if (!it->is_symlink(ignored))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
    }
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // Named as std::filesystem's and Qt's folders name theirs.
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
  // A name written as text is UTF-8 on every system (Windows would read a narrow name in its
  // code page).
  std::filesystem::path operator/(const char* utf8) const { return path_ / Utf8Path(utf8); }
  std::filesystem::path operator/(const std::string& utf8) const { return path_ / Utf8Path(utf8); }
  void Keep() { keep_ = true; }

 private:
  std::filesystem::path path_;
  bool keep_ = false;
};

}  // namespace dolmet::testing
