#pragma once
// Lines spaced as a multiple of a single line that hold a picture. Word's
// documents state such spacing for the paragraph's text; LibreOffice lays a
// line holding a picture taller than the text out as the picture's height and
// the text's extra spacing, not as a multiple of the picture's height, which
// is what Qt's proportional line height gives.
#include <QTextDocument>

namespace word::view {

// Gives each paragraph of `text` spaced by more than one line and holding an
// inline picture the same extra room below each line as its text would take
// (a line distance in place of the proportion). Call it inside an edit, once
// the text is built and before it is laid out.
void SpacePictureLinesByTheirText(QTextDocument& text);

}  // namespace word::view
