#include "platform/word/server/internal/paste.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "platform/word/package/part_types.h"
#include "platform/word/package/xml.h"
#include "platform/word/server/document.h"
#include "platform/word/server/internal/document_parts.h"
#include "platform/word/server/internal/part_copier.h"
#include "platform/word/server/internal/relationship_types.h"
#include "platform/word/story/story.h"
#include "platform/word/wml/empty_part.h"
#include "platform/word/wml/fonts.h"
#include "platform/word/wml/names.h"
#include "platform/word/wml/notes.h"
#include "platform/word/wml/numbering_copy.h"
#include "platform/word/wml/sections.h"
#include "platform/word/wml/settings.h"
#include "platform/word/wml/style_copy.h"
#include "platform/word/wml/walk.h"
#include "platform/word/wml/xml.h"

namespace word::server {
namespace {

using wml::kMainNamespace;
using wml::kRelationshipsNamespace;
using wml::Ns;

struct KindInfo {
  std::string_view kind;
  std::string_view default_name;
  std::string_view content_type;
};

constexpr std::array<KindInfo, 8> kDocumentWideParts = {{
    {package::kStylesKind, "word/styles.xml", package::kStylesContentType},
    {package::kNumberingKind, "word/numbering.xml", package::kNumberingContentType},
    {package::kThemeKind, "word/theme/theme1.xml", package::kThemeContentType},
    {package::kFontTableKind, "word/fontTable.xml", package::kFontTableContentType},
    {package::kSettingsKind, "word/settings.xml", package::kSettingsContentType},
    {package::kFootnotesKind, "word/footnotes.xml", package::kFootnotesContentType},
    {package::kEndnotesKind, "word/endnotes.xml", package::kEndnotesContentType},
    {package::kCommentsKind, "word/comments.xml", package::kCommentsContentType},
}};

const KindInfo& InfoOf(std::string_view kind) {
  for (const KindInfo& info : kDocumentWideParts) {
    if (info.kind == kind) return info;
  }
  return kDocumentWideParts[0];
}

pugi::xml_node Root(pugi::xml_document& doc) { return doc.document_element(); }

class Paste {
 public:
  Paste(Document& destination, const RichCopy& copy)
      : document_(destination),
        dest_(destination.package()),
        src_(copy.package),
        dest_main_(destination.main_part_name()),
        src_main_(copy.main_part),
        copy_(copy),
        copier_(src_, dest_),
        strict_(destination.story().Names().Strict()) {}

  void Run() {
    story::Story& story = document_.story();
    const bool blank = story.StreamText() == u"\r";
    // A whole story going into a blank document takes the copy's own XML when the copy can
    // make it again: no node is copied, and the copy keeps what makes it exactly.
    std::optional<RichCopy::Taken> taken;
    if (blank && copy_.fragment.whole_story) taken = copy_.Take();
    if (taken) {
      fragment_ = std::move(taken->fragment);
      editable_ = std::move(taken->xml);
    } else {
      fragment_ = copy_.Parsed();
    }
    DropDanglingReferences();
    MapRelationships();
    if (blank) {
      // The notes and comments of a whole story keep their ids: nothing else uses them yet.
      for (std::string_view kind :
           {package::kStylesKind, package::kNumberingKind, package::kThemeKind, package::kFontTableKind,
            package::kFootnotesKind, package::kEndnotesKind, package::kCommentsKind}) {
        ReplaceWholePart(kind);
      }
      CarrySettings();
    } else {
      MergeStylesAndNumbering();
      MergeFonts();
      MergeNotes(package::kFootnotesKind, wml::NoteKind::kFootnote);
      MergeNotes(package::kEndnotesKind, wml::NoteKind::kEndnote);
      MergeNotes(package::kCommentsKind, wml::NoteKind::kComment);
      if (PartOfKind(dest_, dest_main_, package::kThemeKind).empty()) ReplaceWholePart(package::kThemeKind);
    }

    // Only ids that change are renamed: with none, the pasted copies are not walked again.
    story::IdRemap remap;
    if (!relationships_.empty()) {
      remap.relationship = [this](std::string_view id) {
        const auto it = relationships_.find(std::string(id));
        return it == relationships_.end() ? std::string(id) : it->second;
      };
    }
    if (!numbering_.empty()) {
      remap.numbering = [this](std::string_view id) {
        const auto it = numbering_.find(std::string(id));
        return it == numbering_.end() ? std::string(id) : it->second;
      };
    }

    story::Range at = document_.selection();
    if (!at.Collapsed()) at = story.SetText(at, u"");
    const story::Range pasted = taken ? story.TakeWholeStory(at.start, *editable_, fragment_, remap)
                                      : story.InsertFragment(at.start, fragment_, remap);
    BringPartsIntoDialect();
    // After a paste the insertion point sits just after what was pasted (never
    // after the final paragraph mark).
    document_.SetSelection(document_.story().Collapse(pasted, story::CollapseDirection::kEnd));
    document_.MarkChanged();
  }

