#pragma once
// WordprocessingML element and attribute names. Documents are read with the conventional
// "w:" prefix for the main namespace, as every producer we meet writes them.
#include <cstring>

#include <pugixml.hpp>

namespace word::wml {

inline constexpr const char* kMainNamespace =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char* kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

namespace name {
inline constexpr const char* kDocument = "w:document";
inline constexpr const char* kBody = "w:body";
inline constexpr const char* kP = "w:p";
inline constexpr const char* kPPr = "w:pPr";
inline constexpr const char* kR = "w:r";
inline constexpr const char* kRPr = "w:rPr";
inline constexpr const char* kT = "w:t";
inline constexpr const char* kTab = "w:tab";
inline constexpr const char* kBr = "w:br";
inline constexpr const char* kCr = "w:cr";
inline constexpr const char* kSectPr = "w:sectPr";
inline constexpr const char* kTbl = "w:tbl";
inline constexpr const char* kTr = "w:tr";
inline constexpr const char* kTc = "w:tc";
inline constexpr const char* kNoBreakHyphen = "w:noBreakHyphen";
inline constexpr const char* kSoftHyphen = "w:softHyphen";
inline constexpr const char* kSym = "w:sym";
inline constexpr const char* kType = "w:type";
inline constexpr const char* kXmlSpace = "xml:space";
}  // namespace name

inline bool Is(const pugi::xml_node& node, const char* qualified_name) {
  return node.type() == pugi::node_element && std::strcmp(node.name(), qualified_name) == 0;
}

}  // namespace word::wml
