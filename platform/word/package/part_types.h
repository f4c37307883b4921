#pragma once
// The content types and relationship types of the parts the engine reads and writes, each spelt
// once, and how a relationship type is told apart from its dialect.
#include <string>
#include <string_view>

namespace word::package {

// A relationship type is a base and a kind ("styles", "officeDocument"): Transitional and Strict
// documents write the same kinds under different bases.
inline constexpr std::string_view kTransitionalRelationshipTypeBase =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
inline constexpr std::string_view kStrictRelationshipTypeBase =
    "http://purl.oclc.org/ooxml/officeDocument/relationships/";

// Kinds of relationship the engine looks for.
inline constexpr std::string_view kOfficeDocumentKind = "officeDocument";
inline constexpr std::string_view kStylesKind = "styles";
inline constexpr std::string_view kNumberingKind = "numbering";
inline constexpr std::string_view kThemeKind = "theme";
inline constexpr std::string_view kFontTableKind = "fontTable";
inline constexpr std::string_view kSettingsKind = "settings";
inline constexpr std::string_view kWebSettingsKind = "webSettings";
inline constexpr std::string_view kFootnotesKind = "footnotes";
inline constexpr std::string_view kEndnotesKind = "endnotes";
inline constexpr std::string_view kCommentsKind = "comments";
inline constexpr std::string_view kImageKind = "image";

// The macro project's relationship, one of Microsoft's own types with no Strict form.
inline constexpr std::string_view kVbaProjectRelationshipType =
    "http://schemas.microsoft.com/office/2006/relationships/vbaProject";

// The last segment of a type: ".../2006/relationships/styles" -> "styles", whatever the base.
std::string_view RelationshipKind(std::string_view type);
// The type of `kind` in one dialect or the other.
std::string RelationshipType(std::string_view kind, bool strict);
// Whether `type` is `kind` under the Transitional or the Strict base.
bool IsRelationshipType(std::string_view type, std::string_view kind);
// A type as the given dialect writes it; a type under neither base as it is.
std::string RelationshipTypeIn(std::string_view type, bool strict);

// Content types.
inline constexpr std::string_view kRelationshipsContentType =
    "application/vnd.openxmlformats-package.relationships+xml";
inline constexpr std::string_view kXmlContentType = "application/xml";
// The main parts a WordprocessingML package may have: document, template, either with macros.
inline constexpr std::string_view kDocumentMainContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
inline constexpr std::string_view kTemplateMainContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
inline constexpr std::string_view kMacroEnabledDocumentMainContentType =
    "application/vnd.ms-word.document.macroEnabled.main+xml";
inline constexpr std::string_view kMacroEnabledTemplateMainContentType =
    "application/vnd.ms-word.template.macroEnabledTemplate.main+xml";
inline constexpr std::string_view kStylesContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
inline constexpr std::string_view kNumberingContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";
inline constexpr std::string_view kThemeContentType = "application/vnd.openxmlformats-officedocument.theme+xml";
inline constexpr std::string_view kFontTableContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.fontTable+xml";
inline constexpr std::string_view kSettingsContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";
inline constexpr std::string_view kFootnotesContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml";
inline constexpr std::string_view kEndnotesContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.endnotes+xml";
inline constexpr std::string_view kCommentsContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.comments+xml";

// The XML namespaces of the package's own parts.
inline constexpr std::string_view kContentTypesNamespace =
    "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr std::string_view kRelationshipsPartNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";

}  // namespace word::package
