#pragma once
// The paragraph styles of a document as the contents update needs them: which style a
// paragraph has, the outline level a style gives, the styles an entry is written in.
#include <map>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace word::server {

class ParagraphStyles {
 public:
  // `root` is styles.xml's w:styles element; an empty node is a document without styles.
  explicit ParagraphStyles(pugi::xml_node root);

  // The paragraph's w:pStyle, else the document's default paragraph style ("" when none).
  std::string StyleOf(const pugi::xml_node& paragraph) const;
  // The outline level, 1 to 9, that a style gives its paragraphs, 0 for body text: a
  // built-in "heading N" is level N whatever its definition says; otherwise the first
  // w:outlineLvl on the way through the styles it is based on.
  int OutlineLevel(const std::string& style_id) const;
  // The w:numPr the style (or a style it is based on) numbers its paragraphs with.
  pugi::xml_node Numbering(const std::string& style_id) const;
  // Whether the style is the one a \t switch names: by its name, case ignored, or its id.
  bool IsNamed(const std::string& style_id, std::u16string_view name) const;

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

  pugi::xml_node root_;
  std::map<std::string, Style> styles_;
  std::string default_id_;
  bool changed_ = false;
};

}  // namespace word::server
