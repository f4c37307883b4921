#pragma once
// The main story of a document converted for reading: a QTextDocument built
// with the cursor API from document.xml, its styles, numbering and media.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QTextDocument>

#include "platform/word/view/viewed_document.h"

namespace word::view {

// Page size and margins in twips, from the last section's w:pgSz / w:pgMar.
struct PageGeometry {
  // A4 with Word's default margins, for a document that states none.
  int width = 11906;
  int height = 16838;
  int top = 1440;
  int bottom = 1440;
  int left = 1440;
  int right = 1440;
};

struct RenderedDocument {
  std::unique_ptr<QTextDocument> text;
  PageGeometry page;
  double pixels_per_inch = 96;  // with the zoom applied
  double zoom = 1;
  // Why the document could not be shown (an unreadable or refused part);
  // empty when it was. The text then holds only this message.
  std::u16string problem;
  // Pairs of a story position and the text position it is drawn at: at the
  // start of each block and after each run, picture and list label, in order.
  std::vector<std::pair<long, int>> anchors;

  // Where a story position (a selection) falls in the text. Exact at the
  // anchors; between two, it counts on from the earlier one within its block.
  // `text` is the text built here (its owner may have taken it over).
  int TextPosition(long story_position, const QTextDocument& text) const;
  double PagePixels(int twips) const { return twips * pixels_per_inch / 1440.0; }
};

// Builds the reading view of `document` for a screen of `pixels_per_inch`
// logical pixels per inch (twips and EMUs become pixels at that density; font
// sizes stay in points), everything enlarged by `zoom`.
RenderedDocument RenderDocument(const ViewedDocument& document, double pixels_per_inch, double zoom = 1);

}  // namespace word::view
