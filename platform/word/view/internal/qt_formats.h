#pragma once
// Run and paragraph properties as Qt text formats: twips and half-points
// become pixels and points, Word's names become Qt's enumerations.
#include <optional>
#include <string>
#include <string_view>

#include <QColor>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextTableCellFormat>

#include "platform/word/wml/paragraph_properties.h"
#include "platform/word/wml/run_properties.h"
#include "platform/word/wml/tables.h"
#include "platform/word/wml/theme.h"

namespace word::view {

// UTF-8 bytes of a part (names, attribute values) as a QString.
QString QUtf8(std::string_view text);

// Whether `text` holds characters of a complex (right-to-left) script.
bool HasComplexScript(std::u16string_view text);

// What Qt's block format has no place for: the paragraph's pagination rules
// and the tab stops that draw a leader, kept as properties of the format.
enum BlockProperty {
  kKeepNextProperty = QTextFormat::UserProperty + 1,  // bool
  kKeepLinesProperty,                                 // bool
  kWidowControlProperty,                              // bool
  kLeaderTabsProperty,  // QList<QVariant>: pairs of a stop's position (pixels) and its leader character
  // On a table: how many leading rows repeat at the top of each page it goes
  // on to (int). Not Qt's headerRowCount, which only Qt's own pagination uses
  // and which costs its layout and drawing on every pass.
  kRepeatedRowsProperty,
  // On a table: the rows that must not break across pages (w:cantSplit), as
  // a QList<QVariant> of row indexes; absent when every row may break.
  kUnsplitRowsProperty,
  // On a block of a section in columns: a column break ends the text before
  // it, the block starts the next column (bool).
  kColumnBreakProperty,
  // On a table: the exact rows shortened to their height, as a QList<QVariant>
  // of row indexes; their cells' text below the row's foot is not drawn.
  kCutRowsProperty,
};

inline double Pixels(double pixels_per_inch, double twips) { return twips * pixels_per_inch / 1440.0; }

// Every property is set, defaults included, so that nothing leaks from the
// block's format or the desktop's palette into a run.
// Font sizes are multiplied by `font_scale` (the view's zoom).
QTextCharFormat ToCharFormat(const wml::RunFormat& properties, const wml::ThemeFonts& theme, double pixels_per_inch,
                             double font_scale = 1);
QTextBlockFormat ToBlockFormat(const wml::ParagraphFormat& properties, double pixels_per_inch);

// Each edge of a cell: its line's width (at least a pixel), style and colour;
// no line for an edge that is absent or drawn as none.
void SetCellBorders(QTextTableCellFormat& format, const wml::Borders& borders, double pixels_per_inch);

// A colour the file states; nothing for an automatic one (or none stated).
std::optional<QColor> ToColor(const std::optional<wml::Color>& color);

}  // namespace word::view
