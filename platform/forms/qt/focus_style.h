#pragma once
// The style the toolkit's controls are drawn in: the desktop's own, except
// that a focused control always shows the dotted rectangle of the toolkit's
// system (inside a button, around an option's caption), whatever moved the
// focus there. Qt's styles draw focus only after Tab, and some not at all.
#include <QStyle>

namespace forms::qt {

// One style for every control widget, made on first use and kept for the
// application's life (Qt does not take over a style given to a widget).
QStyle* FocusStyle();

}  // namespace forms::qt
