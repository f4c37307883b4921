// Copy and paste at the level of the body: a range lifted out as a fragment, and a fragment
// put in at an insertion point as Word's paste does.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/word/story/dom_edit.h"
#include "platform/word/story/internal/story_errors.h"
#include "platform/word/story/internal/story_impl.h"
#include "platform/word/story/story.h"
#include "platform/word/wml/blocks.h"
#include "platform/word/wml/fields.h"
#include "platform/word/wml/markup_compatibility.h"
#include "platform/word/wml/names.h"
#include "platform/word/wml/paragraph.h"
#include "platform/word/wml/references.h"
#include "platform/word/wml/run.h"
#include "platform/word/wml/xml.h"

namespace word::story {
namespace {

using detail::Segment;
using detail::Unit;
using detail::UnitKind;
using wml::Ns;

// The block element (child of `container`, the body or a cell) that holds `node`.
pugi::xml_node TopBlock(pugi::xml_node node, pugi::xml_node container) {
  while (node && node.parent() != container) node = node.parent();
  return node;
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
void Trim(const wml::Names& names, const Unit& unit, pugi::xml_node copy, Position keep_start, Position keep_end) {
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
      detail::RemoveContent(names, c.node);
    } else {
      std::u16string text = wml::ReadText(c.node);
      wml::SetText(c.node, std::u16string_view(text).substr(c.from, c.to - c.from));
    }
  }
}

// An element as the copy's walks see it: its first attribute and, when it has one, its local
// name in the main namespace, read once for both walkers. Every id and every field character
// that counts is on an element with attributes, and most elements (runs, text, paragraphs)
// have none.
struct Seen {
  Seen(const wml::Names& names, pugi::xml_node n)
      : node(n), first(n.first_attribute()), local(first ? names.Local(n) : nullptr) {}
  pugi::xml_node node;
  pugi::xml_attribute first;
  const char* local;
};

class IdCollector {
 public:
  IdCollector(Fragment& fragment, const wml::Names& names) : fragment_(fragment), names_(names) {}

  void Walk(pugi::xml_node root) {
    detail::ForEachElement(root, [&](pugi::xml_node n) { Visit(Seen(names_, n)); });
  }

  void Visit(const Seen& e) {
    if (!e.first) return;
    switch (wml::IdReferenceOf(e.local)) {
      case wml::IdReference::kStyle:
        Add(styles_, fragment_.style_ids, wml::ReferencedId(names_, e.node).value());
        break;
      case wml::IdReference::kNumbering:
        Add(numbering_, fragment_.numbering_ids, wml::ReferencedId(names_, e.node).value());
        break;
      case wml::IdReference::kNone: break;
    }
    for (pugi::xml_attribute a = e.first; a; a = a.next_attribute()) {
      if (names_.Local(a, e.node, Ns::kRelationships)) Add(relationships_, fragment_.relationship_ids, a.value());
    }
  }

