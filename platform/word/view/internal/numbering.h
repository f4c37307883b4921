#pragma once
// List labels ("1.2.", "а)", "•") from the numbering part. They are not
// characters of the story, so the view adds them in front of the paragraph
// text the way Word draws them.
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "platform/word/wml/numbering.h"
#include "platform/word/wml/paragraph_properties.h"
#include "platform/word/wml/run_properties.h"

namespace word::view {

struct ListLabel {
  std::u16string text;
  wml::ListSuffix suffix = wml::ListSuffix::kTab;
  wml::RunFormat run;  // the level's own run properties
};

// The numbering part as the window draws it: the one reader and counter of `wml`, with each
// level's properties read into the view's own.
class Numbering {
 public:
  Numbering();
  Numbering(const pugi::xml_node& numbering, const wml::Names& ns);

  // The level's paragraph properties (its indents), layered under the
  // paragraph's direct properties.
  wml::ParagraphFormat LevelParagraph(int num_id, int level) const;
  // Counts one more paragraph at (num_id, level) and returns its label;
  // nothing for numId 0 (numbering removed) or an unknown list.
  std::optional<ListLabel> Next(int num_id, int level);

 private:
  // On the heap, so that the counter's reference to it survives moving this object.
  std::unique_ptr<wml::NumberingPart> part_;
  wml::ListCounter counter_;
};

}  // namespace word::view
