#include "platform/word/wml/run.h"

#include <cstring>

#include "platform/runtime/utf16.h"
#include "platform/word/wml/names.h"

namespace word::wml {
namespace {

// Revision marks on the properties describe a past edit of the old run, not the new text.
bool IsRevisionChild(const pugi::xml_node& node) {
  return Is(node, "w:ins") || Is(node, "w:del") || Is(node, "w:moveFrom") ||
         Is(node, "w:moveTo") || Is(node, "w:rPrChange");
}

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

}  // namespace

pugi::xml_node RunProperties(const pugi::xml_node& run) { return run.child(name::kRPr); }

pugi::xml_node InsertRun(pugi::xml_node parent, pugi::xml_node before,
                         const pugi::xml_node& properties) {
  pugi::xml_node run = before ? parent.insert_child_before(name::kR, before)
                              : parent.append_child(name::kR);
  if (properties) {
    pugi::xml_node rpr = run.append_child(name::kRPr);
    for (pugi::xml_attribute a : properties.attributes()) rpr.append_copy(a);
    for (pugi::xml_node child : properties.children()) {
      if (child.type() == pugi::node_element && !IsRevisionChild(child)) rpr.append_copy(child);
    }
    if (!rpr.first_child() && !rpr.first_attribute()) run.remove_child(rpr);
  }
  return run;
}

bool NeedsPreserve(std::u16string_view text) {
  if (text.empty()) return false;
  if (IsSpace(text.front()) || IsSpace(text.back())) return true;
  for (size_t i = 1; i < text.size(); ++i) {
    if (IsSpace(text[i]) && IsSpace(text[i - 1])) return true;
  }
  return false;
}

void SetText(pugi::xml_node t, std::u16string_view text) {
  std::string utf8 = rt::ToUtf8(text);
  pugi::xml_node data = t.first_child();
  while (data && data.type() != pugi::node_pcdata && data.type() != pugi::node_cdata) {
    data = data.next_sibling();
  }
  // Drop any other children (a second pcdata, comments) so the node holds exactly the text.
  for (pugi::xml_node child = t.first_child(); child;) {
    pugi::xml_node next = child.next_sibling();
    if (child != data) t.remove_child(child);
    child = next;
  }
  if (!data) data = t.append_child(pugi::node_pcdata);
  data.set_value(utf8.c_str());
  pugi::xml_attribute space = t.attribute(name::kXmlSpace);
  if (NeedsPreserve(text)) {
    if (!space) space = t.append_attribute(name::kXmlSpace);
    space.set_value("preserve");
  } else if (space) {
    t.remove_attribute(space);
  }
}

std::u16string GetText(const pugi::xml_node& t) {
  std::u16string text;
  for (pugi::xml_node child : t.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      text += rt::FromUtf8(child.value());
    }
  }
  return text;
}

pugi::xml_node AppendText(pugi::xml_node run, std::u16string_view text) {
  pugi::xml_node t = run.append_child(name::kT);
  SetText(t, text);
  return t;
}

bool IsEmptyRun(const pugi::xml_node& run) {
  for (pugi::xml_node child : run.children()) {
    if (child.type() != pugi::node_element) continue;
    if (Is(child, name::kRPr) || Is(child, "w:lastRenderedPageBreak")) continue;
    if (Is(child, name::kT) && GetText(child).empty()) continue;
    return false;
  }
  return true;
}

}  // namespace word::wml
