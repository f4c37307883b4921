#pragma once
// What a zip's central directory says, read from the bytes before libzip builds its table
// of every entry: the entry count, and names libzip would cut short.
#include <cstdint>
#include <optional>
#include <string_view>

namespace word::package {

// The number of entries the archive declares (zip64 included), or nullopt if no end record
// can be found; libzip then reports the damage itself.
std::optional<uint64_t> DeclaredEntryCount(std::string_view zip);

// Whether an entry's stored name holds a NUL byte. libzip hands names over as C strings, so
// such a name would reach the package cut at the NUL, as a different part. A directory that
// cannot be walked answers false: libzip then reports the damage itself.
bool SomeEntryNameHoldsNul(std::string_view zip);

}  // namespace word::package
