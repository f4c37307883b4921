#pragma once
// The temporary a save writes beside its target, on every system: its name and how old a
// leftover must be before the next save may remove it.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace word::package {

// ".dolmet-save-<12 hex digits>.tmp": short whatever the target's name, so a name as long as
// the file system allows still has room for it.
std::string TemporaryName();
bool IsTemporaryName(std::string_view name);

// A temporary older than this belongs to a save that was interrupted, not to one running.
inline constexpr std::chrono::seconds kAbandonedAfter{60};

// The file a symbolic link finally names, so that saving over the link replaces that file
// and keeps the link. A path that is no link is its own target. Throws SaveError on a loop.
std::filesystem::path FollowLinks(std::filesystem::path path);

}  // namespace word::package
