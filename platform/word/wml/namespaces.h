#pragma once
// The XML namespaces a WordprocessingML part is read in, with their Transitional and Strict
// names: one identity per namespace whichever of the two a document was written in.
#include <cstdint>
#include <string>
#include <string_view>

namespace word::wml {

enum class Ns : uint8_t {
  kNone,                 // no namespace (an unprefixed attribute, or no default namespace)
  kOther,                // a namespace this engine does not read
  kMain,                 // WordprocessingML main
  kRelationships,        // r:id and friends
  kWordDrawing,          // wp: (inline and anchored drawings)
  kDrawing,              // a: (DrawingML main)
  kPicture,              // pic:
  kVml,                  // v:
  kOffice,               // o: (VML Office extensions)
  kOfficeWord,           // w10: (VML shapes' wrapping in Word)
  kMarkupCompatibility,  // mc:
  kMath,                 // m:
  kXml,                  // xml: (xml:space), bound without a declaration
};
inline constexpr int kNamespaceCount = static_cast<int>(Ns::kXml) + 1;

// The namespace a URI names (Transitional or Strict), kOther for any other URI.
Ns NamespaceOf(std::string_view uri);
// True for the URIs only Strict documents use (http://purl.oclc.org/ooxml/...).
bool IsStrictUri(std::string_view uri);
// The URI of `ns` in one dialect or the other; "" for kNone and kOther.
std::string_view TransitionalUri(Ns ns);
std::string_view StrictUri(Ns ns);
// `uri` as the given dialect names the same namespace; any other URI as it is.
std::string_view InDialect(std::string_view uri, bool strict);
// The prefix producers usually give `ns` ("w", "r", "wp", ...), "" for kNone and kOther.
std::string_view ConventionalPrefix(Ns ns);

// Transitional URIs, for code that writes them literally.
inline constexpr const char* kMainNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char* kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* kStrictMainNamespace = "http://purl.oclc.org/ooxml/wordprocessingml/main";
inline constexpr const char* kStrictRelationshipsNamespace = "http://purl.oclc.org/ooxml/officeDocument/relationships";

}  // namespace word::wml
