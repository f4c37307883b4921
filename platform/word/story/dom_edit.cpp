#include "platform/word/story/dom_edit.h"

#include <string>

#include "platform/word/wml/blocks.h"
#include "platform/word/wml/names.h"
#include "platform/word/wml/paragraph.h"
#include "platform/word/wml/run.h"

namespace word::story::detail {
namespace {

bool HasContent(const pugi::xml_node& node) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element && !wml::IsPropertiesElement(child)) return true;
  }
  return false;
}

}  // namespace

void SplitRunBefore(wml::Names& names, pugi::xml_node element) {
  pugi::xml_node run = element.parent();
  if (!wml::IsRun(names, run)) return;
  bool anything_before = false;
  for (pugi::xml_node c = run.first_child(); c != element; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && !wml::IsPropertiesElement(c)) anything_before = true;
  }
  if (!anything_before) return;
  pugi::xml_node head = wml::InsertRun(names, run.parent(), run, {});
  for (pugi::xml_attribute a : run.attributes()) head.append_copy(a);
  if (pugi::xml_node rpr = wml::RunProperties(names, run)) head.append_copy(rpr);
  for (pugi::xml_node c = run.first_child(); c != element;) {
    pugi::xml_node next = c.next_sibling();
    if (!wml::IsPropertiesElement(c)) head.append_move(c);
    c = next;
  }
}

pugi::xml_node SplitText(wml::Names& names, pugi::xml_node t, size_t units) {
  std::u16string text = wml::ReadText(t);
  pugi::xml_node rest = wml::InsertTextAfter(names, t);
  wml::SetText(rest, std::u16string_view(text).substr(units));
  wml::SetText(t, std::u16string_view(text).substr(0, units));
  return rest;
}

void RemoveContent(const wml::Names& names, pugi::xml_node element) {
  pugi::xml_node parent = element.parent();
  parent.remove_child(element);
  if (wml::IsRun(names, parent)) {
    if (!wml::IsEmptyRun(names, parent)) return;
    pugi::xml_node up = parent.parent();
    up.remove_child(parent);
    parent = up;
  }
  while (wml::IsRunContainer(names, parent) && !HasContent(parent)) {
    pugi::xml_node up = parent.parent();
    up.remove_child(parent);
    parent = up;
  }
}

pugi::xml_node SplitParagraphBefore(wml::Names& names, pugi::xml_node paragraph, pugi::xml_node node) {
  pugi::xml_node head = wml::InsertParagraphBefore(names, paragraph);
  std::vector<pugi::xml_node> path;
  for (pugi::xml_node n = node; n && n != paragraph; n = n.parent()) path.push_back(n);
  std::vector<pugi::xml_node> clones;
  pugi::xml_node source = paragraph;
  pugi::xml_node target = head;
  for (size_t k = path.size(); k-- > 0;) {
    pugi::xml_node stop = path[k];
    for (pugi::xml_node c = source.first_child(); c != stop;) {
      pugi::xml_node next = c.next_sibling();
      if (!wml::IsPropertiesElement(c)) target.append_move(c);
      c = next;
    }
    if (k == 0) break;
    // The wrapper continues on both sides of the split, each with the same properties.
    pugi::xml_node clone = target.append_child(stop.name());
    for (pugi::xml_attribute a : stop.attributes()) clone.append_copy(a);
    for (pugi::xml_node c : stop.children()) {
      if (wml::IsPropertiesElement(c)) clone.append_copy(c);
    }
    clones.push_back(clone);
    source = stop;
    target = clone;
  }
  for (size_t i = clones.size(); i-- > 0;) {
    if (!HasContent(clones[i])) clones[i].parent().remove_child(clones[i]);
  }
  return head;
}

void PrependContent(const wml::Names& names, pugi::xml_node from, pugi::xml_node to) {
  pugi::xml_node first = wml::FirstContentChild(names, to);
  for (pugi::xml_node c = from.first_child(); c;) {
    pugi::xml_node next = c.next_sibling();
    if (!wml::IsParagraphProperties(names, c)) {
      if (first) {
        to.insert_move_before(c, first);
      } else {
        to.append_move(c);
      }
    }
    c = next;
  }
}

pugi::xml_node Container(const wml::Names& names, pugi::xml_node node) {
  for (pugi::xml_node n = node.parent(); n; n = n.parent()) {
    if (wml::IsTableCell(names, n) || wml::IsBody(names, n)) return n;
  }
  return {};
}

pugi::xml_node TableIn(const wml::Names& names, pugi::xml_node node, pugi::xml_node container) {
  pugi::xml_node table;
  for (pugi::xml_node n = node; n && n != container; n = n.parent()) {
    if (wml::IsTable(names, n)) table = n;
  }
  if (table && Container(names, table) == container) return table;
  return {};
}

}  // namespace word::story::detail
