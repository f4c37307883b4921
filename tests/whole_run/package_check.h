#pragma once
// What Word checks before it shows a .docx at all, read here with libzip and
// Qt's XML reader rather than the engine's own code: the parts are
// well-formed, each has a content type, each override names a part that is
// there, and every internal relationship (and every r:id the parts use) leads
// to a part of the package.
#include <filesystem>
#include <string>
#include <vector>

namespace whole_run {

// One line for each thing wrong; none for a sound package. The zip itself
// must be consistent too: each local header agrees with the central directory.
std::vector<std::string> PackageProblems(const std::filesystem::path& docx);

}  // namespace whole_run
