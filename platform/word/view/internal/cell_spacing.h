#pragma once
// The space before a table cell's first paragraph and after its last one.
// Word and LibreOffice lay both out inside the cell, making its row taller;
// Qt's layout only puts space between two blocks, so it would drop them.
#include <QTextDocument>

namespace word::view {

// Adds the space before each cell's first paragraph to the cell's top
// margin and the space after its last paragraph to its bottom margin, in
// every table of `text` (nested ones included). Call it inside an edit, once
// the text is built and before it is laid out.
void KeepCellEdgeSpacing(QTextDocument& text);

}  // namespace word::view
