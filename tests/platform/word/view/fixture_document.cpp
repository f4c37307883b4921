#include "fixture_document.h"

#include "platform/runtime/runtime_error.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace word::view::testing {

namespace {
constexpr const char* kNamespaces = R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
                                    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";
}

std::string DocumentXml(const std::string& body) {
  return std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)") + "<w:document" + kNamespaces +
         "><w:body>" + body + "</w:body></w:document>";
}

std::string StylesXml(const std::string& styles) {
  return std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)") + "<w:styles" + kNamespaces + ">" +
         styles + "</w:styles>";
}

FixtureDocument::FixtureDocument(const std::string& body, const std::string& styles, const std::string& numbering) {
  parts["_rels/.rels"] =
      R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
      R"(</Relationships>)";
  std::string rels =
      R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
  if (!styles.empty()) {
    parts["word/styles.xml"] = StylesXml(styles);
    rels +=
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)";
  }
  if (!numbering.empty()) {
    parts["word/numbering.xml"] = std::string("<w:numbering") + kNamespaces + ">" + numbering + "</w:numbering>";
    rels +=
        R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering" Target="numbering.xml"/>)";
  }
  rels += "</Relationships>";
  parts["word/_rels/document.xml.rels"] = rels;
  parts["word/document.xml"] = DocumentXml(body);
}

std::optional<std::string> FixtureDocument::PartBytes(std::string_view part_name) const {
  auto found = parts.find(std::string(part_name));
  if (found == parts.end()) return std::nullopt;
  return found->second;
}

void FixtureDocument::SaveAs(const std::filesystem::path& path) {
  ++save_calls;
  if (fail_with) throw rt::RuntimeError(5487, *fail_with);
  // Beside the target, then renamed over it, as the engine writes.
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary);
    if (!out) throw std::runtime_error("cannot create " + temporary.string() + ": " + std::strerror(errno));
    out << parts.at("word/document.xml");
    if (!out.flush()) throw std::runtime_error("write failed");
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) throw std::runtime_error(error.message());
  saved_ = true;
  path_ = path;
  name_ = path.filename().u16string();
}

}  // namespace word::view::testing
