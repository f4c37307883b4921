#pragma once
// Captions that do not fit their control's fixed size are cut at a word
// boundary and end in "…", and the whole caption becomes the widget's tooltip
// and accessible description. The model keeps the whole caption; only what is
// drawn changes.
#include <QString>

class QAbstractButton;
class QFontMetrics;
class QRect;
class QWidget;

namespace forms::qt {

enum class CaptionLines { kOne, kWrapped };

// The caption as it fits into `box`: unchanged when it fits; otherwise the
// longest run of whole words that fits with "…" after it (or, when not even
// the first word fits, the text elided at the right edge).
QString FitCaption(const QString& caption, const QFontMetrics& metrics, const QRect& box, CaptionLines lines,
                   int alignment);

// A button's caption on one line within `box` (where its style puts the
// text), described as below.
void ShowFittedCaption(QAbstractButton& button, const QString& caption, const QRect& box, int alignment);

// The accessible name (the whole caption) and, when the shown text is cut,
// the tooltip and accessible description.
void DescribeCaption(QWidget& widget, const QString& caption, const QString& shown);

}  // namespace forms::qt
