#pragma once
// Tab stops as Qt's text layout takes them, at a bounded cost per tab.
//
// Qt places a tab by looking through the paragraph's stops, and measures every line again
// (its tabs with their stops) each time a position in it is asked for: a paragraph of many
// tabs and many stops costs the product of the two, and more again for its leaders. Past
// the bounds below, none of which a real document reaches, the paragraph is laid out more
// plainly rather than slowly.
#include <QTextOption>

class QTextDocument;

namespace word::view {

// A left stop at `position`. For every tab that reaches a left stop, Qt measures all the
// text after it in the paragraph, to no use; a delimiter stop whose delimiter (a
// noncharacter) does not occur is placed exactly as a left stop, with only a search for
// the delimiter, many times cheaper.
QTextOption::Tab LinearLeftTab(qreal position);

// A paragraph keeps its first stops up to this many.
inline constexpr int kMaxTabStops = 64;
// A paragraph with more tabs than this is laid out without its stops: its tabs go to the
// default distance, without leaders.
inline constexpr int kMaxTabsAtStops = 256;
// A paragraph with more tabs than this draws no leaders: finding where each tab lies asks
// Qt to measure its line again.
inline constexpr int kMaxLeaderTabs = 32;

// Holds every paragraph of `text` to kMaxTabStops and kMaxTabsAtStops.
void BoundTabStops(QTextDocument& text);

}  // namespace word::view
