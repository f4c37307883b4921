#include "platform/word/package/document_properties.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "platform/word/package/relationships.h"
#include "platform/word/package/xml.h"

namespace word::package {

namespace {

constexpr char kCorePart[] = "docProps/core.xml";
constexpr char kAppPart[] = "docProps/app.xml";
constexpr char kCoreContentType[] = "application/vnd.openxmlformats-package.core-properties+xml";
constexpr char kAppContentType[] = "application/vnd.openxmlformats-officedocument.extended-properties+xml";
constexpr char kDctermsNamespace[] = "http://purl.org/dc/terms/";
constexpr char kXsiNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";

std::string CoreXml(const std::string& created) {
  return std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)") + "\r\n" +
         R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" )"
         R"(xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" )"
         R"(xmlns:dcmitype="http://purl.org/dc/dcmitype/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)"
         R"(<dc:title></dc:title><dc:subject></dc:subject><dc:creator></dc:creator><cp:keywords></cp:keywords>)"
         R"(<dc:description></dc:description><cp:lastModifiedBy></cp:lastModifiedBy><cp:revision>1</cp:revision>)"
         R"(<dcterms:created xsi:type="dcterms:W3CDTF">)" +
         created + R"(</dcterms:created><dcterms:modified xsi:type="dcterms:W3CDTF">)" + created +
         R"(</dcterms:modified></cp:coreProperties>)";
}

constexpr char kAppXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties" )"
    R"(xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">)"
    R"(<TotalTime>0</TotalTime><DocSecurity>0</DocSecurity><ScaleCrop>false</ScaleCrop>)"
    R"(<LinksUpToDate>false</LinksUpToDate><SharedDoc>false</SharedDoc>)"
    R"(<HyperlinksChanged>false</HyperlinksChanged></Properties>)";

// The prefix an element declares or inherits for a namespace, or nullopt.
std::optional<std::string> PrefixOf(const pugi::xml_node& element, std::string_view uri) {
  for (pugi::xml_node node = element; node; node = node.parent()) {
    for (const pugi::xml_attribute& attribute : node.attributes()) {
      const std::string_view name = attribute.name();
      if (attribute.value() != uri) continue;
      if (name == "xmlns") return std::string();
      if (name.starts_with("xmlns:")) return std::string(name.substr(6));
    }
  }
  return std::nullopt;
}

std::string Qualified(const std::string& prefix, std::string_view local) {
  return prefix.empty() ? std::string(local) : prefix + ":" + std::string(local);
}

}  // namespace

std::string W3cdtf(std::chrono::system_clock::time_point moment) {
  using namespace std::chrono;
  const auto day = floor<days>(moment);
  const year_month_day date(day);
  const hh_mm_ss time(floor<seconds>(moment - day));
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

std::string CorePropertiesPartName(const Package& package) {
  for (const Relationship& relationship : package.Relationships(""))
    if (relationship.type == kCorePropertiesType && relationship.mode == TargetMode::kInternal)
      return ResolveTarget("", relationship.target);
  return {};
}

void AddDocumentProperties(Package& package, std::chrono::system_clock::time_point now) {
  package.Set(kCorePart, CoreXml(W3cdtf(now)));
  package.SetContentTypeOverride(kCorePart, kCoreContentType);
  package.Set(kAppPart, kAppXml);
  package.SetContentTypeOverride(kAppPart, kAppContentType);
  package.AddRelationships("", {Relationship{"", std::string(kCorePropertiesType), kCorePart},
                                Relationship{"", std::string(kExtendedPropertiesType), kAppPart}});
}

void StampModified(Package& package, std::chrono::system_clock::time_point now) {
  const std::string part = CorePropertiesPartName(package);
  if (part.empty() || !package.Has(part)) return;
  pugi::xml_document document = ParseXml(package.Get(part), part);
  pugi::xml_node root = document.document_element();
  const std::optional<std::string> dcterms = PrefixOf(root, kDctermsNamespace);
  pugi::xml_node modified;
  for (pugi::xml_node child : root.children()) {
    const std::optional<std::string> prefix = PrefixOf(child, kDctermsNamespace);
    if (prefix && std::string_view(child.name()) == Qualified(*prefix, "modified")) {
      modified = child;
      break;
    }
  }
  if (!modified) {
    // The element declares what it needs when the root does not.
    const std::string prefix = dcterms.value_or("dcterms");
    modified = root.append_child(Qualified(prefix, "modified").c_str());
    if (!dcterms) modified.append_attribute(("xmlns:" + prefix).c_str()) = kDctermsNamespace;
    std::optional<std::string> xsi = PrefixOf(root, kXsiNamespace);
    if (!xsi || xsi->empty()) {
      xsi = "xsi";
      modified.append_attribute("xmlns:xsi") = kXsiNamespace;
    }
    modified.append_attribute(Qualified(*xsi, "type").c_str()) = Qualified(prefix, "W3CDTF").c_str();
  }
  modified.text().set(W3cdtf(now).c_str());
  package.Set(part, SerializeXml(document));
}

}  // namespace word::package
