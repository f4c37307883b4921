#include "platform/word/wml/content_kinds.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace word::wml {

namespace {

bool IsAlternateContent(const Names& names, const pugi::xml_node& node) {
  return names.Is(node, "AlternateContent", Ns::kMarkupCompatibility);
}

}  // namespace

BlockKind ClassifyBlock(const Names& names, const pugi::xml_node& node) {
  const char* local = names.Local(node);
  if (!local) return IsAlternateContent(names, node) ? BlockKind::kAlternateContent : BlockKind::kOther;
  const std::string_view name = local;
  if (name == "p") return BlockKind::kParagraph;
  if (name == "tbl") return BlockKind::kTable;
  if (name == "sdt") return BlockKind::kContentControl;
  if (name == "customXml" || name == "ins" || name == "moveTo") return BlockKind::kWrapper;
  return BlockKind::kOther;
}

InlineKind ClassifyInline(const Names& names, const pugi::xml_node& node) {
  const char* local = names.Local(node);
  if (!local) return IsAlternateContent(names, node) ? InlineKind::kAlternateContent : InlineKind::kOther;
  const std::string_view name = local;
  if (name == "r") return InlineKind::kRun;
  if (name == "fldSimple") return InlineKind::kSimpleField;
  if (name == "sdt") return InlineKind::kContentControl;
  for (std::string_view wrapper : {"hyperlink", "smartTag", "customXml", "ins", "moveTo", "bdo", "dir"}) {
    if (name == wrapper) return InlineKind::kWrapper;
  }
  return InlineKind::kOther;
}

RunChildKind ClassifyRunChild(const Names& names, const pugi::xml_node& node) {
  const char* local = names.Local(node);
  if (!local) return IsAlternateContent(names, node) ? RunChildKind::kDrawing : RunChildKind::kOther;
  static constexpr std::pair<std::string_view, RunChildKind> kKinds[] = {
      {"rPr", RunChildKind::kProperties},
      {"t", RunChildKind::kText},
      {"tab", RunChildKind::kTab},
      {"ptab", RunChildKind::kTab},
      {"br", RunChildKind::kBreak},
      {"cr", RunChildKind::kCarriageReturn},
      {"noBreakHyphen", RunChildKind::kNoBreakHyphen},
      {"softHyphen", RunChildKind::kSoftHyphen},
      {"sym", RunChildKind::kSymbol},
      {"fldChar", RunChildKind::kFieldChar},
      {"instrText", RunChildKind::kFieldCode},
      {"drawing", RunChildKind::kDrawing},
      {"object", RunChildKind::kDrawing},
      {"pict", RunChildKind::kDrawing},
      {"footnoteReference", RunChildKind::kNoteReference},
      {"endnoteReference", RunChildKind::kNoteReference},
  };
  const std::string_view name = local;
  for (const auto& [known, kind] : kKinds) {
    if (name == known) return kind;
  }
  return RunChildKind::kOther;
}

pugi::xml_node ContentControlContent(const Names& names, const pugi::xml_node& sdt) {
  return names.Child(sdt, "sdtContent");
}

pugi::xml_node AlternateChoice(const Names& names, const pugi::xml_node& alternate_content) {
  return names.Child(alternate_content, "Choice", Ns::kMarkupCompatibility);
}

pugi::xml_node AlternateFallback(const Names& names, const pugi::xml_node& alternate_content) {
  return names.Child(alternate_content, "Fallback", Ns::kMarkupCompatibility);
}

pugi::xml_node RootBody(const Names& names, const pugi::xml_node& root) { return names.Child(root, "body"); }

pugi::xml_node FirstRun(const Names& names, const pugi::xml_node& paragraph) { return names.Child(paragraph, "r"); }

BreakType BreakTypeOf(const Names& names, const pugi::xml_node& br) {
  const std::string_view type = names.Value(br, "type");
  if (type == "page") return BreakType::kPage;
  if (type == "column") return BreakType::kColumn;
  return BreakType::kLine;
}

Symbol ReadSymbol(const Names& names, const pugi::xml_node& sym) {
  Symbol symbol;
  symbol.font = names.Value(sym, "font");
  const std::string_view text = names.Value(sym, "char");
  uint32_t code = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code, 16);
  if (error == std::errc() && end == text.data() + text.size() && !text.empty() && code <= 0xFFFF) {
    symbol.code = static_cast<char16_t>(code);
  }
  return symbol;
}

std::string NoteReferenceId(const Names& names, const pugi::xml_node& reference) {
  return names.Value(reference, "id");
}

}  // namespace word::wml
