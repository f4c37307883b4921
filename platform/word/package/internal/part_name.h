#pragma once
// Part names compare without regard to ASCII case, with or without the leading slash that
// [Content_Types].xml writes and the zip does not.
#include <string>
#include <string_view>

namespace word::package {

std::string_view WithoutLeadingSlash(std::string_view name);
// The key parts are looked up by: no leading slash, ASCII letters lowered.
std::string PartKey(std::string_view name);
bool SamePartName(std::string_view a, std::string_view b);

}  // namespace word::package
