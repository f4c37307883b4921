#pragma once
// A line's height as the font's own horizontal metrics give it: the hhea
// table's ascender, descender and line gap, which Word and LibreOffice lay
// single lines out with. Qt takes the OS/2 table's Windows ascent and descent
// with the line gap instead; for most fonts (Liberation, DejaVu) the two agree,
// for some (URW's P052, standing in for Palatino) Qt's lines are a third taller.
#include <QFont>

namespace word::view {

// The font's line height by its hhea metrics over Qt's line height for it
// (ascent, descent and leading); 1 where the font has no such table.
double LineHeightScale(const QFont& font);

}  // namespace word::view