 private:
  static void Add(std::set<std::string>& seen, std::vector<std::string>& list, const char* id) {
    if (*id && seen.insert(id).second) list.emplace_back(id);
  }
  Fragment& fragment_;
  const wml::Names& names_;
  std::set<std::string> styles_, numbering_, relationships_;
};

// Renames the ids `node` and everything below it refer to.
void Remap(const wml::Names& names, pugi::xml_node node, const IdRemap& remap) {
  if (!remap.style && !remap.numbering && !remap.relationship) return;
  const auto rename = [&](pugi::xml_node n) {
    if (!n.first_attribute()) return;  // every id is an attribute
    // Only the renames asked for read the element's name.
    const wml::IdReference reference =
        remap.style || remap.numbering ? wml::IdReferenceOf(names, n) : wml::IdReference::kNone;
    if (remap.style && reference == wml::IdReference::kStyle) {
      if (pugi::xml_attribute v = wml::ReferencedId(names, n)) v.set_value(remap.style(v.value()).c_str());
    } else if (remap.numbering && reference == wml::IdReference::kNumbering) {
      if (pugi::xml_attribute v = wml::ReferencedId(names, n)) v.set_value(remap.numbering(v.value()).c_str());
    }
    if (remap.relationship) {
      for (pugi::xml_attribute a : n.attributes()) {
        if (names.Local(a, n, Ns::kRelationships)) a.set_value(remap.relationship(a.value()).c_str());
      }
    }
  };
  if (node.type() == pugi::node_element) rename(node);
  detail::ForEachElement(node, rename);
}

// The pasted markup may use prefixes the destination never declared.
void MergeNamespaces(const wml::Names& from_names, pugi::xml_node from, wml::Names& to_names, pugi::xml_node to) {
  // The destination's attributes by name, kept up to date as declarations are added: either
  // side may declare very many, and a scan per declaration would be quadratic.
  std::unordered_set<std::string_view> declared;
  for (pugi::xml_attribute a : to.attributes()) declared.insert(a.name());
  for (pugi::xml_attribute a : from.attributes()) {
    std::string_view name = a.name();
    // The namespaces the reader knows were given the destination's prefixes (AdoptNames):
    // their declarations would only bring the other dialect's names along.
    const wml::Ns ns = wml::NamespaceOf(a.value());
    if (ns != wml::Ns::kOther && ns != wml::Ns::kNone) continue;
    if (name.starts_with("xmlns:") && !declared.contains(name)) declared.insert(to.append_copy(a).name());
  }
  pugi::xml_attribute source = wml::IgnorableAttribute(from_names, from);
  if (!source) return;
  pugi::xml_attribute target = wml::IgnorableAttribute(to_names, to);
  if (!target) {
    wml::SetIgnorable(to_names, to, source.value());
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

// Returns the copy of `section` now in the body.
pugi::xml_node ReplaceSectionProperties(const wml::Names& names, pugi::xml_node body, pugi::xml_node section) {
  pugi::xml_node existing = wml::BodySectionProperties(names, body);
  if (!existing) return body.append_copy(section);
  pugi::xml_node copy = body.insert_copy_after(section, existing);
  body.remove_child(existing);
  return copy;
}

bool HasNoContent(const wml::Names& names, pugi::xml_node paragraph) {
  for (pugi::xml_node c : paragraph.children()) {
    if (c.type() == pugi::node_element && !wml::IsParagraphProperties(names, c)) return false;
  }
  return true;
}

// A copy cut inside a field keeps only the fields it holds whole; what it has of a cut
// field's result stays as plain text. So a paste can never open or close a field of the
// document it goes into (and hide that document's text as field code).
class FieldBalancer {
 public:
  explicit FieldBalancer(const wml::Names& names) : names_(names) {}

  // Takes notes in document order; nothing is removed until Finish.
  void Visit(const Seen& e) {
    const pugi::xml_node n = e.node;
    // A field character without its type does nothing, so only elements with attributes are asked.
    // Only an element with attributes can be a field character that does something.
    const wml::FieldChar field_char = e.local ? wml::FieldCharOf(names_, n, e.local) : wml::FieldChar::kNone;
    if (field_char == wml::FieldChar::kBegin) {
      open_.push_back({n, {}, {}});
    } else if (field_char == wml::FieldChar::kSeparate) {
      if (open_.empty() || open_.back().separate) {
        doomed_.push_back(n);
      } else {
        open_.back().separate = n;
      }
    } else if (field_char == wml::FieldChar::kEnd) {
      if (open_.empty()) {
        doomed_.push_back(n);
      } else {
        open_.pop_back();
      }
    } else if (!open_.empty() && !open_.back().separate && (wml::IsFieldCode(names_, n) || wml::IsText(names_, n))) {
      open_.back().code.push_back(n);
    }
  }

  // Whether Finish would remove anything.
  bool Unbalanced() const { return !doomed_.empty() || !open_.empty(); }

  // Removes what belongs to no whole field; whether anything went.
  bool Finish() {
    for (const Open& field : open_) {
      doomed_.push_back(field.begin);
      if (field.separate) doomed_.push_back(field.separate);
      doomed_.insert(doomed_.end(), field.code.begin(), field.code.end());
    }
    for (pugi::xml_node n : doomed_) detail::RemoveContent(names_, n);
    return !doomed_.empty();
  }

 private:
  struct Open {
    pugi::xml_node begin;
    pugi::xml_node separate;
    std::vector<pugi::xml_node> code;
  };
  const wml::Names& names_;
  std::vector<Open> open_;
  std::vector<pugi::xml_node> doomed_;
};

// A node between blocks that is no content: a comment, a processing instruction, or the
// white space of an indented part (kept by the parser). Lift copies none of them.
bool OutsideTheStory(const pugi::xml_node& n) {
  switch (n.type()) {
    case pugi::node_comment:
    case pugi::node_pi: return true;
    case pugi::node_pcdata: return std::string_view(n.value()).find_first_not_of(" \t\r\n") == std::string_view::npos;
    default: return false;
  }
}

// Whether `doc` is shaped as a whole-story fragment holds its story, with nothing that
// Lift would leave out but comments and white space between the parts below: the
// declaration and the root element alone at the top, a body alone in the root, without
// attributes, holding elements only, one or more blocks and then at most one w:sectPr, last.
bool IsBareWholeStory(const wml::Names& names, const pugi::xml_document& doc) {
  const pugi::xml_node root = doc.document_element();
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
    if (n != root && n.type() != pugi::node_declaration && !OutsideTheStory(n)) return false;
  }
  pugi::xml_node body;
  for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
    if (OutsideTheStory(n)) continue;
    if (body) return false;
    body = n;
  }
  if (!wml::IsDocument(names, root) || !wml::IsBody(names, body) || body.first_attribute()) return false;
  bool blocks = false;
  pugi::xml_node section;
  for (pugi::xml_node b = body.first_child(); b; b = b.next_sibling()) {
    if (OutsideTheStory(b)) continue;
    if (b.type() != pugi::node_element || section) return false;
    if (wml::IsSectionProperties(names, b)) {
      section = b;
    } else {
      blocks = true;
    }
  }
  return blocks;
}

// What IsBareWholeStory lets stand around the story, removed, as Lift leaves it out.
void RemoveWhatLiesOutside(pugi::xml_document& doc) {
  const auto clear = [](pugi::xml_node parent) {
    for (pugi::xml_node n = parent.first_child(); n;) {
      const pugi::xml_node next = n.next_sibling();
      if (OutsideTheStory(n)) parent.remove_child(n);
      n = next;
    }
  };
  const pugi::xml_node root = doc.document_element();
  clear(doc);
  clear(root);
  clear(root.first_child());
}

}  // namespace

