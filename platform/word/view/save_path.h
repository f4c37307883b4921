#pragma once
// Where Save As starts, and the names it writes.
#include <filesystem>

#include <QString>

#include "platform/word/view/viewed_document.h"

namespace word::view {

// The user's documents folder, or the home folder when the desktop names none
// or it does not exist.
std::filesystem::path DefaultSaveFolder();

// What the dialog offers: the document's own file when it has one, otherwise
// "<Name>.docx" (for a new document "Документ1.docx") in DefaultSaveFolder().
std::filesystem::path SuggestedSavePath(const ViewedDocument& document);

// A typed name without an extension gets ".docx"; any other extension stays.
std::filesystem::path WithDocxExtension(std::filesystem::path path);

// File names pass between Qt and the standard library as the bytes the file
// system uses.
QString ToQString(const std::filesystem::path& path);
std::filesystem::path FromQString(const QString& path);

}  // namespace word::view
