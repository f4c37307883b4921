#include "tests/whole_run/package_check.h"

#include <zip.h>

#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace whole_run {

namespace {

constexpr char16_t kRelationshipsNamespace[] = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return text;
}

std::string Folder(const std::string& part) {
  const size_t slash = part.rfind('/');
  return slash == std::string::npos ? "" : part.substr(0, slash + 1);
}

// A relationship's target as a part name: relative to the source's folder
// unless it starts with "/", with "." and ".." worked out.
std::string Resolve(const std::string& source_folder, const std::string& target) {
  const std::string joined = target.starts_with('/') ? target.substr(1) : source_folder + target;
  std::vector<std::string> segments;
  size_t from = 0;
  while (from <= joined.size()) {
    size_t to = joined.find('/', from);
    if (to == std::string::npos) to = joined.size();
    const std::string segment = joined.substr(from, to - from);
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    from = to + 1;
  }
  std::string resolved;
  for (const std::string& segment : segments) resolved += (resolved.empty() ? "" : "/") + segment;
  return resolved;
}

// The part whose relationships `rels_part` holds ("" for the package's own).
std::string SourceOf(const std::string& rels_part) {
  const size_t at = rels_part.rfind("_rels/");
  return rels_part.substr(0, at) + rels_part.substr(at + 6, rels_part.size() - at - 6 - 5);
}

struct Parsed {
  std::string error;
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> elements;  // local name, attributes
  std::set<std::string> relationship_ids_used;
};

Parsed ParseXml(const std::string& bytes) {
  Parsed parsed;
  QXmlStreamReader xml(QByteArray::fromStdString(bytes));
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    std::map<std::string, std::string> attributes;
    for (const QXmlStreamAttribute& attribute : xml.attributes()) {
      attributes[attribute.name().toString().toStdString()] = attribute.value().toString().toStdString();
      if (attribute.namespaceUri() == QStringView(kRelationshipsNamespace)) {
        parsed.relationship_ids_used.insert(attribute.value().toString().toStdString());
      }
    }
    parsed.elements.emplace_back(xml.name().toString().toStdString(), std::move(attributes));
  }
  if (xml.hasError()) parsed.error = xml.errorString().toStdString();
  return parsed;
}

}  // namespace

std::vector<std::string> PackageProblems(const std::filesystem::path& docx, ZipCheck zip) {
  std::vector<std::string> problems;
  int error = 0;
  zip_t* archive = zip_open(docx.string().c_str(), ZIP_RDONLY | (zip == ZipCheck::kConsistent ? ZIP_CHECKCONS : 0), &error);
  if (!archive) return {"not a readable zip (libzip error " + std::to_string(error) + ")"};
  std::map<std::string, std::string> parts;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    const std::string name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
    if (name.ends_with('/')) continue;
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (!file) {
      problems.push_back(name + ": cannot be read");
      continue;
    }
    std::string bytes;
    char buffer[65536];
    for (zip_int64_t n; (n = zip_fread(file, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
    zip_fclose(file);
    if (!parts.emplace(name, std::move(bytes)).second) problems.push_back(name + ": stored twice");
  }
  zip_close(archive);

  std::map<std::string, Parsed> xml_parts;
  for (const auto& [name, bytes] : parts) {
    if (Lower(name).ends_with(".xml") || Lower(name).ends_with(".rels")) {
      Parsed parsed = ParseXml(bytes);
      if (!parsed.error.empty()) problems.push_back(name + ": not well-formed: " + parsed.error);
      xml_parts.emplace(name, std::move(parsed));
    }
  }

  // Content types: an override for a part that is missing, a part without a type.
  auto types = xml_parts.find("[Content_Types].xml");
  if (types == xml_parts.end()) return {"no [Content_Types].xml"};
  std::set<std::string> defaults, overrides;
  for (const auto& [element, attributes] : types->second.elements) {
    if (element == "Default" && attributes.count("Extension")) defaults.insert(Lower(attributes.at("Extension")));
    if (element == "Override" && attributes.count("PartName")) {
      const std::string part = Resolve("", attributes.at("PartName"));
      overrides.insert(Lower(part));
      if (!parts.count(part)) problems.push_back("[Content_Types].xml: an override for the missing part " + part);
    }
  }
  for (const auto& [name, bytes] : parts) {
    if (name == "[Content_Types].xml") continue;
    const size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : Lower(name.substr(dot + 1));
    if (!overrides.count(Lower(name)) && !defaults.count(extension)) problems.push_back(name + ": no content type");
  }

  // Relationships: each internal target there, each id used by its source defined.
  if (!parts.count("_rels/.rels")) problems.push_back("no _rels/.rels");
  for (const auto& [name, parsed] : xml_parts) {
    if (!name.ends_with(".rels") || name.find("_rels/") == std::string::npos) continue;
    const std::string source = SourceOf(name);
    if (!source.empty() && !parts.count(source))
      problems.push_back(name + ": relationships of the missing part " + source);
    std::set<std::string> ids;
    for (const auto& [element, attributes] : parsed.elements) {
      if (element != "Relationship") continue;
      const std::string id = attributes.count("Id") ? attributes.at("Id") : "";
      if (!ids.insert(id).second) problems.push_back(name + ": the id " + id + " twice");
      const bool external = attributes.count("TargetMode") && attributes.at("TargetMode") == "External";
      if (external || !attributes.count("Target")) continue;
      const std::string target = Resolve(Folder(source), attributes.at("Target"));
      if (!parts.count(target)) problems.push_back(name + ": " + id + " leads to the missing part " + target);
    }
    auto used = xml_parts.find(source);
    if (used == xml_parts.end()) continue;
    for (const std::string& id : used->second.relationship_ids_used) {
      if (!ids.count(id)) problems.push_back(source + ": uses the undefined relationship " + id);
    }
  }
  // A part that uses relationship ids but has no relationships part at all.
  for (const auto& [name, parsed] : xml_parts) {
    if (parsed.relationship_ids_used.empty()) continue;
    const std::string rels = Folder(name) + "_rels/" + name.substr(Folder(name).size()) + ".rels";
    if (!parts.count(rels)) problems.push_back(name + ": uses relationship ids but has no " + rels);
  }
  return problems;
}

}  // namespace whole_run