Fragment Story::Extract(Range range) const {
  detail::StreamIndex& index = impl_->Index();
  const Range r = Clamp(range);
  const bool whole_story = r.end == index.End();
  if (r.Collapsed()) return impl_->Lift({}, {}, {}, whole_story, {});

  const wml::Names& names = impl_->names;
  const size_t first = index.UnitAt(r.start);
  const size_t last = index.UnitAt(r.end - 1);
  const Unit& first_unit = index.Units()[first];
  const Unit& last_unit = index.Units()[last];
  // Paragraphs of one table cell are copied as paragraphs, not as the table around them.
  pugi::xml_node container = detail::Container(names, first_unit.node);
  for (size_t u = first; u <= last; ++u) {
    const Unit& unit = index.Units()[u];
    if (unit.kind != UnitKind::kParagraph || detail::Container(names, unit.node) != container) {
      container = impl_->body;
      break;
    }
  }
  // Only a paragraph standing directly in the container is cut; a partly covered table or
  // content control travels whole.
  std::vector<Impl::Cut> cuts;
  bool ends_inside_paragraph = false;
  const auto cut = [&](pugi::xml_node block, pugi::xml_node copy) {
    if (block != first_unit.node && block != last_unit.node) return;
    const Unit& unit = block == first_unit.node ? first_unit : last_unit;
    const Position keep_start = block == first_unit.node ? r.start - unit.start : 0;
    const Position keep_end = block == last_unit.node ? r.end - unit.start : unit.length;
    if (keep_start > 0 || keep_end < unit.length) cuts.push_back({&unit, copy, keep_start, keep_end});
    if (block == last_unit.node && keep_end < unit.length) ends_inside_paragraph = true;
  };
  // What stands in the body before the first unit (a bookmark's start) lies at the story's
  // start, and what stands after the last (a bookmark's end) at its end: a range from the
  // start takes the one, a range to the end the other.
  const bool in_body = container == impl_->body;
  const pugi::xml_node first_block =
      in_body && r.start == 0 ? container.first_child() : TopBlock(first_unit.node, container);
  const pugi::xml_node last_block = in_body && whole_story ? pugi::xml_node() : TopBlock(last_unit.node, container);
  Fragment fragment = impl_->Lift(container, first_block, last_block, whole_story, cut, &cuts);
  fragment.ends_inside_paragraph = ends_inside_paragraph;
  return fragment;
}

