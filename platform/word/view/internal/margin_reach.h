#pragma once
// Paragraphs and tables that reach into the page's margins. A negative indent
// moves a paragraph's text into the margin beside it, and a centred table wider
// than the text stands out on both sides, in Word and LibreOffice alike;
// Qt's layout places nothing left of the text's edge (or right of it), so the
// text is laid out wider by the farthest reach on each side and every block
// and table of the body moved in by it: the page is drawn that much further
// left, and the text lies where the indents put it.
#include <QTextDocument>

namespace word::view {

// How far the body's paragraphs reach into the left and right margins, in
// the text's pixels (0 where none does).
struct MarginReach {
  double left = 0, right = 0;
};

// The farthest reach of the blocks and tables of `text`'s top level: their
// negative left indents (a first line's included) and right indents, and the
// tables centred or aligned right that are wider than the text.
MarginReach MeasureMarginReach(const QTextDocument& text);

// Widens `text` by `reach` and moves each block and table of its top level in
// by it, so that a negative indent of no more than the reach has room. Call it
// inside an edit, before the text is laid out.
void MakeRoomForMarginReach(QTextDocument& text, const MarginReach& reach);

}  // namespace word::view
