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

// Whether each local header of the zip must agree with the central directory
// (libzip's consistency check), as strict readers demand.
enum class ZipCheck { kConsistent, kReadable };

// One line for each thing wrong; none for a sound package.
std::vector<std::string> PackageProblems(const std::filesystem::path& docx, ZipCheck zip = ZipCheck::kConsistent);

}  // namespace whole_run
