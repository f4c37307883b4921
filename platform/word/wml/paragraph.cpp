#include "platform/word/wml/paragraph.h"

#include "platform/word/wml/names.h"

namespace word::wml {

pugi::xml_node ParagraphProperties(const pugi::xml_node& paragraph) {
  return paragraph.child(name::kPPr);
}

pugi::xml_node ParagraphMarkProperties(const pugi::xml_node& paragraph) {
  return paragraph.child(name::kPPr).child(name::kRPr);
}

bool EndsSection(const pugi::xml_node& paragraph) {
  return static_cast<bool>(paragraph.child(name::kPPr).child(name::kSectPr));
}

pugi::xml_node InsertParagraphBefore(pugi::xml_node paragraph) {
  pugi::xml_node fresh = paragraph.parent().insert_child_before(name::kP, paragraph);
  if (pugi::xml_node ppr = ParagraphProperties(paragraph)) {
    pugi::xml_node copy = fresh.append_copy(ppr);
    while (pugi::xml_node sect = copy.child(name::kSectPr)) copy.remove_child(sect);
    // A paragraph mark that was a tracked insertion is not one now it is copied.
    if (pugi::xml_node rpr = copy.child(name::kRPr)) {
      for (const char* revision : {"w:ins", "w:del", "w:moveFrom", "w:moveTo"}) {
        while (pugi::xml_node r = rpr.child(revision)) rpr.remove_child(r);
      }
    }
  }
  return fresh;
}

pugi::xml_node FirstContentChild(const pugi::xml_node& paragraph) {
  if (pugi::xml_node ppr = paragraph.child(name::kPPr)) return ppr.next_sibling();
  return paragraph.first_child();
}

}  // namespace word::wml
