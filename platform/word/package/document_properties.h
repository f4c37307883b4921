#pragma once
// The package's document properties, as Word writes them for every document it
// creates: the core properties (docProps/core.xml: created and modified dates
// among them, which CREATEDATE and SAVEDATE fields show) and the application's
// (docProps/app.xml), each with its package relationship and content type.
#include <chrono>
#include <string>
#include <string_view>

#include "platform/word/package/package.h"

namespace word::package {

inline constexpr std::string_view kCorePropertiesType =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
inline constexpr std::string_view kExtendedPropertiesType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties";

// A moment as the W3C date and time format (W3CDTF) the core properties use:
// UTC to the second, "2027-01-03T06:20:00Z".
std::string W3cdtf(std::chrono::system_clock::time_point moment);

// Adds both parts to a package that has neither, created and modified at `now`.
void AddDocumentProperties(Package& package, std::chrono::system_clock::time_point now);

// Sets the core properties' modified date to `now`, as saving does; a package
// without core properties is left as it is. Throws PackageError when the part
// is not well-formed XML.
void StampModified(Package& package, std::chrono::system_clock::time_point now);

// The part the package's core-properties relationship names, "" when none does.
std::string CorePropertiesPartName(const Package& package);

}  // namespace word::package
