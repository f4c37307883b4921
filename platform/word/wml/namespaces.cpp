#include "platform/word/wml/namespaces.h"

#include <array>

namespace word::wml {
namespace {

struct Known {
  Ns ns;
  std::string_view prefix;
  std::string_view transitional;
  std::string_view strict;
};

constexpr std::array<Known, 11> kKnown = {{
    {Ns::kMain, "w", kMainNamespace, kStrictMainNamespace},
    {Ns::kRelationships, "r", kRelationshipsNamespace, kStrictRelationshipsNamespace},
    {Ns::kWordDrawing, "wp", "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing",
     "http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing"},
    {Ns::kDrawing, "a", "http://schemas.openxmlformats.org/drawingml/2006/main",
     "http://purl.oclc.org/ooxml/drawingml/main"},
    {Ns::kPicture, "pic", "http://schemas.openxmlformats.org/drawingml/2006/picture",
     "http://purl.oclc.org/ooxml/drawingml/picture"},
    // VML and the markup compatibility namespace have one name in both dialects.
    {Ns::kVml, "v", "urn:schemas-microsoft-com:vml", "urn:schemas-microsoft-com:vml"},
    {Ns::kOffice, "o", "urn:schemas-microsoft-com:office:office", "urn:schemas-microsoft-com:office:office"},
    {Ns::kOfficeWord, "w10", "urn:schemas-microsoft-com:office:word", "urn:schemas-microsoft-com:office:word"},
    {Ns::kMarkupCompatibility, "mc", "http://schemas.openxmlformats.org/markup-compatibility/2006",
     "http://schemas.openxmlformats.org/markup-compatibility/2006"},
    {Ns::kMath, "m", "http://schemas.openxmlformats.org/officeDocument/2006/math",
     "http://purl.oclc.org/ooxml/officeDocument/math"},
    {Ns::kXml, "xml", "http://www.w3.org/XML/1998/namespace", "http://www.w3.org/XML/1998/namespace"},
}};

const Known* Find(Ns ns) {
  for (const Known& k : kKnown) {
    if (k.ns == ns) return &k;
  }
  return nullptr;
}

}  // namespace

Ns NamespaceOf(std::string_view uri) {
  if (uri.empty()) return Ns::kNone;
  for (const Known& k : kKnown) {
    if (uri == k.transitional || uri == k.strict) return k.ns;
  }
  return Ns::kOther;
}

bool IsStrictUri(std::string_view uri) {
  for (const Known& k : kKnown) {
    if (uri == k.strict && k.strict != k.transitional) return true;
  }
  return false;
}

std::string_view TransitionalUri(Ns ns) {
  const Known* k = Find(ns);
  return k ? k->transitional : std::string_view();
}

std::string_view StrictUri(Ns ns) {
  const Known* k = Find(ns);
  return k ? k->strict : std::string_view();
}

std::string_view InDialect(std::string_view uri, bool strict) {
  for (const Known& k : kKnown) {
    if (uri == k.transitional || uri == k.strict) return strict ? k.strict : k.transitional;
  }
  return uri;
}

std::string_view ConventionalPrefix(Ns ns) {
  const Known* k = Find(ns);
  return k ? k->prefix : std::string_view();
}

}  // namespace word::wml
