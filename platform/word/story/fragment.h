#pragma once
// A piece of a story lifted out for the clipboard, and what it refers to, so that the
// package-level paste can bring along styles, numbering and related parts.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
}
namespace word::wml {
class Names;
}

namespace word::story {

struct Fragment {
  // Parsed, document.xml-shaped: the source's w:document element (all its namespace
  // declarations) holding a w:body with the block elements of the range, paragraphs cut at
  // the range's edges, and the body's final w:sectPr when `whole_story` is set. A paste
  // clones its nodes and never changes it, so one copy can be pasted any number of times
  // and is never written out and read back within a process.
  std::shared_ptr<const pugi::xml_document> document;
  // Its name table, when the story that made it had one to give (else read on paste).
  std::shared_ptr<const wml::Names> names;
  // The range included the story's final paragraph mark (a WholeStory copy).
  bool whole_story = false;
  // About how long the fragment's XML is when written out (0: not known), so that the
  // document it is pasted into writes its first save into one buffer of the right size.
  size_t xml_size = 0;
  // A field the range cut lost its code and field characters in the copy (so its text may
  // read otherwise than the range did).
  bool cut_fields = false;
  // The last paragraph's mark is not part of the fragment: its content continues the
  // paragraph it is pasted into.
  bool ends_inside_paragraph = false;
  // A whole story WholeStoryAsIs made of a body that does not end with a paragraph (a body
  // ending with a table): its XML gets the empty paragraph Word gives such a story when it is
  // given to the fragment (Story::GiveXmlTo).
  bool needs_final_paragraph = false;

  // Referenced ids, each once, in order of first appearance.
  std::vector<std::string> style_ids;         // w:pStyle, w:rStyle, w:tblStyle values
  std::vector<std::string> numbering_ids;     // w:numId values
  std::vector<std::string> relationship_ids;  // r:id, r:embed, r:link, ... (headers too)
};

// Renames ids on paste; an empty function keeps the id. Called once per occurrence.
struct IdRemap {
  std::function<std::string(std::string_view)> relationship;
  std::function<std::string(std::string_view)> style;
  std::function<std::string(std::string_view)> numbering;
};

}  // namespace word::story
