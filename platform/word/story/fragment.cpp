// Copy and paste at the level of the body: a range lifted out as a fragment, and a fragment
// put in at an insertion point as Word's paste does.
#include <set>
#include <string>

#include "platform/word/story/dom_edit.h"
#include "platform/word/story/story.h"
#include "platform/word/story/story_errors.h"
#include "platform/word/story/story_impl.h"
#include "platform/word/wml/names.h"
#include "platform/word/wml/paragraph.h"
#include "platform/word/wml/run.h"
#include "platform/word/wml/xml.h"

namespace word::story {
namespace {

using detail::Segment;
using detail::Unit;
using detail::UnitKind;
using wml::Is;

// The block element (child of `container`, the body or a cell) that holds `node`.
pugi::xml_node TopBlock(pugi::xml_node node, pugi::xml_node container) {
  while (node && node.parent() != container) node = node.parent();
  return node;
}

std::string RelationshipPrefix(pugi::xml_node root) {
  for (pugi::xml_attribute a : root.attributes()) {
    std::string_view name = a.name();
    if (name.starts_with("xmlns:") && std::string_view(a.value()) == wml::kRelationshipsNamespace) {
      return std::string(name.substr(6));
    }
  }
  return "r";
}

// Child indices from `ancestor` down to `node`, to find the same node in a copy.
std::vector<size_t> PathFrom(pugi::xml_node ancestor, pugi::xml_node node) {
  std::vector<size_t> path;
  for (pugi::xml_node n = node; n && n != ancestor; n = n.parent()) {
    size_t i = 0;
    for (pugi::xml_node s = n.previous_sibling(); s; s = s.previous_sibling()) ++i;
    path.push_back(i);
  }
  return {path.rbegin(), path.rend()};
}

pugi::xml_node Follow(pugi::xml_node root, const std::vector<size_t>& path) {
  pugi::xml_node n = root;
  for (size_t i : path) {
    n = n.first_child();
    for (size_t k = 0; k < i; ++k) n = n.next_sibling();
  }
  return n;
}

// Cuts a copied paragraph down to unit-local positions [keep_start, keep_end).
void Trim(const Unit& unit, pugi::xml_node copy, Position keep_start, Position keep_end) {
  struct Cut {
    pugi::xml_node node;
    bool remove;
    size_t from, to;
  };
  std::vector<Cut> cuts;
  for (const Segment& s : unit.segments) {
    if (s.node == unit.node) continue;
    const Position a = s.offset;
    const Position b = s.offset + s.length;
    if (a >= keep_start && b <= keep_end) continue;
    pugi::xml_node target = Follow(copy, PathFrom(unit.node, s.node));
    if (b <= keep_start || a >= keep_end) {
      cuts.push_back({target, true, 0, 0});
    } else {
      cuts.push_back({target, false, static_cast<size_t>(std::max(a, keep_start) - a),
                      static_cast<size_t>(std::min(b, keep_end) - a)});
    }
  }
  for (const Cut& c : cuts) {
    if (c.remove) {
      detail::RemoveContent(c.node);
    } else {
      std::u16string text = wml::GetText(c.node);
      wml::SetText(c.node, std::u16string_view(text).substr(c.from, c.to - c.from));
    }
  }
}

class IdCollector {
 public:
  IdCollector(Fragment& fragment, std::string relationship_prefix)
      : fragment_(fragment), prefix_(std::move(relationship_prefix) + ":") {}

  void Walk(pugi::xml_node root) {
    detail::ForEachElement(root, [&](pugi::xml_node n) { Visit(n); });
  }

  void Visit(pugi::xml_node n) {
    // Every id is an attribute, and most elements (runs, text, paragraphs) have none.
    if (!n.first_attribute()) return;
    if (Is(n, "w:pStyle") || Is(n, "w:rStyle") || Is(n, "w:tblStyle")) {
      Add(styles_, fragment_.style_ids, n.attribute("w:val").value());
    } else if (Is(n, "w:numId")) {
      Add(numbering_, fragment_.numbering_ids, n.attribute("w:val").value());
    }
    for (pugi::xml_attribute a : n.attributes()) {
      if (std::string_view(a.name()).starts_with(prefix_)) {
        Add(relationships_, fragment_.relationship_ids, a.value());
      }
    }
  }

