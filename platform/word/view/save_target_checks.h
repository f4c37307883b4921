#pragma once
// What the file system of this system says against writing a file, in words for the user:
// the half of SaveFailureReason that differs between POSIX and Windows.
#include <filesystem>
#include <optional>
#include <string>

namespace word::view {

// `folder` exists and is a folder, and `path` is no folder. Empty when nothing can be seen.
std::optional<std::u16string> SaveTargetProblem(const std::filesystem::path& path, const std::filesystem::path& folder);

// «name», as the messages quote a path.
std::u16string Quoted(const std::filesystem::path& path);

}  // namespace word::view
