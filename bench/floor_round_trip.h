#pragma once
// The physical floor under any .docx writer: read a package, inflate every entry, deflate
// it again at `level` (libdeflate's, 1 to 12) and write the package, with libdeflate and
// nothing else — no XML is parsed and nothing is changed.
#include <filesystem>

namespace bench {

void FloorRoundTrip(const std::filesystem::path& from, const std::filesystem::path& to, int level);

}  // namespace bench