 private:
  static void Add(std::set<std::string>& seen, std::vector<std::string>& list, const char* id) {
    if (*id && seen.insert(id).second) list.emplace_back(id);
  }
  Fragment& fragment_;
  std::string prefix_;
  std::set<std::string> styles_, numbering_, relationships_;
};

// Renames the ids `node` and everything below it refer to.
void Remap(pugi::xml_node node, const IdRemap& remap, const std::string& prefix) {
  if (!remap.style && !remap.numbering && !remap.relationship) return;
  const auto rename = [&](pugi::xml_node n) {
    if (!n.first_attribute()) return;  // every id is an attribute
    if (remap.style && (Is(n, "w:pStyle") || Is(n, "w:rStyle") || Is(n, "w:tblStyle"))) {
      if (pugi::xml_attribute v = n.attribute("w:val")) v.set_value(remap.style(v.value()).c_str());
    } else if (remap.numbering && Is(n, "w:numId")) {
      if (pugi::xml_attribute v = n.attribute("w:val")) v.set_value(remap.numbering(v.value()).c_str());
    }
    if (remap.relationship) {
      for (pugi::xml_attribute a : n.attributes()) {
        if (std::string_view(a.name()).starts_with(prefix)) a.set_value(remap.relationship(a.value()).c_str());
      }
    }
  };
  if (node.type() == pugi::node_element) rename(node);
  detail::ForEachElement(node, rename);
}

// The pasted markup may use prefixes the destination never declared.
void MergeNamespaces(pugi::xml_node from, pugi::xml_node to) {
  for (pugi::xml_attribute a : from.attributes()) {
    std::string_view name = a.name();
    if (name.starts_with("xmlns:") && !to.attribute(a.name())) to.append_copy(a);
  }
  pugi::xml_attribute source = from.attribute("mc:Ignorable");
  if (!source) return;
  pugi::xml_attribute target = to.attribute("mc:Ignorable");
  if (!target) {
    to.append_copy(source);
    return;
  }
  std::string merged = target.value();
  std::string tokens = source.value();
  size_t i = 0;
  while (i < tokens.size()) {
    size_t j = tokens.find(' ', i);
    if (j == std::string::npos) j = tokens.size();
    std::string token = tokens.substr(i, j - i);
    if (!token.empty() && (" " + merged + " ").find(" " + token + " ") == std::string::npos) {
      merged += " " + token;
    }
    i = j + 1;
  }
  target.set_value(merged.c_str());
}

void ReplaceSectionProperties(pugi::xml_node body, pugi::xml_node section) {
  pugi::xml_node existing = body.child(wml::name::kSectPr);
  if (existing) {
    body.insert_copy_after(section, existing);
    body.remove_child(existing);
  } else {
    body.append_copy(section);
  }
}

bool HasNoContent(pugi::xml_node paragraph) {
  for (pugi::xml_node c : paragraph.children()) {
    if (c.type() == pugi::node_element && !Is(c, wml::name::kPPr)) return false;
  }
  return true;
}

// A copy cut inside a field keeps only the fields it holds whole; what it has of a cut
// field's result stays as plain text. So a paste can never open or close a field of the
// document it goes into (and hide that document's text as field code).
class FieldBalancer {
 public:
  // Takes notes in document order; nothing is removed until Finish.
  void Visit(pugi::xml_node n) {
    // A field character without its type does nothing, so only elements with attributes are asked.
    if (n.first_attribute() && Is(n, "w:fldChar")) {
      std::string_view type = n.attribute("w:fldCharType").value();
      if (type == "begin") {
        open_.push_back({n, {}, {}});
      } else if (type == "separate") {
        if (open_.empty() || open_.back().separate) {
          doomed_.push_back(n);
        } else {
          open_.back().separate = n;
        }
      } else if (type == "end") {
        if (open_.empty()) {
          doomed_.push_back(n);
        } else {
          open_.pop_back();
        }
      }
    } else if (!open_.empty() && !open_.back().separate && (Is(n, "w:instrText") || Is(n, "w:t"))) {
      open_.back().code.push_back(n);
    }
  }

  // Removes what belongs to no whole field; whether anything went.
  bool Finish() {
    for (const Open& field : open_) {
      doomed_.push_back(field.begin);
      if (field.separate) doomed_.push_back(field.separate);
      doomed_.insert(doomed_.end(), field.code.begin(), field.code.end());
    }
    for (pugi::xml_node n : doomed_) detail::RemoveContent(n);
    return !doomed_.empty();
  }