 private:
  // Parts copied from a document of the other dialect (a Strict template pasted into a new
  // Transitional document) are rewritten in the destination's namespaces and relationship
  // types: a package mixing the two is one Word refuses. The main part is the story's own.
  void BringPartsIntoDialect() {
    const std::string_view foreign = strict_ ? "http://schemas.openxmlformats.org/" : "http://purl.oclc.org/ooxml/";
    for (const std::string& name : dest_.Names()) {
      if (name == dest_main_ || name == package::kContentTypesPartName) continue;
      const bool rels = name.ends_with(".rels");
      if (!rels && !name.ends_with(".xml")) continue;
      const std::string& bytes = dest_.Get(name);
      if (bytes.find(foreign) == std::string::npos) continue;
      pugi::xml_document doc = package::ParseXml(bytes, name);
      bool changed = false;
      if (rels) {
        for (pugi::xml_node r : doc.document_element().children()) {
          pugi::xml_attribute type = r.attribute("Type");
          if (!type) continue;
          const std::string converted = package::RelationshipTypeIn(type.value(), strict_);
          if (converted != type.value()) {
            type.set_value(converted.c_str());
            changed = true;
          }
        }
      } else {
        changed = wml::ConvertDialect(doc.document_element(), strict_);
      }
      if (changed) dest_.Set(name, package::SerializeXml(doc));
    }
  }

  // Whether an id of the source's main part names something that exists: an
  // external target, or a part the source holds. The ids that do, read at once: a
  // fragment may use thousands.
  std::set<std::string> ResolvingIds() const {
    std::set<std::string> ids;
    std::set<std::string> seen;
    for (const package::Relationship& r : src_.Relationships(src_main_)) {
      if (!seen.insert(r.id).second) continue;  // the first relationship of an id is the one used
      if (r.mode == package::TargetMode::kExternal) {
        ids.insert(r.id);
        continue;
      }
      const std::string part = package::ResolveTarget(src_main_, r.target);
      if (!part.empty() && src_.Has(part)) ids.insert(r.id);
    }
    return ids;
  }

  // A reference to nothing would make the working document one that Word and
  // LibreOffice refuse: a header or footer reference without its part goes
  // (the section simply has no such header), and any other such id is dropped
  // from its element.
  void DropDanglingReferences() {
    std::set<std::string> dangling;
    const std::set<std::string> resolving = ResolvingIds();
    for (const std::string& id : fragment_.relationship_ids) {
      if (!resolving.count(id)) dangling.insert(id);
    }
    if (dangling.empty()) return;
    pugi::xml_document& fragment = EditableFragment();
    const wml::Names& names = *fragment_.names;
    std::vector<pugi::xml_node> doomed;
    std::vector<std::pair<pugi::xml_node, std::string>> attributes;
    const std::function<void(pugi::xml_node)> walk = [&](pugi::xml_node node) {
      for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        for (pugi::xml_attribute a : child.attributes()) {
          if (!names.Local(a, child, Ns::kRelationships) || !dangling.count(a.value())) continue;
          if (wml::IsHeaderOrFooterReference(names, child)) {
            doomed.push_back(child);
          } else {
            attributes.emplace_back(child, a.name());
          }
        }
        walk(child);
      }
    };
    walk(fragment.document_element());
    for (auto& [node, name] : attributes) node.remove_attribute(name.c_str());
    for (pugi::xml_node node : doomed) node.parent().remove_child(node);
    std::vector<std::string> kept;
    for (const std::string& id : fragment_.relationship_ids) {
      if (!dangling.count(id)) kept.push_back(id);
    }
    fragment_.relationship_ids = kept;
  }

