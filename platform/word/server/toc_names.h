#pragma once
// The WordprocessingML names the contents update reads and writes, in one place: the body's
// fields, bookmarks and hyperlinks, the styles part and the numbering part. Elements are
// matched here and nowhere else, so that a reader that matches by namespace needs only
// this file changed.
#include <string_view>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::server::toc_names {

// Elements, as written (with the conventional "w:" prefix).
inline constexpr const char* kBookmarkStart = "w:bookmarkStart";
inline constexpr const char* kBookmarkEnd = "w:bookmarkEnd";
inline constexpr const char* kHyperlink = "w:hyperlink";
inline constexpr const char* kFldChar = "w:fldChar";
inline constexpr const char* kInstrText = "w:instrText";
inline constexpr const char* kFldSimple = "w:fldSimple";
inline constexpr const char* kDel = "w:del";
inline constexpr const char* kMoveFrom = "w:moveFrom";
inline constexpr const char* kPStyle = "w:pStyle";
inline constexpr const char* kTabs = "w:tabs";
inline constexpr const char* kTab = "w:tab";
inline constexpr const char* kOutlineLvl = "w:outlineLvl";
inline constexpr const char* kNumPr = "w:numPr";
inline constexpr const char* kIlvl = "w:ilvl";
inline constexpr const char* kNumId = "w:numId";
inline constexpr const char* kNoProof = "w:noProof";
inline constexpr const char* kWebHidden = "w:webHidden";
inline constexpr const char* kB = "w:b";
inline constexpr const char* kBCs = "w:bCs";
inline constexpr const char* kPgSz = "w:pgSz";
inline constexpr const char* kPgMar = "w:pgMar";
// styles.xml
inline constexpr const char* kStyles = "w:styles";
inline constexpr const char* kStyle = "w:style";
inline constexpr const char* kName = "w:name";
inline constexpr const char* kBasedOn = "w:basedOn";
inline constexpr const char* kNext = "w:next";
inline constexpr const char* kAutoRedefine = "w:autoRedefine";
inline constexpr const char* kUiPriority = "w:uiPriority";
inline constexpr const char* kUnhideWhenUsed = "w:unhideWhenUsed";
inline constexpr const char* kSpacing = "w:spacing";
inline constexpr const char* kInd = "w:ind";
// numbering.xml
inline constexpr const char* kNumbering = "w:numbering";
inline constexpr const char* kAbstractNum = "w:abstractNum";
inline constexpr const char* kNum = "w:num";
inline constexpr const char* kAbstractNumId = "w:abstractNumId";
inline constexpr const char* kLvl = "w:lvl";
inline constexpr const char* kLvlOverride = "w:lvlOverride";
inline constexpr const char* kStartOverride = "w:startOverride";
inline constexpr const char* kStart = "w:start";
inline constexpr const char* kNumFmt = "w:numFmt";
inline constexpr const char* kLvlText = "w:lvlText";
inline constexpr const char* kSuff = "w:suff";
inline constexpr const char* kLvlRestart = "w:lvlRestart";
inline constexpr const char* kIsLgl = "w:isLgl";

// Attributes.
inline constexpr const char* kVal = "w:val";
inline constexpr const char* kId = "w:id";
inline constexpr const char* kNameAttr = "w:name";
inline constexpr const char* kAnchor = "w:anchor";
inline constexpr const char* kHistory = "w:history";
inline constexpr const char* kFldCharType = "w:fldCharType";
inline constexpr const char* kInstr = "w:instr";
inline constexpr const char* kTypeAttr = "w:type";
inline constexpr const char* kStyleId = "w:styleId";
inline constexpr const char* kDefault = "w:default";
inline constexpr const char* kLeader = "w:leader";
inline constexpr const char* kPos = "w:pos";
inline constexpr const char* kW = "w:w";
inline constexpr const char* kLeft = "w:left";
inline constexpr const char* kRight = "w:right";
inline constexpr const char* kGutter = "w:gutter";
inline constexpr const char* kAfter = "w:after";
inline constexpr const char* kIlvlAttr = "w:ilvl";
inline constexpr const char* kAbstractNumIdAttr = "w:abstractNumId";
inline constexpr const char* kNumIdAttr = "w:numId";

inline bool Is(const pugi::xml_node& node, const char* name) { return wml::Is(node, name); }

// The w:val of a child element ("" when either is missing).
inline std::string_view ValOf(const pugi::xml_node& parent, const char* child) {
  return parent.child(child).attribute(kVal).value();
}

}  // namespace word::server::toc_names
