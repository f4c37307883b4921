#pragma once
// Pieces of WordprocessingML the hostile-document tests build their shapes from: paragraphs,
// page breaks, PAGE fields and tab stops by the thousand, written the same way wherever a
// shape is meant to be the same.
#include <functional>
#include <string>

namespace dolmet::testing {

inline std::string Repeat(const std::string& piece, int count) {
  std::string out;
  out.reserve(piece.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

inline std::string Numbered(int count, const std::function<std::string(int)>& piece) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece(i);
  return out;
}

inline std::string Text(const std::string& words) { return "<w:p><w:r><w:t>" + words + "</w:t></w:r></w:p>"; }
inline std::string PageBreaks(int count) { return Repeat(R"(<w:p><w:r><w:br w:type="page"/></w:r></w:p>)", count); }
inline std::string PageField() { return R"(<w:fldSimple w:instr=" PAGE "><w:r><w:t>1</w:t></w:r></w:fldSimple>)"; }

// `paragraphs` paragraphs holding `fields` PAGE fields between them.
inline std::string WithPageFields(int paragraphs, int fields) {
  std::string out;
  for (int p = 0; p < paragraphs; ++p) {
    const int here = fields / paragraphs + (p < fields % paragraphs ? 1 : 0);
    out += "<w:p><w:r><w:t xml:space=\"preserve\">Страница </w:t></w:r>" + Repeat(PageField(), here) + "</w:p>";
  }
  return out;
}

// One paragraph with `stops` dotted tab stops of `kind` and `tabs` tabs between short words.
inline std::string ManyTabs(int stops, int tabs, const std::string& kind = "left") {
  std::string out = "<w:p><w:pPr><w:tabs>";
  out += Numbered(stops, [&](int i) {
    return R"(<w:tab w:val=")" + kind + R"(" w:leader="dot" w:pos=")" + std::to_string(9 * (i + 1)) + R"("/>)";
  });
  return out + "</w:tabs></w:pPr><w:r>" + Repeat("<w:t>я</w:t><w:tab/>", tabs) + "</w:r></w:p>";
}

}  // namespace dolmet::testing
