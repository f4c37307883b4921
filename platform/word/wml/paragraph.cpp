#include "platform/word/wml/paragraph.h"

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
