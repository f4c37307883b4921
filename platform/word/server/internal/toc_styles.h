#pragma once
// The paragraph styles of a document as the contents update needs them: which style a
// paragraph has, the outline level and numbering a style gives, and the styles an entry is
// written in.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::server {

// A w:numPr as far as it goes: either part may be missing and come from elsewhere.
struct ListChoice {
  std::optional<int> num_id;
  std::optional<int> level;
};

// What a w:numPr says, read with its part's names.
ListChoice ReadListChoice(const wml::Names& names, const pugi::xml_node& num_pr);

class ParagraphStyles {
 public:
  // `root` is styles.xml's w:styles element, read with `names`; an empty node is a document
  // without styles.
  ParagraphStyles(pugi::xml_node root, wml::Names names);

  // The style a paragraph whose w:pStyle says `id` has: that one when the document defines
  // it, else the default paragraph style ("" when there is none).
  std::string StyleOf(std::string_view id) const;
  // The outline level, 1 to 9, that a style gives its paragraphs, 0 for body text: a
  // built-in "heading N" is level N whatever its definition says; otherwise the first
  // w:outlineLvl on the way through the styles it is based on.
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
  struct Style {
    pugi::xml_node node;
    std::string based_on;
    std::u16string folded_name;
  };
  const Style* Find(const std::string& id) const;
  pugi::xml_node Properties(const Style& style) const;

  pugi::xml_node root_;
  wml::Names names_;
  std::map<std::string, Style> styles_;
  std::string default_id_;
  bool changed_ = false;
};

}  // namespace word::server