  // The fragment's XML to change (dangling references dropped, note ids renumbered): a
  // private clone, made once, so the copy on the clipboard stays as it was copied.
  pugi::xml_document& EditableFragment() {
    if (!editable_) {
      editable_ = std::make_shared<pugi::xml_document>();
      editable_->reset(*fragment_.document);
      // The clone's table: the original's, or read from the clone when the copy had none.
      fragment_.names = std::make_shared<const wml::Names>(fragment_.names ? fragment_.names->ForCopy(*editable_)
                                                                           : wml::Names::Of(*editable_));
      fragment_.document = editable_;
    }
    return *editable_;
  }

  // Relationship ids of the fragment's body (headers, footers, pictures, links)
  // get fresh ids in the destination, and internal targets are copied across.
  void MapRelationships() {
    const std::vector<package::Relationship> source = src_.Relationships(src_main_);
    std::map<std::string, const package::Relationship*> by_id;
    for (const package::Relationship& r : source) by_id.emplace(r.id, &r);  // the first of an id counts
    // Written in one go: a fragment may use thousands of relationships (a picture each).
    std::vector<std::string> ids;
    std::vector<package::Relationship> carried;
    for (const std::string& id : fragment_.relationship_ids) {
      const auto r = by_id.find(id);
      if (r == by_id.end()) continue;
      ids.push_back(id);
      carried.push_back({{}, r->second->type, CarriedTarget(*r->second, src_main_, dest_main_), r->second->mode});
    }
    if (carried.empty()) return;
    const std::vector<std::string> fresh = dest_.AddRelationships(dest_main_, carried);
    for (size_t i = 0; i < ids.size(); ++i) relationships_[ids[i]] = fresh[i];
  }

  // The Target a relationship of `src_part` takes from `dest_part`: an internal
  // target the source holds is copied across, anything else stays as written.
  std::string CarriedTarget(const package::Relationship& r, const std::string& src_part, const std::string& dest_part) {
    if (r.mode == package::TargetMode::kInternal) {
      const std::string part = package::ResolveTarget(src_part, r.target);
      if (!part.empty() && src_.Has(part)) return RelativeTarget(dest_part, copier_.Copy(part));
    }
    return r.target;
  }

  // Makes sure the destination has a part of this kind, related from its main
  // part; returns its name.
  std::string EnsurePart(std::string_view kind, bool with_relationships = false) {
    const KindInfo& info = InfoOf(kind);
    return EnsurePartOfKind(dest_, dest_main_, kind, info.default_name, info.content_type,
                            package::RelationshipType(kind, strict_), EmptyPart(kind, with_relationships));
  }

  // A new part of `kind` holding nothing, in the destination's namespaces (and declaring
  // the relationships namespace for parts whose content refers to other parts).
  std::string EmptyPart(std::string_view kind, bool with_relationships) const {
    return wml::EmptyPartXml(kind, strict_, with_relationships);
  }

  // The source's part of this kind replaces the destination's (or is added).
  void ReplaceWholePart(std::string_view kind) {
    const std::string source = PartOfKind(src_, src_main_, kind);
    if (source.empty()) return;
    const std::string existing = PartOfKind(dest_, dest_main_, kind);
    if (existing.empty()) {
      const std::string part = copier_.Copy(source);
      std::string type;
      for (const package::Relationship& r : src_.Relationships(src_main_)) {
        if (package::RelationshipKind(r.type) == kind) type = r.type;
      }
      dest_.AddRelationship(dest_main_, type, RelativeTarget(dest_main_, part));
      return;
    }
    dest_.Set(existing, src_.Get(source));
    copier_.CopyRelationships(source, existing);
  }

  void CarrySettings() {
    const std::string source_part = PartOfKind(src_, src_main_, package::kSettingsKind);
    if (source_part.empty()) return;
    const std::string dest_part = EnsurePart(package::kSettingsKind);
    pugi::xml_document source = package::ParseXml(src_.Get(source_part), source_part);
    pugi::xml_document dest = package::ParseXml(dest_.Get(dest_part), dest_part);
    const wml::Names src_names = wml::Names::Of(source, src_.Get(source_part));
    wml::Names dest_names = wml::Names::Of(dest, dest_.Get(dest_part));
    const pugi::xml_node src_root = Root(source);
    pugi::xml_node dest_root = Root(dest);
    const bool changed = wml::CarryLayoutSettings(src_names, src_root, dest_names, dest_root);
    if (changed) dest_.Set(dest_part, package::SerializeXml(dest));
  }

