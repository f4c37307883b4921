#pragma once
// The main story of a saved .docx read straight from its word/document.xml, as
// Word's character stream: text, 9 for a tab, 11 for a line break, 12 for a page
// break, 14 for a column break, 30 and 31 for the non-breaking and optional
// hyphens, 13 at the end of every paragraph. Field codes and deleted text are
// not part of it. Written apart from the engine, so that the engine's output is
// checked by a reader that is not its own; with it, the checks a consumer makes
// before it will open a package at all.
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct SavedStory {
  std::u16string text;
  // Each paragraph's w:pPr as written (empty when it has none), in order.
  std::vector<std::string> paragraph_properties;
};

// Throws std::runtime_error when the file is not a readable package or the XML is
// not well-formed.
SavedStory ReadSavedStory(const std::filesystem::path& docx);

// Every XML part of the package (.xml and .rels) that is not well-formed, with
// the parser's reason: a consumer refuses a document with any of them.
std::vector<std::string> MalformedXmlParts(const std::filesystem::path& docx);

// Every zip entry whose name could write outside a folder it is extracted to
// (absolute, "..", backslashes, drive letters) or that repeats another's name.
std::vector<std::string> UnsafeEntryNames(const std::filesystem::path& docx);

// Every header or footer reference of the main part's sections whose relationship
// is missing or names a part the package lacks: LibreOffice refuses to load such
// a document at all.
std::vector<std::string> DanglingHeaderFooterReferences(const std::filesystem::path& docx);

}  // namespace e2e
