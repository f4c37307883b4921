#include "platform/word/wml/paragraph.h"

#include <string>

#include "platform/word/wml/run.h"

namespace word::wml {

pugi::xml_node ParagraphProperties(const Names& names, const pugi::xml_node& paragraph) {
  return names.Child(paragraph, "pPr");
}

pugi::xml_node ParagraphMarkProperties(const Names& names, const pugi::xml_node& paragraph) {
  return names.Child(names.Child(paragraph, "pPr"), "rPr");
}

bool EndsSection(const Names& names, const pugi::xml_node& paragraph) {
  return static_cast<bool>(names.Child(names.Child(paragraph, "pPr"), "sectPr"));
}

pugi::xml_node ParagraphSectionProperties(const Names& names, const pugi::xml_node& paragraph) {
  return names.Child(ParagraphProperties(names, paragraph), "sectPr");
}

const char* ParagraphStyleId(const Names& names, const pugi::xml_node& paragraph) {
  return names.Value(names.Child(ParagraphProperties(names, paragraph), "pStyle"), "val");
}

std::optional<int> OwnOutlineLevel(const Names& names, const pugi::xml_node& paragraph) {
  const pugi::xml_node level = names.Child(ParagraphProperties(names, paragraph), "outlineLvl");
  if (!level) return std::nullopt;
  return names.Attribute(level, "val").as_int(9);
}

pugi::xml_node ParagraphNumberingProperties(const Names& names, const pugi::xml_node& paragraph) {
  return names.Child(ParagraphProperties(names, paragraph), "numPr");
}

pugi::xml_node SectionBreakProperties(const Names& names, const pugi::xml_node& properties) {
  return names.Child(properties, "sectPr");
}

pugi::xml_node InsertParagraphProperties(Names& names, pugi::xml_node paragraph) {
  if (const pugi::xml_node old = ParagraphProperties(names, paragraph)) {
    return names.InsertChildBefore(paragraph, "pPr", old);
  }
  return names.PrependChild(paragraph, "pPr");
}

void AppendParagraphStyle(Names& names, pugi::xml_node properties, std::string_view style_id) {
  names.SetAttribute(names.AppendChild(properties, "pStyle"), "val", style_id);
}

void AppendRightTab(Names& names, pugi::xml_node properties, int position, TabLeader leader) {
  pugi::xml_node tab = names.AppendChild(names.AppendChild(properties, "tabs"), "tab");
  names.SetAttribute(tab, "val", names.Strict() ? "end" : "right");
  if (leader == TabLeader::kDot) names.SetAttribute(tab, "leader", "dot");
  names.SetAttribute(tab, "pos", std::to_string(position));
}

pugi::xml_node AppendMarkRunProperties(Names& names, pugi::xml_node properties) {
  return names.AppendChild(properties, "rPr");
}

pugi::xml_node InsertEmptyParagraphAfter(Names& names, const pugi::xml_node& block) {
  return names.InsertChildAfter(block.parent(), "p", block);
}

pugi::xml_node InsertEmptyParagraphBefore(Names& names, const pugi::xml_node& block) {
  return names.InsertChildBefore(block.parent(), "p", block);
}

pugi::xml_node InsertParagraphBefore(Names& names, pugi::xml_node paragraph) {
  pugi::xml_node fresh = names.InsertChildBefore(paragraph.parent(), "p", paragraph);
  if (pugi::xml_node ppr = ParagraphProperties(names, paragraph)) {
    pugi::xml_node copy = fresh.append_copy(ppr);
    while (pugi::xml_node sect = names.Child(copy, "sectPr")) copy.remove_child(sect);
    // A paragraph mark that was a tracked insertion is not one now it is copied.
    if (pugi::xml_node rpr = names.Child(copy, "rPr")) {
      for (pugi::xml_node c = rpr.first_child(); c;) {
        const pugi::xml_node next = c.next_sibling();
        if (IsRevisionMark(names, c) && !names.Is(c, "rPrChange")) rpr.remove_child(c);
        c = next;
      }
    }
  }
  return fresh;
}

pugi::xml_node FirstContentChild(const Names& names, const pugi::xml_node& paragraph) {
  if (pugi::xml_node ppr = names.Child(paragraph, "pPr")) return ppr.next_sibling();
  return paragraph.first_child();
}

}  // namespace word::wml