  void MergeStylesAndNumbering() {
    const std::string src_styles_part = PartOfKind(src_, src_main_, package::kStylesKind);
    std::set<std::string> needed_numbering(fragment_.numbering_ids.begin(), fragment_.numbering_ids.end());
    pugi::xml_document dest_styles;
    std::string dest_styles_part;
    std::vector<pugi::xml_node> added_styles;
    pugi::xml_document src_styles;
    wml::Names src_names;
    wml::Names dest_names;
    if (!src_styles_part.empty()) {
      src_styles = package::ParseXml(src_.Get(src_styles_part), src_styles_part);
      dest_styles_part = EnsurePart(package::kStylesKind);
      dest_styles = package::ParseXml(dest_.Get(dest_styles_part), dest_styles_part);
      src_names = wml::Names::Of(src_styles, src_.Get(src_styles_part));
      dest_names = wml::Names::Of(dest_styles, dest_.Get(dest_styles_part));
      const pugi::xml_node src_root = Root(src_styles);
      pugi::xml_node dest_root = Root(dest_styles);
      added_styles = wml::CopyUsedStyles(src_names, src_root, dest_names, dest_root, fragment_.style_ids);
      for (const pugi::xml_node style : added_styles) {
        for (const pugi::xml_attribute id : wml::ListIdsIn(dest_names, style)) needed_numbering.insert(id.value());
      }
    }

    MergeNumbering(needed_numbering);

    if (!added_styles.empty()) {
      for (pugi::xml_node style : added_styles) {
        for (pugi::xml_attribute id : wml::ListIdsIn(dest_names, style)) {
          const auto it = numbering_.find(id.value());
          if (it != numbering_.end()) id.set_value(it->second.c_str());
        }
      }
      dest_.Set(dest_styles_part, package::SerializeXml(dest_styles));
    }
  }

  // Lists the fragment uses come across with new ids after the destination's own.
  void MergeNumbering(const std::set<std::string>& needed) {
    const std::string src_part = PartOfKind(src_, src_main_, package::kNumberingKind);
    if (src_part.empty() || needed.empty()) return;
    const pugi::xml_document source = package::ParseXml(src_.Get(src_part), src_part);
    const pugi::xml_node src_root = source.document_element();
    const wml::Names sw = wml::Names::Of(source, src_.Get(src_part));
    const std::vector<wml::ListDefinition> wanted = wml::ListsNamed(sw, src_root, needed);
    if (wanted.empty()) return;

    const std::string dest_part = EnsurePart(package::kNumberingKind);
    pugi::xml_document dest = package::ParseXml(dest_.Get(dest_part), dest_part);
    wml::Names dw = wml::Names::Of(dest, dest_.Get(dest_part));
    pugi::xml_node dest_root = Root(dest);
    for (const auto& [old_id, id] : wml::CopyLists(sw, dw, dest_root, wanted)) numbering_[old_id] = id;
    dest_.Set(dest_part, package::SerializeXml(dest));
  }

  // Notes and comments the fragment refers to come into the destination's
  // part of that kind under ids after its own, and the fragment's references
  // are renumbered to match, so no reference points at nothing.
  void MergeNotes(std::string_view kind, wml::NoteKind note_kind) {
    const std::string src_part = PartOfKind(src_, src_main_, kind);
    if (src_part.empty()) return;
    const wml::Names& original = FragmentNames();
    if (wml::NoteReferences(original, fragment_.document->document_element(), note_kind).empty()) return;
    pugi::xml_document& fragment = EditableFragment();
    const wml::Names& fw = *fragment_.names;
    const std::vector<pugi::xml_node> found = wml::NoteReferences(fw, fragment.document_element(), note_kind);

    const pugi::xml_document source = package::ParseXml(src_.Get(src_part), src_part);
    const wml::Names sw = wml::Names::Of(source, src_.Get(src_part));
    std::map<std::string, pugi::xml_node> source_notes;
    for (pugi::xml_node note : wml::NotesOf(sw, source.document_element(), note_kind)) {
      source_notes[wml::NoteId(sw, note).value()] = note;
    }
    const bool existed = !PartOfKind(dest_, dest_main_, kind).empty();
    const std::string dest_part = EnsurePart(kind, /*with_relationships=*/true);
    pugi::xml_document dest = package::ParseXml(dest_.Get(dest_part), dest_part);
    wml::Names dw = wml::Names::Of(dest, dest_.Get(dest_part));
    pugi::xml_node dest_root = Root(dest);
    if (!existed) {
      // A new notes part starts with the source's separators, which keep their ids.
      for (const auto& [id, note] : source_notes) {
        if (wml::IsSpecialNote(sw, note)) wml::AdoptNames(sw, dw, dest_root.append_copy(note));
      }
    }
    long next = 1;
    for (pugi::xml_node note : wml::NotesOf(dw, dest_root, note_kind)) {
      next = std::max(next, wml::NoteId(dw, note).as_int() + 1L);
    }
    std::map<std::string, std::string> ids;
    for (pugi::xml_node reference : found) {
      pugi::xml_attribute id = wml::NoteId(fw, reference);
      if (!ids.count(id.value())) {
        const auto note = source_notes.find(id.value());
        if (note == source_notes.end()) continue;
        const std::string fresh = std::to_string(next++);
        ids[id.value()] = fresh;
        pugi::xml_node copy = dest_root.append_copy(note->second);
        // The copy's r: attributes get the destination's prefix (declared if it had none).
        wml::AdoptNames(sw, dw, copy);
        wml::SetNoteId(dw, copy, fresh);
        RemapPartRelationships(dw, copy, src_part, dest_part);
      }
      id.set_value(ids[id.value()].c_str());
    }
    dest_.Set(dest_part, package::SerializeXml(dest));
  }

