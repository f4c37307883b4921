#include "tests/e2e/story_text.h"

#include <zip.h>

#include <cctype>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "platform/runtime/utf16.h"

namespace e2e {

namespace {

// One entry's bytes; nullopt when it is absent or unreadable.
std::optional<std::string> Entry(const std::filesystem::path& docx, const std::string& name) {
  int error = 0;
  zip_t* archive = zip_open(docx.string().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive) throw std::runtime_error("not a readable zip: " + docx.string());
  zip_stat_t st;
  zip_file_t* file = nullptr;
  std::optional<std::string> bytes;
  if (zip_stat(archive, name.c_str(), ZIP_FL_NOCASE, &st) == 0 &&
      (file = zip_fopen(archive, name.c_str(), ZIP_FL_NOCASE))) {
    bytes.emplace(st.size, '\0');
    const zip_int64_t got = zip_fread(file, bytes->data(), st.size);
    zip_fclose(file);
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) bytes.reset();
  }
  zip_close(archive);
  return bytes;
}

std::string MainPart(const std::filesystem::path& docx) {
  std::optional<std::string> bytes = Entry(docx, "word/document.xml");
  if (!bytes) throw std::runtime_error("no readable word/document.xml in " + docx.string());
  return *bytes;
}

// A relationship's target as a part name: relative to word/, or from the root
// when it starts with a slash; ".." steps resolved, %20 and the like decoded.
std::string PartNameOf(std::string_view target) {
  std::string decoded;
  for (size_t i = 0; i < target.size(); ++i) {
    if (target[i] == '%' && i + 2 < target.size()) {
      decoded += static_cast<char>(std::stoi(std::string(target.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      decoded += target[i];
    }
  }
  std::vector<std::string> segments;
  std::string path = decoded.starts_with("/") ? decoded.substr(1) : "word/" + decoded;
  std::stringstream stream(path);
  for (std::string segment; std::getline(stream, segment, '/');) {
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
  }
  std::string name;
  for (const std::string& segment : segments) name += (name.empty() ? "" : "/") + segment;
  return name;
}

std::string_view Local(const pugi::xml_node& node) {
  std::string_view name = node.name();
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool Skipped(std::string_view name) {
  // Properties hold tab stops and other look-alikes of content; the others are
  // not text of the stream.
  return name == "pPr" || name == "rPr" || name == "sectPr" || name == "tblPr" || name == "trPr" || name == "tcPr" ||
         name == "tblGrid" || name == "instrText" || name == "delText" || name == "Fallback";
}

// Iterative, so that a deeply nested document cannot exhaust the stack: a
// paragraph's mark is written when the walk leaves it.
void Walk(const pugi::xml_node& body, SavedStory& story) {
  struct Frame {
    pugi::xml_node next;    // the next child to visit
    bool closes_paragraph;  // the element left when this frame ends is a w:p
  };
  std::vector<Frame> stack{{body.first_child(), false}};
  while (!stack.empty()) {
    pugi::xml_node child = stack.back().next;
    if (!child) {
      if (stack.back().closes_paragraph) story.text += u'\r';
      stack.pop_back();
      continue;
    }
    stack.back().next = child.next_sibling();
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = Local(child);
    if (Skipped(name)) continue;
    if (name == "t") {
      // Without xml:space="preserve" a consumer drops the spaces at either end.
      std::string_view text = child.text().get();
      if (std::string_view(child.attribute("xml:space").value()) != "preserve") {
        const size_t first = text.find_first_not_of(" \t\r\n");
        text = first == std::string_view::npos ? std::string_view() : text.substr(first);
        text = text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
      }
      story.text += rt::FromUtf8(std::string(text));
    } else if (name == "tab") {
      story.text += u'\t';
    } else if (name == "br" || name == "cr") {
      const std::string_view type = child.attribute("w:type").value();
      story.text += type == "page" ? u'\f' : type == "column" ? char16_t{14} : u'\v';
    } else if (name == "noBreakHyphen") {
      story.text += char16_t{30};
    } else if (name == "softHyphen") {
      story.text += char16_t{31};
    } else if (name == "p") {
      std::ostringstream properties;
      if (pugi::xml_node ppr = child.child("w:pPr")) ppr.print(properties, "", pugi::format_raw);
      story.paragraph_properties.push_back(properties.str());
      stack.push_back({child.first_child(), true});
    } else {
      stack.push_back({child.first_child(), false});
    }
  }
}

}  // namespace

SavedStory ReadSavedStory(const std::filesystem::path& docx) {
  const std::string xml = MainPart(docx);
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
  if (!parsed) throw std::runtime_error(std::string("word/document.xml is not well-formed: ") + parsed.description());
  const pugi::xml_node body = document.child("w:document").child("w:body");
  if (!body) throw std::runtime_error("word/document.xml has no w:document/w:body");
  SavedStory story;
  Walk(body, story);
  return story;
}

std::vector<std::string> DanglingHeaderFooterReferences(const std::filesystem::path& docx) {
  pugi::xml_document document, relationships;
  const std::string main = MainPart(docx);
  if (!document.load_buffer(main.data(), main.size())) return {"word/document.xml is not well-formed"};
  std::map<std::string, std::string> targets;  // Id -> part name, internal relationships only
  if (std::optional<std::string> rels = Entry(docx, "word/_rels/document.xml.rels");
      rels && relationships.load_buffer(rels->data(), rels->size())) {
    for (pugi::xml_node r : relationships.child("Relationships").children("Relationship")) {
      if (std::string_view(r.attribute("TargetMode").value()) == "External") continue;
      targets[r.attribute("Id").value()] = PartNameOf(r.attribute("Target").value());
    }
  }
  std::vector<std::string> dangling;
  for (const char* kind : {"w:headerReference", "w:footerReference"}) {
    for (pugi::xpath_node reference : document.select_nodes((std::string("//") + kind).c_str())) {
      const std::string id = reference.node().attribute("r:id").value();
      const auto target = targets.find(id);
      if (target == targets.end()) {
        dangling.push_back(std::string(kind) + " " + id + ": no such relationship");
      } else if (!Entry(docx, target->second)) {
        dangling.push_back(std::string(kind) + " " + id + ": no part " + target->second);
      }
    }
  }
  return dangling;
}

// Strict UTF-8 (no stray continuation bytes, overlong forms, surrogates or
// values beyond U+10FFFF) of characters XML 1.0 may hold (no C0 controls but
// tab, line feed and carriage return; no U+FFFE or U+FFFF).
bool ValidXmlUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    size_t length = 0;
    uint32_t value = 0;
    if (b < 0x80) {
      if (b < 0x20 && b != 0x09 && b != 0x0A && b != 0x0D) return false;
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      length = 2, value = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      length = 3, value = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      length = 4, value = b & 0x07;
    } else {
      return false;
    }
    if (i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      value = (value << 6) | (c & 0x3F);
    }
    const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE ||
        value == 0xFFFF) {
      return false;
    }
    i += length;
  }
  return true;
}

// A character reference to a character XML 1.0 cannot hold ("&#1;", "&#x1F;").
bool ReferencesCharactersXmlCannotHold(std::string_view bytes) {
  for (size_t at = bytes.find("&#"); at != std::string_view::npos; at = bytes.find("&#", at + 2)) {
    const bool hex = at + 2 < bytes.size() && bytes[at + 2] == 'x';
    uint64_t value = 0;
    size_t i = at + (hex ? 3 : 2);
    for (; i < bytes.size() && bytes[i] != ';' && value <= 0x10FFFF; ++i) {
      const char c = bytes[i];
      const int digit = c >= '0' && c <= '9'          ? c - '0'
                        : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                      : -1;
      if (digit < 0) break;
      value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    }
    if (i >= bytes.size() || bytes[i] != ';') continue;
    const bool legal = value == 0x9 || value == 0xA || value == 0xD || (value >= 0x20 && value <= 0xD7FF) ||
                       (value >= 0xE000 && value <= 0xFFFD) || (value >= 0x10000 && value <= 0x10FFFF);
    if (!legal) return true;
  }
  return false;
}

std::vector<std::string> UnsafeEntryNames(const std::filesystem::path& docx) {
  int error = 0;
  zip_t* archive = zip_open(docx.string().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive) return {"not a readable zip"};
  std::vector<std::string> unsafe;
  std::map<std::string, int> seen;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const std::string name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    std::string lowered = name;
    for (char& ch : lowered) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const bool traversal =
        name == ".." || name.starts_with("../") || name.find("/../") != std::string::npos || name.ends_with("/..");
    if (name.empty() || name.starts_with("/") || traversal || name.find('\\') != std::string::npos ||
        (name.size() > 1 && name[1] == ':') || ++seen[lowered] > 1) {
      unsafe.push_back(name);
    }
  }
  zip_close(archive);
  return unsafe;
}

std::vector<std::string> MalformedXmlParts(const std::filesystem::path& docx) {
  int error = 0;
  zip_t* archive = zip_open(docx.string().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive) return {"not a readable zip"};
  std::vector<std::string> malformed;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const std::string name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
    if (!name.ends_with(".xml") && !name.ends_with(".rels")) continue;
    zip_stat_t st;
    zip_file_t* file = nullptr;
    std::string bytes;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) == 0 &&
        (file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0))) {
      bytes.resize(st.size);
      const zip_int64_t got = zip_fread(file, bytes.data(), st.size);
      zip_fclose(file);
      if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
        malformed.push_back(name + ": unreadable");
        continue;
      }
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
      malformed.push_back(name + ": " + parsed.description());
    } else if (!bytes.starts_with("\xFF\xFE") && !bytes.starts_with("\xFE\xFF") &&
               (!ValidXmlUtf8(bytes) || ReferencesCharactersXmlCannotHold(bytes))) {
      // The parser takes any bytes as text; a consumer refuses a part that is
      // not the UTF-8 it says it is, or holds characters XML cannot.
      malformed.push_back(name + ": not valid UTF-8 or holds characters XML cannot");
    }
  }
  zip_close(archive);
  return malformed;
}

}  // namespace e2e
