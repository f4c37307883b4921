#pragma once
// The outside programs that judge the saved document: LibreOffice, which
// opens it as a real peer would and writes its text or a PDF, and poppler's
// tools, which read the PDF back and draw its pages.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace whole_run {

// The program on PATH, if installed.
std::optional<std::filesystem::path> FindProgram(const std::string& name);

// Runs a shell command, its output into `log`; true when it exited with 0.
bool RunCommand(const std::string& command, const std::filesystem::path& log);

// Converts each file with one LibreOffice run into `out_folder`, with a
// private profile at `profile` so that no user's settings or running
// instance take part. `target` is what follows --convert-to ("pdf",
// "txt:Text (encoded):UTF8"). Returns "" on success, else what went wrong.
std::string ConvertWithLibreOffice(const std::filesystem::path& soffice,
                                   const std::vector<std::filesystem::path>& files, const std::string& target,
                                   const std::filesystem::path& out_folder, const std::filesystem::path& profile);

// The lines of a UTF-8 text file (a byte-order mark dropped, CR LF or LF).
std::vector<std::u16string> ReadLines(const std::filesystem::path& path);

std::string ReadBytes(const std::filesystem::path& path);

std::string Quoted(const std::filesystem::path& path);

}  // namespace whole_run