  // The fragment's table (read once from the fragment when the copy came without one).
  const wml::Names& FragmentNames() {
    if (!fragment_.names) fragment_.names = std::make_shared<const wml::Names>(wml::Names::Of(*fragment_.document));
    return *fragment_.names;
  }

  // r: attributes of an element copied from one part to another name the
  // destination part's relationships, made for the purpose.
  // (`names` is the destination part's table; the copy already speaks its prefixes.)
  void RemapPartRelationships(const wml::Names& names, pugi::xml_node node, const std::string& src_part,
                              const std::string& dest_part) {
    for (pugi::xml_attribute a : node.attributes()) {
      if (!names.Local(a, node, Ns::kRelationships)) continue;
      for (const package::Relationship& r : src_.Relationships(src_part)) {
        if (r.id != a.value()) continue;
        a.set_value(dest_.AddRelationship(dest_part, r.type, CarriedTarget(r, src_part, dest_part), r.mode).c_str());
        break;
      }
    }
    for (pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element) RemapPartRelationships(names, child, src_part, dest_part);
    }
  }

  // Fonts the destination does not list yet are added by name; embedded font
  // files stay behind (they belong to the source's font table).
  void MergeFonts() {
    const std::string src_part = PartOfKind(src_, src_main_, package::kFontTableKind);
    if (src_part.empty()) return;
    const pugi::xml_document source = package::ParseXml(src_.Get(src_part), src_part);
    const std::string dest_part = EnsurePart(package::kFontTableKind);
    pugi::xml_document dest = package::ParseXml(dest_.Get(dest_part), dest_part);
    pugi::xml_node dest_root = Root(dest);
    const wml::Names sw = wml::Names::Of(source, src_.Get(src_part));
    wml::Names dw = wml::Names::Of(dest, dest_.Get(dest_part));
    std::set<std::string> names;
    for (pugi::xml_node f : wml::FontsOf(dw, dest_root)) names.insert(wml::FontName(dw, f));
    bool changed = false;
    for (pugi::xml_node f : wml::FontsOf(sw, source.document_element())) {
      if (!names.insert(wml::FontName(sw, f)).second) continue;
      pugi::xml_node copy = dest_root.append_copy(f);
      wml::AdoptNames(sw, dw, copy);
      wml::RemoveEmbeddedFonts(dw, copy);
      changed = true;
    }
    if (changed) dest_.Set(dest_part, package::SerializeXml(dest));
  }

  Document& document_;
  package::Package& dest_;
  const package::Package& src_;
  const std::string dest_main_;
  const std::string src_main_;
  const RichCopy& copy_;
  // The copy's fragment; its XML is shared with the clipboard until a change to it is needed,
  // unless it was taken from the copy, when it is `editable_` from the start.
  story::Fragment fragment_;
  std::shared_ptr<pugi::xml_document> editable_;
  PartCopier copier_;
  // Parts brought across are rewritten in the destination's dialect.
  const bool strict_;
  std::map<std::string, std::string> relationships_;
  std::map<std::string, std::string> numbering_;
};

}  // namespace

void PasteRichCopy(Document& destination, const RichCopy& copy) { Paste(destination, copy).Run(); }

}  // namespace word::server