Fragment Story::ExtractWholeStory() const {
  // The story's shape is enough when nothing has read its stream yet: the whole story is the
  // body's every block, and cuts nothing. A story whose reading does not end with a paragraph
  // gets one first (Index), so it goes the long way.
  if (!impl_->indexed) {
    const std::vector<Unit> outline = wml::ReadBlockOutline(impl_->names, impl_->body);
    if (!outline.empty() && outline.back().kind == UnitKind::kParagraph) {
      return impl_->Lift(impl_->body, impl_->body.first_child(), {}, true, {});
    }
  }
  return Extract(WholeStory());
}

std::optional<Fragment> Story::WholeStoryAsIs() const {
  const wml::Names& names = impl_->names;
  const pugi::xml_node body = impl_->body;
  if (!impl_->unchanged || names.Scoped() || !IsBareWholeStory(names, impl_->doc)) return std::nullopt;
  // The story is the body's every block, as ExtractWholeStory lifts it; one that ends with a
  // table gets its final paragraph when its XML is given away, as Index gives it one.
  const std::vector<Unit> outline = wml::ReadBlockOutline(names, body);
  if (outline.empty()) return std::nullopt;
  // The walk Lift makes over its copy, here over the story itself, which it must not change.
  Fragment fragment;
  fragment.whole_story = true;
  fragment.needs_final_paragraph = outline.back().kind != UnitKind::kParagraph;
  FieldBalancer fields(names);
  IdCollector ids(fragment, names);
  detail::ForEachElement(body, [&](pugi::xml_node n) {
    const Seen e(names, n);
    fields.Visit(e);
    ids.Visit(e);
  });
  if (fields.Unbalanced()) return std::nullopt;
  fragment.xml_size = impl_->xml_size;
  return fragment;
}

std::shared_ptr<pugi::xml_document> Story::GiveXmlTo(Fragment& fragment) {
  if (fragment.needs_final_paragraph) {
    impl_->AddFinalParagraph();
    fragment.needs_final_paragraph = false;
  }
  auto xml = std::make_shared<pugi::xml_document>(std::move(impl_->doc));
  // The elements stay where they were, so the table still reads them.
  fragment.names = std::make_shared<const wml::Names>(std::move(impl_->names));
  fragment.document = xml;
  pugi::xml_document empty;
  wml::WriteEmptyDocument(empty);
  impl_ = std::move(Story(std::move(empty)).impl_);
  return xml;
}

