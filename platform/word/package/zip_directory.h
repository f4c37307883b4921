#pragma once
// What a zip's end-of-central-directory record says about its entry count, read from the
// bytes before libzip builds its table of every entry.
#include <cstdint>
#include <optional>
#include <string_view>

namespace word::package {

// The number of entries the archive declares (zip64 included), or nullopt if no end record
// can be found; libzip then reports the damage itself.
std::optional<uint64_t> DeclaredEntryCount(std::string_view zip);

}  // namespace word::package