 private:
  struct Open {
    pugi::xml_node begin;
    pugi::xml_node separate;
    std::vector<pugi::xml_node> code;
  };
  std::vector<Open> open_;
  std::vector<pugi::xml_node> doomed_;
};

}  // namespace

Fragment Story::Extract(Range range) const {
  detail::StreamIndex& index = impl_->Index();
  const Range r = Clamp(range);
  Fragment fragment;
  auto parsed = std::make_shared<pugi::xml_document>();
  pugi::xml_document& out = *parsed;
  if (pugi::xml_node decl = impl_->doc.first_child(); decl.type() == pugi::node_declaration) {
    out.append_copy(decl);
  }
  pugi::xml_node source_root = impl_->doc.child(wml::name::kDocument);
  pugi::xml_node root = out.append_child(wml::name::kDocument);
  for (pugi::xml_attribute a : source_root.attributes()) root.append_copy(a);
  pugi::xml_node body = root.append_child(wml::name::kBody);
  fragment.whole_story = r.end == index.End();

  if (r.Collapsed()) {
    fragment.ends_inside_paragraph = true;
  } else {
    const size_t first = index.UnitAt(r.start);
    const size_t last = index.UnitAt(r.end - 1);
    const Unit& first_unit = index.Units()[first];
    const Unit& last_unit = index.Units()[last];
    // Paragraphs of one table cell are copied as paragraphs, not as the table around them.
    pugi::xml_node container = detail::Container(first_unit.node);
    for (size_t u = first; u <= last; ++u) {
      const Unit& unit = index.Units()[u];
      if (unit.kind != UnitKind::kParagraph || detail::Container(unit.node) != container) {
        container = impl_->body;
        break;
      }
    }
    pugi::xml_node first_block = TopBlock(first_unit.node, container);
    pugi::xml_node last_block = TopBlock(last_unit.node, container);
    for (pugi::xml_node b = first_block; b; b = b.next_sibling()) {
      if (b.type() == pugi::node_element && !Is(b, wml::name::kSectPr)) {
        pugi::xml_node copy = body.append_copy(b);
        // Only a paragraph standing directly in the container is cut; a partly covered
        // table or content control travels whole.
        if (b == first_unit.node || b == last_unit.node) {
          const Unit& unit = b == first_unit.node ? first_unit : last_unit;
          const Position keep_start = b == first_unit.node ? r.start - unit.start : 0;
          const Position keep_end = b == last_unit.node ? r.end - unit.start : unit.length;
          if (keep_start > 0 || keep_end < unit.length) Trim(unit, copy, keep_start, keep_end);
          if (b == last_unit.node && keep_end < unit.length) fragment.ends_inside_paragraph = true;
        }
      }
      if (b == last_block) break;
    }
    if (fragment.whole_story) {
      if (pugi::xml_node sect = impl_->body.child(wml::name::kSectPr)) body.append_copy(sect);
    }
  }
  // One walk balances the fields and collects the ids; only when a cut field took runs (and
  // perhaps a hyperlink around them) away are the ids collected again from what is left.
  const std::string prefix = RelationshipPrefix(root);
  FieldBalancer fields;
  IdCollector ids(fragment, prefix);
  detail::ForEachElement(body, [&](pugi::xml_node n) {
    fields.Visit(n);
    ids.Visit(n);
  });
  fragment.cut_fields = fields.Finish();
  if (fragment.cut_fields) {
    fragment.style_ids.clear();
    fragment.numbering_ids.clear();
    fragment.relationship_ids.clear();
    IdCollector(fragment, prefix).Walk(body);
  }
  fragment.document = std::move(parsed);
  // A whole story is about as long as the document it came from.
  if (fragment.whole_story) fragment.xml_size = impl_->xml_size;
  return fragment;
}

Range Story::InsertFragment(Position at, const Fragment& fragment, const IdRemap& remap) {
  if (!fragment.document) throw wml::XmlError("the clipboard fragment is empty");
  pugi::xml_node froot = fragment.document->child(wml::name::kDocument);
  pugi::xml_node fbody = froot.child(wml::name::kBody);
  if (!fbody) throw wml::XmlError("the clipboard fragment has no w:document/w:body");
  const std::string remap_prefix = RelationshipPrefix(froot) + ":";
  std::vector<pugi::xml_node> blocks;
  for (pugi::xml_node b : fbody.children()) {
    if (b.type() == pugi::node_element && !Is(b, wml::name::kSectPr)) blocks.push_back(b);
  }
  pugi::xml_node fsection = fbody.child(wml::name::kSectPr);
  // The fragment stays as it is: what is pasted are copies, renamed once in place.
  const auto copy_before = [&](pugi::xml_node what, pugi::xml_node before) {
    pugi::xml_node copy = before.parent().insert_copy_before(what, before);
    Remap(copy, remap, remap_prefix);
    return copy;
  };
  const auto replace_section = [&] {
    ReplaceSectionProperties(impl_->body, fsection);
    Remap(impl_->body.child(wml::name::kSectPr), remap, remap_prefix);
  };

  detail::StreamIndex& index = impl_->Index();
  at = Collapse({at, at}, CollapseDirection::kStart).start;
  const Position old_end = index.End();
  if (blocks.empty()) return {at, at};

  // A whole story pasted into a blank document takes the place of its one empty paragraph:
  // no extra empty paragraph is left at the end.
  if (fragment.whole_story && index.Units().size() == 1 && index.End() == 1) {
    MergeNamespaces(froot, impl_->doc.child(wml::name::kDocument));
    pugi::xml_node p = index.Units()[0].node;
    for (pugi::xml_node b : blocks) copy_before(b, p);
    p.parent().remove_child(p);
    if (fsection) replace_section();
    impl_->xml_size += fragment.xml_size;
    impl_->indexed = false;
    return {0, End()};
  }

  const size_t u = index.UnitAt(at);
  if (index.Units()[u].kind != UnitKind::kParagraph) {
    throw errors::NotAvailable(u"the insertion point is at the end of a table cell or row");
  }
  MergeNamespaces(froot, impl_->doc.child(wml::name::kDocument));
  bool in_last_section = true;
  for (size_t k = u; k < index.Units().size(); ++k) {
    const Unit& unit = index.Units()[k];
    if (unit.kind == UnitKind::kParagraph && unit.Mark().kind == MarkKind::kSectionMark) {
      in_last_section = false;
      break;
    }
  }
  pugi::xml_node paragraph = index.Units()[u].node;
  impl_->SplitAt(at);
  pugi::xml_node anchor = impl_->PlaceAnchor(at, true);

  const bool last_open = fragment.ends_inside_paragraph && Is(blocks.back(), wml::name::kP);
  const auto copy_content_before = [&](pugi::xml_node paragraph_copied, pugi::xml_node before) {
    for (pugi::xml_node c : paragraph_copied.children()) {
      if (!Is(c, wml::name::kPPr)) copy_before(c, before);
    }
  };
  if (blocks.size() == 1 && last_open) {
    copy_content_before(blocks[0], anchor);
  } else {
    pugi::xml_node head = detail::SplitParagraphBefore(paragraph, anchor);
    size_t i = 0;
    if (Is(blocks[0], wml::name::kP)) {
      // The first pasted paragraph continues the text before the insertion point and
      // brings its own mark, so its paragraph properties.
      if (pugi::xml_node ppr = head.child(wml::name::kPPr)) head.remove_child(ppr);
      if (pugi::xml_node ppr = blocks[0].child(wml::name::kPPr)) Remap(head.prepend_copy(ppr), remap, remap_prefix);
      for (pugi::xml_node c : blocks[0].children()) {
        if (!Is(c, wml::name::kPPr)) Remap(head.append_copy(c), remap, remap_prefix);
      }
      i = 1;
    } else if (HasNoContent(head)) {
      head.parent().remove_child(head);
    }
    const size_t stop = last_open ? blocks.size() - 1 : blocks.size();
    for (; i < stop; ++i) copy_before(blocks[i], paragraph);
    if (last_open) copy_content_before(blocks.back(), anchor);
  }
  Impl::RemoveAnchor(anchor);
  if (fragment.whole_story && fsection && in_last_section) replace_section();
  impl_->xml_size += fragment.xml_size;
  impl_->indexed = false;
  return {at, at + (End() - old_end)};
}

}  // namespace word::story