Range Story::TakeWholeStory(Position at, pugi::xml_document& xml, const Fragment& fragment, const IdRemap& remap) {
  detail::StreamIndex& index = impl_->Index();
  const bool blank = index.Units().size() == 1 && index.End() == 1;
  wml::Names& names = impl_->names;
  if (!blank || !fragment.whole_story || !fragment.names || fragment.names->Scoped() || names.Scoped() ||
      fragment.document.get() != &xml || !IsBareWholeStory(*fragment.names, xml)) {
    return InsertFragment(at, fragment, remap);
  }
  impl_->unchanged = false;
  // What InsertFragment does with copies, done to the fragment's own nodes in the same order:
  // the namespaces merged into this story's root, each block and then the section properties
  // renamed into this story's prefixes and their ids renamed.
  const wml::Names& fnames = *fragment.names;
  RemoveWhatLiesOutside(xml);
  pugi::xml_node froot = xml.document_element();
  pugi::xml_node fbody = froot.first_child();
  const pugi::xml_node root = impl_->doc.document_element();
  MergeNamespaces(fnames, froot, names, root);
  names.Absorb(fnames);
  const bool has_section = wml::IsSectionProperties(fnames, fbody.last_child());
  for (pugi::xml_node b = fbody.first_child(); b; b = b.next_sibling()) {
    wml::AdoptNames(fnames, names, b);
    Remap(names, b, remap);
  }
  // A fragment without section properties leaves this story's own.
  if (!has_section) {
    if (const pugi::xml_node own = wml::BodySectionProperties(names, impl_->body)) fbody.append_copy(own);
  }
  // This story's declaration, root and body, now declaring what the paste needs, take the
  // places of the fragment's.
  froot.set_name(root.name());
  while (froot.first_attribute()) froot.remove_attribute(froot.first_attribute());
  for (const pugi::xml_attribute a : root.attributes()) froot.append_copy(a);
  fbody.set_name(impl_->body.name());
  for (const pugi::xml_attribute a : impl_->body.attributes()) fbody.append_copy(a);
  if (const pugi::xml_node decl = xml.first_child(); decl.type() == pugi::node_declaration) xml.remove_child(decl);
  if (const pugi::xml_node decl = impl_->doc.first_child(); decl.type() == pugi::node_declaration) {
    xml.prepend_copy(decl);
  }
  wml::Names taken = names.ForCopy(froot);
  // Moving a document keeps its elements where they are: the root and body found above stay good.
  impl_->doc = std::move(xml);
  impl_->names = std::move(taken);
  impl_->body = fbody;
  impl_->index = detail::StreamIndex();
  impl_->indexed = false;
  impl_->xml_size += fragment.xml_size;
  return {0, End()};
}

Fragment Story::Impl::Lift(pugi::xml_node container, pugi::xml_node first_block, pugi::xml_node last_block,
                           bool whole_story, const std::function<void(pugi::xml_node, pugi::xml_node)>& copied_block,
                           const std::vector<Cut>* cuts) const {
  Fragment fragment;
  auto parsed = std::make_shared<pugi::xml_document>();
  pugi::xml_document& out = *parsed;
  if (pugi::xml_node decl = doc.first_child(); decl.type() == pugi::node_declaration) out.append_copy(decl);
  const pugi::xml_node source_root = doc.document_element();
  pugi::xml_node root = out.append_child(source_root.name());
  for (pugi::xml_attribute a : source_root.attributes()) root.append_copy(a);
  pugi::xml_node out_body = root.append_child(body.name());
  fragment.whole_story = whole_story;

  if (!container) {
    fragment.ends_inside_paragraph = true;
  } else {
    // What the container and the elements above it declare goes with the copy (on its
    // body, so that an inner redeclaration keeps its meaning).
    // The root's own attributes by name: a root may declare very many, and a scan per
    // declaration in scope would be quadratic.
    std::unordered_map<std::string_view, std::string_view> on_root;
    for (pugi::xml_attribute a : root.attributes()) on_root.emplace(a.name(), a.value());
    for (const auto& [prefix, uri] : names.InScope(container)) {
      const std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
      if (const auto same = on_root.find(attribute); same == on_root.end() || same->second != uri) {
        out_body.append_attribute(attribute.c_str()).set_value(uri.c_str());
      }
    }
    for (pugi::xml_node b = first_block; b; b = b.next_sibling()) {
      if (b.type() == pugi::node_element && !wml::IsSectionProperties(names, b)) {
        pugi::xml_node copy = out_body.append_copy(b);
        if (copied_block) copied_block(b, copy);
      }
      if (b == last_block) break;
    }
    if (whole_story) {
      if (pugi::xml_node sect = wml::BodySectionProperties(names, body)) out_body.append_copy(sect);
    }
  }
  // The copy is a part of its own: its names are those of the document it was cut from.
  auto copied = std::make_shared<wml::Names>(names.ForCopy(out));
  if (cuts) {
    for (const Cut& c : *cuts) Trim(*copied, *c.unit, c.copy, c.keep_start, c.keep_end);
  }
  // One walk balances the fields and collects the ids; only when a cut field took runs (and
  // perhaps a hyperlink around them) away are the ids collected again from what is left.
  FieldBalancer fields(*copied);
  IdCollector ids(fragment, *copied);
  detail::ForEachElement(out_body, [&](pugi::xml_node n) {
    const Seen e(*copied, n);
    fields.Visit(e);
    ids.Visit(e);
  });
  fragment.cut_fields = fields.Finish();
  if (fragment.cut_fields) {
    fragment.style_ids.clear();
    fragment.numbering_ids.clear();
    fragment.relationship_ids.clear();
    IdCollector(fragment, *copied).Walk(out_body);
  }
  fragment.document = std::move(parsed);
  fragment.names = std::move(copied);
  // A whole story is about as long as the document it came from.
  if (fragment.whole_story) fragment.xml_size = xml_size;
  return fragment;
}

