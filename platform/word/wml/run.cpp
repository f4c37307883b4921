#include "platform/word/wml/run.h"

#include <cstring>

#include "platform/runtime/utf16.h"

namespace word::wml {
namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

}  // namespace

bool IsRevisionMark(const Names& names, const pugi::xml_node& node) {
  const char* n = names.Local(node);
  if (!n) return false;
  for (const char* revision : {"ins", "del", "moveFrom", "moveTo", "rPrChange"}) {
    if (std::strcmp(n, revision) == 0) return true;
  }
  return false;
}

bool IsRun(const Names& names, const pugi::xml_node& node) { return names.Is(node, "r"); }
bool IsText(const Names& names, const pugi::xml_node& node) { return names.Is(node, "t"); }

bool IsRunContainer(const Names& names, const pugi::xml_node& node) {
  const char* n = names.Local(node);
  if (!n) return false;
  for (const char* container : {"hyperlink", "smartTag", "fldSimple", "ins", "moveTo", "customXml", "dir", "bdo"}) {
    if (std::strcmp(n, container) == 0) return true;
  }
  return false;
}

bool IsDeletedContent(const Names& names, const pugi::xml_node& node) {
  return names.Is(node, "del") || names.Is(node, "moveFrom");
}

pugi::xml_node AppendRun(Names& names, pugi::xml_node parent) { return names.AppendChild(parent, "r"); }

pugi::xml_node InsertRunAfter(Names& names, const pugi::xml_node& run) {
  return names.InsertChildAfter(run.parent(), "r", run);
}

pugi::xml_node InsertTextAfter(Names& names, pugi::xml_node t) { return names.InsertChildAfter(t.parent(), "t", t); }

pugi::xml_node AppendRunCharacter(Names& names, pugi::xml_node run, RunCharacter character) {
  switch (character) {
    case RunCharacter::kTab: return names.AppendChild(run, "tab");
    case RunCharacter::kLineBreak: return names.AppendChild(run, "br");
    case RunCharacter::kPageBreak: {
      pugi::xml_node br = names.AppendChild(run, "br");
      names.SetAttribute(br, "type", "page");
      return br;
    }
    case RunCharacter::kColumnBreak: {
      pugi::xml_node br = names.AppendChild(run, "br");
      names.SetAttribute(br, "type", "column");
      return br;
    }
    case RunCharacter::kNoBreakHyphen: return names.AppendChild(run, "noBreakHyphen");
    case RunCharacter::kSoftHyphen: return names.AppendChild(run, "softHyphen");
  }
  return {};
}

bool IsPropertiesElement(const pugi::xml_node& node) {
  if (node.type() != pugi::node_element) return false;
  const std::string_view name = node.name();
  return name.size() > 2 && name.substr(name.size() - 2) == "Pr";
}

pugi::xml_node RunProperties(const Names& names, const pugi::xml_node& run) { return names.Child(run, "rPr"); }

pugi::xml_node InsertRun(Names& names, pugi::xml_node parent, const pugi::xml_node& before,
                         const pugi::xml_node& properties) {
  pugi::xml_node run = before ? names.InsertChildBefore(parent, "r", before) : names.AppendChild(parent, "r");
  if (properties) {
    pugi::xml_node rpr = names.AppendChild(run, "rPr");
    for (pugi::xml_attribute a : properties.attributes()) rpr.append_copy(a);
    for (pugi::xml_node child : properties.children()) {
      if (child.type() == pugi::node_element && !IsRevisionMark(names, child)) rpr.append_copy(child);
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
  pugi::xml_attribute space = t.attribute(kXmlSpace);
  if (NeedsPreserve(text)) {
    if (!space) space = t.append_attribute(kXmlSpace);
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

std::pair<size_t, size_t> UnreadSpace(const pugi::xml_node& t, std::u16string_view text) {
  size_t head = 0, tail = 0;
  while (head < text.size() && IsSpace(text[head])) ++head;
  while (tail < text.size() - head && IsSpace(text[text.size() - 1 - tail])) ++tail;
  if (head == 0 && tail == 0) return {0, 0};
  // xml:space holds for the element it is on and all within it, until another says otherwise.
  for (pugi::xml_node n = t; n; n = n.parent()) {
    if (pugi::xml_attribute space = n.attribute(kXmlSpace)) {
      if (std::strcmp(space.value(), "preserve") == 0) return {0, 0};
      break;
    }
  }
  return {head, tail};
}

std::u16string ReadText(const pugi::xml_node& t) {
  std::u16string text = GetText(t);
  auto [head, tail] = UnreadSpace(t, text);
  if (head + tail > 0) text = text.substr(head, text.size() - head - tail);
  return text;
}

pugi::xml_node AppendText(Names& names, pugi::xml_node run, std::u16string_view text) {
  pugi::xml_node t = names.AppendChild(run, "t");
  SetText(t, text);
  return t;
}

bool IsEmptyRun(const Names& names, const pugi::xml_node& run) {
  for (pugi::xml_node child : run.children()) {
    if (child.type() != pugi::node_element) continue;
    const char* n = names.Local(child);
    if (n && (std::strcmp(n, "rPr") == 0 || std::strcmp(n, "lastRenderedPageBreak") == 0)) continue;
    if (n && std::strcmp(n, "t") == 0 && ReadText(child).empty()) continue;
    return false;
  }
  return true;
}

}  // namespace word::wml
