#include "platform/word/package/xml.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/word/package/package_error.h"

namespace word::package {
namespace {

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }
};

bool HasDoctype(const pugi::xml_document& doc) {
  // A DOCTYPE may only stand in the prolog, so the document's own children are enough.
  for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_doctype) return true;
  }
  return false;
}

// When the parse itself fails, a declaration in the bytes still decides the reason, so that
// a DTD pugixml cannot follow is reported as a DTD and not as damage.
bool MentionsDeclaration(std::string_view bytes) {
  for (const std::string_view keyword :
       {std::string_view("<!DOCTYPE"), std::string_view("<!ENTITY")}) {
    if (bytes.find(keyword) != std::string_view::npos) return true;
    // The same in UTF-16, either byte order.
    std::string little, big;
    for (const char c : keyword) {
      little += c;
      little += '\0';
      big += '\0';
      big += c;
    }
    if (bytes.find(little) != std::string_view::npos) return true;
    if (bytes.find(big) != std::string_view::npos) return true;
  }
  return false;
}

// The bytes as a sequence of code units in whichever encoding the document uses (UTF-8,
// UTF-16 or UTF-32, either byte order, as pugixml detects them); units beyond ASCII read as
// 0x80, which is all the prolog scan needs to know about them.
class CodeUnits {
 public:
  explicit CodeUnits(std::string_view bytes) : bytes_(bytes) {
    const auto starts = [&](std::string_view prefix) { return bytes.starts_with(prefix); };
    using namespace std::string_view_literals;
    if (starts("\x00\x00\xFE\xFF"sv)) Set(4, 4, true);
    else if (starts("\xFF\xFE\x00\x00"sv)) Set(4, 4, false);
    else if (starts("\x00\x00\x00<"sv)) Set(0, 4, true);
    else if (starts("<\x00\x00\x00"sv)) Set(0, 4, false);
    else if (starts("\xFE\xFF"sv)) Set(2, 2, true);
    else if (starts("\xFF\xFE"sv)) Set(2, 2, false);
    else if (starts("\x00<"sv)) Set(0, 2, true);
    else if (starts("<\x00"sv)) Set(0, 2, false);
    else if (starts("\xEF\xBB\xBF"sv)) Set(3, 1, false);
  }
  size_t size() const { return (bytes_.size() - start_) / width_; }
  char operator[](size_t i) const {
    uint32_t unit = 0;
    const size_t at = start_ + i * width_;
    for (size_t k = 0; k < width_; ++k) {
      const size_t byte = big_endian_ ? k : width_ - 1 - k;
      unit = unit << 8 | static_cast<unsigned char>(bytes_[at + byte]);
    }
    return unit < 0x80 ? static_cast<char>(unit) : static_cast<char>(0x80);
  }

 private:
  void Set(size_t start, size_t width, bool big_endian) {
    start_ = std::min(start, bytes_.size());
    width_ = width;
    big_endian_ = big_endian;
  }
  std::string_view bytes_;
  size_t start_ = 0;
  size_t width_ = 1;
  bool big_endian_ = false;
};

bool MatchesAt(const CodeUnits& units, size_t i, std::string_view text, bool fold_case) {
  if (i + text.size() > units.size()) return false;
  for (size_t k = 0; k < text.size(); ++k) {
    char c = units[i + k];
    if (fold_case && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != text[k]) return false;
  }
  return true;
}

size_t FindFrom(const CodeUnits& units, size_t i, std::string_view text) {
  for (; i + text.size() <= units.size(); ++i) {
    if (MatchesAt(units, i, text, false)) return i;
  }
  return std::string_view::npos;
}

// Walks the prolog (white space, processing instructions, comments) up to the root element.
bool PrologDeclaresDtd(std::string_view bytes) {
  const CodeUnits units(bytes);
  size_t i = 0;
  while (i < units.size()) {
    const char c = units[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
    } else if (MatchesAt(units, i, "<?", false)) {
      const size_t end = FindFrom(units, i + 2, "?>");
      if (end == std::string_view::npos) return false;
      i = end + 2;
    } else if (MatchesAt(units, i, "<!--", false)) {
      const size_t end = FindFrom(units, i + 4, "-->");
      if (end == std::string_view::npos) return false;
      i = end + 3;
    } else {
      return MatchesAt(units, i, "<!DOCTYPE", true) || MatchesAt(units, i, "<!ENTITY", true);
    }
  }
  return false;
}

void Load(pugi::xml_document& doc, std::string_view bytes, std::string_view part_name,
          const Limits& limits) {
  // A DOM costs many times the text it comes from: a hostile part of tiny elements must not
  // turn into gigabytes of nodes.
  if (bytes.size() > limits.max_xml_part_size) {
    throw PackageError(ErrorReason::kTooLarge, {}, std::string(part_name),
                       std::to_string(bytes.size()) + " bytes of XML");
  }
  // Refused before pugixml ever walks a DTD.
  CheckXmlPrologSafe(bytes, part_name);
  const pugi::xml_parse_result result =
      doc.load_buffer(bytes.data(), bytes.size(), kXmlParseOptions, pugi::encoding_auto);
  if (!result) {
    if (MentionsDeclaration(bytes)) {
      throw PackageError(ErrorReason::kXmlDtd, {}, std::string(part_name));
    }
    throw PackageError(ErrorReason::kInvalidXml, {}, std::string(part_name),
                       std::string(result.description()) + " @" +
                           std::to_string(result.offset));
  }
  if (HasDoctype(doc)) throw PackageError(ErrorReason::kXmlDtd, {}, std::string(part_name));
  if (!doc.document_element()) {
    throw PackageError(ErrorReason::kInvalidXml, {}, std::string(part_name), "no root element");
  }
}

}  // namespace

void CheckXmlPrologSafe(std::string_view bytes, std::string_view part_name) {
  if (PrologDeclaresDtd(bytes)) throw PackageError(ErrorReason::kXmlDtd, {}, std::string(part_name));
}

void CheckXmlSafe(std::string_view bytes, std::string_view part_name, const Limits& limits) {
  pugi::xml_document doc;
  Load(doc, bytes, part_name, limits);
}

pugi::xml_document ParseXml(std::string_view bytes, std::string_view part_name,
                            const Limits& limits) {
  pugi::xml_document doc;
  Load(doc, bytes, part_name, limits);
  return doc;
}

std::string SerializeXml(const pugi::xml_document& doc) {
  StringWriter writer;
  writer.out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
  for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_declaration || node.type() == pugi::node_doctype) continue;
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
  }
  return std::move(writer.out);
}

}  // namespace word::package
