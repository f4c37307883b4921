#include "platform/word/package/xml.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/word/package/large_buffers.h"
#include "platform/word/package/package_error.h"
#include "platform/word/package/xml_text.h"

namespace word::package {

// Notes a parse for the tally alive on this thread, if any.
void CountXmlParse(std::string_view part_name);

namespace {

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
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
  for (const std::string_view keyword : {std::string_view("<!DOCTYPE"), std::string_view("<!ENTITY")}) {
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
    if (starts("\x00\x00\xFE\xFF"sv))
      Set(4, 4, true);
    else if (starts("\xFF\xFE\x00\x00"sv))
      Set(4, 4, false);
    else if (starts("\x00\x00\x00<"sv))
      Set(0, 4, true);
    else if (starts("<\x00\x00\x00"sv))
      Set(0, 4, false);
    else if (starts("\xFE\xFF"sv))
      Set(2, 2, true);
    else if (starts("\xFF\xFE"sv))
      Set(2, 2, false);
    else if (starts("\x00<"sv))
      Set(0, 2, true);
    else if (starts("<\x00"sv))
      Set(0, 2, false);
    else if (starts("\xEF\xBB\xBF"sv))
      Set(3, 1, false);
  }
  size_t size() const { return (bytes_.size() - start_) / width_; }
  size_t width() const { return width_; }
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

bool IsUtf16(std::string_view bytes) {
  if (bytes.size() < 2) return false;
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  const auto b1 = static_cast<unsigned char>(bytes[1]);
  return (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF) || (b0 == 0 && b1 == '<') || (b0 == '<' && b1 == 0);
}

// The encoding the declaration names, lower-cased; "" when there is none.
std::string DeclaredEncoding(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (bytes.substr(0, 5) != "<?xml") return "";
  const size_t end = bytes.find("?>");
  const std::string_view declaration = bytes.substr(0, end);
  const size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return "";
  const size_t quote = declaration.find_first_of("\"'", at);
  if (quote == std::string_view::npos) return "";
  const size_t close = declaration.find(declaration[quote], quote + 1);
  std::string name(declaration.substr(quote + 1, close == std::string_view::npos ? 0 : close - quote - 1));
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return name;
}

// A UTF-16 part as UTF-8, so that it meets the same text checks as a UTF-8 part: pugixml
// would convert it, but lets control characters and their references through. Sets
// `problem` when the bytes are not UTF-16.
std::string Utf16AsUtf8(std::string_view bytes, std::string& problem) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const bool big_endian = (p[0] == 0xFE && p[1] == 0xFF) || (p[0] == 0 && p[1] == '<');
  size_t i = (p[0] == 0xFF || p[0] == 0xFE) ? 2 : 0;  // past a byte order mark
  const auto unit = [&](size_t at) -> uint32_t {
    return big_endian ? uint32_t(p[at]) << 8 | p[at + 1] : uint32_t(p[at + 1]) << 8 | p[at];
  };
  if (bytes.size() % 2 != 0) {
    problem = "odd number of bytes in UTF-16";
    return {};
  }
  std::string out;
  out.reserve(bytes.size() / 2);
  for (; i < bytes.size(); i += 2) {
    uint32_t c = unit(i);
    if (c >= 0xDC00 && c <= 0xDFFF) {
      problem = "unpaired surrogate @" + std::to_string(i);
      return {};
    }
    if (c >= 0xD800 && c <= 0xDBFF) {
      const uint32_t low = i + 3 < bytes.size() ? unit(i + 2) : 0;
      if (low < 0xDC00 || low > 0xDFFF) {
        problem = "unpaired surrogate @" + std::to_string(i);
        return {};
      }
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | c >> 6));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | c >> 12));
      out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | c >> 18));
      out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

void CheckEncoding(std::string_view bytes, std::string_view part_name) {
  if (IsUtf16(bytes)) {
    std::string problem;
    const std::string text = Utf16AsUtf8(bytes, problem);
    if (problem.empty()) problem = detail::Utf8TextProblem(text);
    if (!problem.empty()) throw PackageError(ErrorReason::kInvalidXml, {}, std::string(part_name), problem);
    return;
  }
  const std::string encoding = DeclaredEncoding(bytes);
  if (!encoding.empty() && encoding != "utf-8" && encoding != "utf8") {
    throw PackageError(ErrorReason::kInvalidXml, {}, std::string(part_name), "encoding " + encoding);
  }
  const std::string problem = detail::Utf8TextProblem(bytes);
  if (!problem.empty()) throw PackageError(ErrorReason::kInvalidXml, {}, std::string(part_name), problem);
}

thread_local XmlParseTally* active_tally = nullptr;

// pugixml's own sizes on a 64-bit system: a node is eight pointers, an attribute five.
constexpr uint64_t kNodeBytes = 64;
constexpr uint64_t kAttributeBytes = 40;

// An upper bound of what the tree of a part takes: every node (element, text, comment,
// instruction) begins at or ends before a '<', and every attribute holds a '='. Text with
// '<' or '=' of its own only makes the bound larger.
uint64_t TreeSizeBound(std::string_view bytes) {
  const CodeUnits units(bytes);
  uint64_t tags = 0, equals = 0;
  if (units.width() == 1) {
    const detail::MarkupCounts counts = detail::CountMarkup(bytes);
    tags = counts.tags;
    equals = counts.equals;
  } else {
    for (size_t i = 0; i < units.size(); ++i) {
      const char c = units[i];
      tags += c == '<';
      equals += c == '=';
    }
  }
  return (tags + 1) * kNodeBytes + equals * kAttributeBytes;
}

