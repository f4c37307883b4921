#pragma once
// Walking a part's elements in document order without recursion, so that no depth of markup
// can exhaust the stack.
#include <pugixml.hpp>

namespace word::server {

// Calls `f` on every element below `node` (not `node` itself), in document order.
template <class F>
void EachElement(const pugi::xml_node& node, F f) {
  pugi::xml_node current = node.first_child();
  while (current) {
    if (current.type() == pugi::node_element) f(current);
    if (current.first_child()) {
      current = current.first_child();
      continue;
    }
    while (current != node && !current.next_sibling()) current = current.parent();
    if (current == node) break;
    current = current.next_sibling();
  }
}

// The child of `ancestor` that holds `node` (or is it); empty when `node` is not below it.
inline pugi::xml_node ChildHolding(pugi::xml_node node, const pugi::xml_node& ancestor) {
  while (node && node.parent() != ancestor) node = node.parent();
  return node;
}

}  // namespace word::server
