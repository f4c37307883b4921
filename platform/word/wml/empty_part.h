#pragma once
// The XML of a new, empty document-wide part.
#include <string>
#include <string_view>

namespace word::wml {

// An empty part of the package kind `kind` (styles, numbering, fontTable, settings,
// footnotes, endnotes, comments): its root element alone, in the given dialect's main
// namespace, declaring the relationships namespace as well when `with_relationships` (parts
// whose content refers to other parts).
std::string EmptyPartXml(std::string_view kind, bool strict, bool with_relationships);

}  // namespace word::wml
