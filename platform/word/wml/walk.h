#pragma once
// Walks of an XML tree in document order without recursion: hostile documents can nest
// elements far deeper than a stack allows.
#include <pugixml.hpp>

namespace word::wml {

// Calls f on every element below `root` (not `root` itself), in document order.
template <class F>
void ForEachElement(pugi::xml_node root, F&& f) {
  pugi::xml_node n = root.first_child();
  while (n) {
    if (n.type() == pugi::node_element) f(n);
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != root && !n.next_sibling()) n = n.parent();
    if (!n || n == root) break;
    n = n.next_sibling();
  }
}

// Calls f on `subtree` itself when it is an element, then on every element below it.
template <class F>
void ForEachElementOf(pugi::xml_node subtree, F&& f) {
  if (subtree.type() == pugi::node_element) f(subtree);
  ForEachElement(subtree, f);
}

}  // namespace word::wml
