#pragma once
// The XML surgery behind the story's edits, at the level of runs, wrappers and paragraphs.
#include <vector>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"
#include "platform/word/wml/walk.h"

namespace word::story::detail {

// Splits the run holding `element` (a w:t, w:tab, ...) so that the run starts with it:
// what came before moves into a new run with the same properties.
void SplitRunBefore(wml::Names& names, pugi::xml_node element);
// Splits a w:t after `units` UTF-16 units; returns the new w:t holding the rest.
pugi::xml_node SplitText(wml::Names& names, pugi::xml_node t, size_t units);

// Removes an element that stood for characters, then the run it leaves empty, then
// wrappers (hyperlinks, smart tags, insertions, ...) left with nothing in them.
void RemoveContent(const wml::Names& names, pugi::xml_node element);

// Splits `paragraph` before `node` (a descendant): everything before it moves into a new
// paragraph inserted before, with copies of the wrappers `node` sits in. Returns the new
// paragraph; `paragraph` keeps its mark.
pugi::xml_node SplitParagraphBefore(wml::Names& names, pugi::xml_node paragraph, pugi::xml_node node);

// Moves the content of `from` (everything but its w:pPr) to the front of `to`'s content.
void PrependContent(const wml::Names& names, pugi::xml_node from, pugi::xml_node to);

// The nearest w:tc or w:body around a node: paragraphs join only within one of these.
pugi::xml_node Container(const wml::Names& names, pugi::xml_node node);

// The outermost table holding `node` whose own container is `container`, or empty.
pugi::xml_node TableIn(const wml::Names& names, pugi::xml_node node, pugi::xml_node container);

// Calls f on every element below `root` in document order, without recursion.
using wml::ForEachElement;

}  // namespace word::story::detail
