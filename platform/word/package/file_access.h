#pragma once
// The only places the package layer touches the file system.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace word::package {

// Opens the file read-only (never for writing, never blocking on a pipe), checks that it is
// a regular file no larger than `max_size`, and reads it whole. Throws PackageError.
std::string ReadWholeFileReadOnly(const std::filesystem::path& path, uint64_t max_size);

// Writes a new file beside `path` (O_EXCL, mode 0666 less the umask, or the old file's mode),
// syncs it and renames it over `path`. On failure removes the new file and throws SaveError;
// `path` keeps its old content. A symbolic link is followed: the file it names is replaced
// and the link stays. A read-only file is not replaced. Temporaries an interrupted save left
// in the folder more than a minute ago are removed first.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Whether a system error says the disk is full (or the user's quota on it, or the largest file
// the system allows, is reached).
bool IsDiskFull(const std::error_code& code);

}  // namespace word::package