Range Story::InsertFragment(Position at, const Fragment& fragment, const IdRemap& remap) {
  impl_->unchanged = false;
  if (!fragment.document)
    throw wml::XmlError(package::ErrorReason::kNotWordDocument, {}, "clipboard fragment", "empty");
  // A fragment read from the clipboard comes without its table.
  const wml::Names fnames = fragment.names ? *fragment.names : wml::Names::Of(*fragment.document);
  const pugi::xml_node froot = fragment.document->document_element();
  const pugi::xml_node fbody = wml::DocumentBody(fnames, froot);
  if (!fbody) {
    throw wml::XmlError(package::ErrorReason::kNotWordDocument, {}, "clipboard fragment",
                        "no WordprocessingML document with a body");
  }
  wml::Names& names = impl_->names;
  std::vector<pugi::xml_node> blocks;
  for (pugi::xml_node b : fbody.children()) {
    if (b.type() == pugi::node_element && !wml::IsSectionProperties(fnames, b)) blocks.push_back(b);
  }
  const pugi::xml_node fsection = wml::BodySectionProperties(fnames, fbody);
  // The fragment stays as it is: what is pasted are copies, written in this document's
  // prefixes and renamed once in place.
  const auto adopt = [&](pugi::xml_node copy) {
    wml::AdoptNames(fnames, names, copy);
    Remap(names, copy, remap);
    return copy;
  };
  const auto copy_before = [&](pugi::xml_node what, pugi::xml_node before) {
    return adopt(before.parent().insert_copy_before(what, before));
  };
  const auto replace_section = [&] { adopt(ReplaceSectionProperties(names, impl_->body, fsection)); };
  const auto merge = [&] {
    MergeNamespaces(fnames, froot, names, impl_->doc.document_element());
    names.Absorb(fnames);
  };

  detail::StreamIndex& index = impl_->Index();
  at = Collapse({at, at}, CollapseDirection::kStart).start;
  const Position old_end = index.End();
  if (blocks.empty()) return {at, at};

  // A whole story pasted into a blank document takes the place of its one empty paragraph:
  // no extra empty paragraph is left at the end.
  if (fragment.whole_story && index.Units().size() == 1 && index.End() == 1) {
    merge();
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
  merge();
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

  const bool last_open = fragment.ends_inside_paragraph && wml::IsParagraph(fnames, blocks.back());
  const auto copy_content_before = [&](pugi::xml_node paragraph_copied, pugi::xml_node before) {
    for (pugi::xml_node c : paragraph_copied.children()) {
      if (!wml::IsParagraphProperties(fnames, c)) copy_before(c, before);
    }
  };
  if (blocks.size() == 1 && last_open) {
    copy_content_before(blocks[0], anchor);
  } else {
    pugi::xml_node head = detail::SplitParagraphBefore(names, paragraph, anchor);
    size_t i = 0;
    if (wml::IsParagraph(fnames, blocks[0])) {
      // The first pasted paragraph continues the text before the insertion point and
      // brings its own mark, so its paragraph properties.
      if (pugi::xml_node ppr = wml::ParagraphProperties(names, head)) head.remove_child(ppr);
      if (pugi::xml_node ppr = wml::ParagraphProperties(fnames, blocks[0])) adopt(head.prepend_copy(ppr));
      for (pugi::xml_node c : blocks[0].children()) {
        if (!wml::IsParagraphProperties(fnames, c)) adopt(head.append_copy(c));
      }
      i = 1;
    } else if (HasNoContent(names, head)) {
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
