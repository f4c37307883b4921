#pragma once
// The paragraphs of a document as LibreOffice's XHTML export shows them: each
// paragraph or heading with its text, and for every stretch of the text the
// formatting LibreOffice gives it, as the CSS declarations of the classes
// around it. Automatic class names differ from one export to the next, the
// declarations do not, so two documents can be compared by them.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace whole_run {

struct Stretch {
  std::u16string text;
  // The sorted declarations of the paragraph's class and of every span
  // around the text ("font-size:14pt", "font-weight:bold", …), one per line.
  std::u16string look;
};

struct Block {
  std::u16string tag;  // p, h1 … h6
  std::u16string text;
  std::vector<Stretch> stretches;

  // The look of the character at `offset` in text.
  std::optional<std::u16string> LookAt(size_t offset) const;
  // The looks of the characters [offset, offset + length), each one once.
  std::vector<std::u16string> LooksOf(size_t offset, size_t length) const;
};

// Reads the export; throws std::runtime_error when it is not well-formed.
// Text inside anchors that carry only an id (LibreOffice's outline numbers
// and bookmarks) is left out: it is not the document's own text. No-break
// spaces are read as spaces (the export's way of keeping runs of spaces).
std::vector<Block> ReadXhtmlBlocks(const std::filesystem::path& path);

}  // namespace whole_run