// A '<' takes at least three bytes of markup ("<a>", "<a/>"), an attribute five (' a=""'),
// and no byte is both: the bound is at most 64/3 bytes a byte, so a part too short to
// exceed it is not counted at all (an ordinary note, up to some 2,000 pages).
bool MayExceedTreeSize(std::string_view bytes, uint64_t limit) {
  constexpr uint64_t kMostTreeBytesPerByte = kNodeBytes / 3 + 1;
  return static_cast<uint64_t>(bytes.size()) * kMostTreeBytesPerByte + kNodeBytes > limit;
}

// An upper bound of the namespace declarations of a part: every one is an attribute named
// "xmlns" or "xmlns:..." after white space (and before ':', '=' or white space, which may
// stand before the '='). Text holding such words only makes it larger.
uint64_t DeclarationsBound(std::string_view bytes) {
  const CodeUnits units(bytes);
  constexpr std::string_view kName = "xmlns";
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  uint64_t count = 0;
  if (units.width() == 1) {
    for (size_t at = bytes.find(kName, 1); at != std::string_view::npos; at = bytes.find(kName, at + kName.size())) {
      const size_t after = at + kName.size();
      count += space(bytes[at - 1]) && after < bytes.size() &&
               (bytes[after] == ':' || bytes[after] == '=' || space(bytes[after]));
    }
    return count;
  }
  for (size_t i = 1; i + kName.size() < units.size(); ++i) {
    if (!space(units[i - 1])) continue;
    size_t k = 0;
    while (k < kName.size() && units[i + k] == kName[k]) ++k;
    count += k == kName.size() && (units[i + k] == ':' || units[i + k] == '=' || space(units[i + k]));
  }
  return count;
}

// A declaration takes at least eight bytes (' xmlns=""'): a part shorter than that many
// times the limit cannot pass it, and is not searched.
bool MayExceedDeclarations(std::string_view bytes, uint64_t limit) {
  constexpr uint64_t kLeastDeclarationBytes = 8;
  return static_cast<uint64_t>(bytes.size()) > limit * kLeastDeclarationBytes;
}

void Load(pugi::xml_document& doc, std::string_view bytes, std::string_view part_name, const Limits& limits) {
  CountXmlParse(part_name);
  // A DOM costs many times the text it comes from: a hostile part of tiny elements must not
  // turn into gigabytes of nodes.
  if (bytes.size() > limits.max_xml_part_size) {
    throw PackageError(ErrorReason::kTooLarge, {}, std::string(part_name),
                       std::to_string(bytes.size()) + " bytes of XML");
  }
  if (MayExceedTreeSize(bytes, limits.max_xml_tree_size)) {
    if (const uint64_t bound = TreeSizeBound(bytes); bound > limits.max_xml_tree_size) {
      throw PackageError(ErrorReason::kTooLarge, {}, std::string(part_name),
                         "XML whose tree would take about " + std::to_string(bound >> 20) + " MiB");
    }
  }
  if (MayExceedDeclarations(bytes, limits.max_namespace_declarations)) {
    if (const uint64_t declarations = DeclarationsBound(bytes); declarations > limits.max_namespace_declarations) {
      throw PackageError(ErrorReason::kTooManyNamespaces, {}, std::string(part_name),
                         std::to_string(declarations) + " namespace declarations");
    }
  }
  // Refused before pugixml ever walks a DTD.
  CheckXmlPrologSafe(bytes, part_name);
  CheckEncoding(bytes, part_name);
  // A long part's tree, its copy of the text and its nodes (about three times the text), is a
  // fresh process's largest buffer.
  std::optional<LargeTreeScope> large;
  if (bytes.size() >= kLargeBuffer) large.emplace(3 * bytes.size());
  const pugi::xml_parse_result result =
      doc.load_buffer(bytes.data(), bytes.size(), kXmlParseOptions, pugi::encoding_auto);
  large.reset();
  if (!result) {
    if (MentionsDeclaration(bytes)) {
      throw PackageError(ErrorReason::kXmlDtd, {}, std::string(part_name));
    }
    throw PackageError(ErrorReason::kInvalidXml, {}, std::string(part_name),
                       std::string(result.description()) + " @" + std::to_string(result.offset));
  }
  if (HasDoctype(doc)) throw PackageError(ErrorReason::kXmlDtd, {}, std::string(part_name));
  if (!doc.document_element()) {
    throw PackageError(ErrorReason::kInvalidXml, {}, std::string(part_name), "no root element");
  }
}

}  // namespace

void CountXmlParse(std::string_view part_name) {
  if (active_tally) active_tally->parsed_.emplace_back(part_name);
}

XmlParseTally::XmlParseTally() : outer_(active_tally) { active_tally = this; }
XmlParseTally::~XmlParseTally() { active_tally = outer_; }

int XmlParseTally::Count(std::string_view part_name) const {
  return static_cast<int>(std::count(parsed_.begin(), parsed_.end(), part_name));
}

void CheckXmlPrologSafe(std::string_view bytes, std::string_view part_name) {
  if (PrologDeclaresDtd(bytes)) throw PackageError(ErrorReason::kXmlDtd, {}, std::string(part_name));
}

void CheckXmlSafe(std::string_view bytes, std::string_view part_name, const Limits& limits) {
  pugi::xml_document doc;
  Load(doc, bytes, part_name, limits);
}

pugi::xml_document ParseXml(std::string_view bytes, std::string_view part_name, const Limits& limits) {
  pugi::xml_document doc;
  Load(doc, bytes, part_name, limits);
  return doc;
}

std::string SerializeXml(const pugi::xml_document& doc, size_t expected_size) {
  StringWriter writer;
  writer.out.reserve(expected_size);
  writer.out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
  for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_declaration || node.type() == pugi::node_doctype) continue;
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
  }
  return std::move(writer.out);
}

}  // namespace word::package
