#pragma once
// The paragraph styles of a document as the contents update needs them: which style a
// paragraph has, the outline level and numbering a style gives, and the styles an entry is
// written in.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"
#include "platform/word/wml/styles.h"

namespace word::server {

using wml::ListChoice;
using wml::ReadListChoice;

class ParagraphStyles {
 public:
  // `root` is styles.xml's w:styles element, read with `names`; an empty node is a document
  // without styles.
  ParagraphStyles(pugi::xml_node root, wml::Names names);

  // The style a paragraph whose w:pStyle says `id` has: that one when the document defines
  // it, else the default paragraph style ("" when there is none).
  std::string StyleOf(std::string_view id) const;
  // The outline level, 1 to 9, that a paragraph style gives its paragraphs, 0 for body text
  // (wml::StylesPart::OutlineLevel).
  int OutlineLevel(const std::string& style_id) const;
  // The list the style (or a style it is based on) numbers its paragraphs in.
  ListChoice Numbering(const std::string& style_id) const;
  // The two names a \t switch may know the style by, case folded: its name and its id
  // (both empty for a style the document does not define).
  std::pair<std::u16string, std::u16string> FoldedNames(const std::string& style_id) const;

  // The id of the built-in "toc N" style, added with Word's own definition when the
  // document lacks it. Returns "" when there is no styles part to add it to.
  std::string EnsureContentsStyle(int level);
  bool Changed() const { return changed_; }

 private:
  const wml::StyleDefinition* Find(std::string_view id) const;

  pugi::xml_node root_;
  wml::Names names_;
  wml::StylesPart part_;
  bool changed_ = false;
};

}  // namespace word::server
