#include "platform/word/package/save_temporary.h"

#include <random>
#include <thread>

#include "platform/word/package/package_error.h"

namespace word::package {
namespace {

constexpr std::string_view kTemporaryPrefix = ".dolmet-save-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kRandomDigits = 12;

std::string RandomSuffix() {
  static std::random_device device;
  // The thread's id stands in for the process id a fork would share.
  std::mt19937_64 generator((uint64_t(device()) << 32) ^ device() ^
                            std::hash<std::thread::id>{}(std::this_thread::get_id()));
  static const char kDigits[] = "0123456789abcdef";
  std::string suffix;
  uint64_t value = generator();
  for (size_t i = 0; i < kRandomDigits; ++i, value >>= 4) suffix.push_back(kDigits[value & 15]);
  return suffix;
}

}  // namespace

std::string TemporaryName() { return std::string(kTemporaryPrefix) + RandomSuffix() + std::string(kTemporarySuffix); }

bool IsTemporaryName(std::string_view name) {
  if (name.size() != kTemporaryPrefix.size() + kRandomDigits + kTemporarySuffix.size()) return false;
  if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return false;
  for (const char c : name.substr(kTemporaryPrefix.size(), kRandomDigits)) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::filesystem::path FollowLinks(std::filesystem::path path) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  throw SaveError(ErrorReason::kWriteFailed, path, "too many levels of symbolic links");
}

}  // namespace word::package
