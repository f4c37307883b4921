#pragma once
// Walks of an XML tree in document order without recursion: hostile documents can nest
// elements far deeper than a stack allows.
#include <pugixml.hpp>

namespace word::wml {

// Calls f on every element below `root` (not `root` itself), in document order, by pugixml's
// own walker: it steps from node to node inside the library, where a loop of node calls here
// crossed into the shared library several times for every node (a long document's walks
// took four times as long). The walker is a loop as well, never a recursion. f may rename
// the element or change its attributes, not add or remove nodes.
template <class F>
void ForEachElement(pugi::xml_node root, F&& f) {
  struct Walker : pugi::xml_tree_walker {
    explicit Walker(F& f) : f(f) {}
    bool for_each(pugi::xml_node& n) override {
      if (n.type() == pugi::node_element) f(n);
      return true;
    }
    F& f;
  } walker(f);
  root.traverse(walker);
}

// Calls f on `subtree` itself when it is an element, then on every element below it.
template <class F>
void ForEachElementOf(pugi::xml_node subtree, F&& f) {
  if (subtree.type() == pugi::node_element) f(subtree);
  ForEachElement(subtree, f);
}

}  // namespace word::wml
