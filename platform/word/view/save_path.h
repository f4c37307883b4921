#pragma once
// Where Save As starts, and the names it writes.
#include <filesystem>
#include <string>

#include <QString>

#include "platform/word/view/viewed_document.h"

namespace word::view {

// The user's documents folder, or the home folder when the desktop names none
// or it does not exist.
std::filesystem::path DefaultSaveFolder();

// What the dialog offers: the document's own file when it has one, otherwise
// "<Name>.docx" (for a new document "Документ1.docx") in DefaultSaveFolder().
std::filesystem::path SuggestedSavePath(const ViewedDocument& document);

// A typed name gets ".docx" unless it ends in ".docx" (in any case): a dot elsewhere in the
// name is part of it.
std::filesystem::path WithDocxExtension(std::filesystem::path path);

// Why writing `path` failed, in words for the user: what is wrong with the
// target when that can be seen (its folder missing, not a folder or read-only, a
// folder in the file's place, a read-only file, a name too long), else the
// reason in `engine_reason` (the engine's own text, less the line naming the path).
std::u16string SaveFailureReason(const std::filesystem::path& path, const std::u16string& engine_reason);

// File names pass between Qt and the standard library as the bytes the file
// system uses.
QString ToQString(const std::filesystem::path& path);
std::filesystem::path FromQString(const QString& path);

}  // namespace word::view
