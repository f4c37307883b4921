#include "platform/word/server/paste.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "platform/word/package/xml.h"
#include "platform/word/server/document.h"
#include "platform/word/server/document_parts.h"
#include "platform/word/server/part_copier.h"
#include "platform/word/server/relationship_types.h"
#include "platform/word/story/story.h"
#include "platform/word/wml/names.h"
#include "platform/word/wml/xml.h"

namespace word::server {
namespace {

using wml::kMainNamespace;
using wml::kRelationshipsNamespace;

struct KindInfo {
  std::string_view kind;
  std::string_view default_name;
  std::string_view content_type;
};

constexpr std::array<KindInfo, 8> kDocumentWideParts = {{
    {"styles", "word/styles.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"},
    {"numbering", "word/numbering.xml",
     "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml"},
    {"theme", "word/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml"},
    {"fontTable", "word/fontTable.xml",
     "application/vnd.openxmlformats-officedocument.wordprocessingml.fontTable+xml"},
    {"settings", "word/settings.xml",
     "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"},
    {"footnotes", "word/footnotes.xml",
     "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml"},
    {"endnotes", "word/endnotes.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.endnotes+xml"},
    {"comments", "word/comments.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.comments+xml"},
}};

const KindInfo& InfoOf(std::string_view kind) {
  for (const KindInfo& info : kDocumentWideParts) {
    if (info.kind == kind) return info;
  }
  return kDocumentWideParts[0];
}

// The children of w:settings that shape the pages and the text flow, in the
// order the schema gives them.
// The note separators (footnotePr, endnotePr) go with the notes themselves.
constexpr std::array<std::string_view, 13> kCarriedSettings = {
    "mirrorMargins", "gutterAtTop",      "defaultTabStop",       "autoHyphenation",
    "hyphenationZone", "evenAndOddHeaders", "bookFoldRevPrinting", "bookFoldPrinting",
    "bookFoldPrintingSheets", "footnotePr", "endnotePr", "themeFontLang", "clrSchemeMapping"};

// Every child of w:settings, in schema order, so an inserted one lands where Word expects it.
constexpr std::array<std::string_view, 99> kSettingsOrder = {
    "writeProtection", "view", "zoom", "removePersonalInformation", "removeDateAndTime",
    "doNotDisplayPageBoundaries", "displayBackgroundShape", "printPostScriptOverText",
    "printFractionalCharacterWidth", "printFormsData", "embedTrueTypeFonts", "embedSystemFonts",
    "saveSubsetFonts", "saveFormsData", "mirrorMargins", "alignBordersAndEdges", "bordersDoNotSurroundHeader",
    "bordersDoNotSurroundFooter", "gutterAtTop", "hideSpellingErrors", "hideGrammaticalErrors",
    "activeWritingStyle", "proofState", "formsDesign", "attachedTemplate", "linkStyles",
    "stylePaneFormatFilter", "stylePaneSortMethod", "documentType", "mailMerge", "revisionView",
    "trackRevisions", "doNotTrackMoves", "doNotTrackFormatting", "documentProtection", "autoFormatOverride",
    "styleLockTheme", "styleLockQFSet", "defaultTabStop", "autoHyphenation", "consecutiveHyphenLimit",
    "hyphenationZone", "doNotHyphenateCaps", "showEnvelope", "summaryLength", "clickAndTypeStyle",
    "defaultTableStyle", "evenAndOddHeaders", "bookFoldRevPrinting", "bookFoldPrinting",
    "bookFoldPrintingSheets", "drawingGridHorizontalSpacing", "drawingGridVerticalSpacing",
    "displayHorizontalDrawingGridEvery", "displayVerticalDrawingGridEvery",
    "doNotUseMarginsForDrawingGridOrigin", "drawingGridHorizontalOrigin", "drawingGridVerticalOrigin",
    "doNotShadeFormData", "noPunctuationKerning", "characterSpacingControl", "printTwoOnOne",
    "strictFirstAndLastChars", "noLineBreaksAfter", "noLineBreaksBefore", "savePreviewPicture",
    "doNotValidateAgainstSchema", "saveInvalidXml", "ignoreMixedContent", "alwaysShowPlaceholderText",
    "doNotDemarcateInvalidXml", "saveXmlDataOnly", "useXSLTWhenSaving", "saveThroughXslt", "showXMLTags",
    "alwaysMergeEmptyNamespace", "updateFields", "hdrShapeDefaults", "footnotePr", "endnotePr", "compat",
    "docVars", "rsids", "mathPr", "attachedSchema", "themeFontLang", "clrSchemeMapping",
    "doNotIncludeSubdocsInStats", "doNotAutoCompressPictures", "forceUpgrade", "captions",
    "readModeInkLockDown", "smartTagType", "schemaLibrary", "shapeDefaults", "doNotEmbedSmartTags",
    "decimalSymbol", "listSeparator"};

// The name without its prefix: "w:style" -> "style".
std::string_view LocalName(const pugi::xml_node& node) {
  const std::string_view name = node.name();
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The prefix a document's root gives a namespace ("w" for WordprocessingML, usually).
// A namespace the root does not declare gets its usual prefix.
std::string PrefixOf(const pugi::xml_node& root, const char* uri) {
  for (pugi::xml_attribute a : root.attributes()) {
    const std::string_view name = a.name();
    if (name.substr(0, 6) == "xmlns:" && std::string_view(a.value()) == uri) return std::string(name.substr(6));
  }
  return std::string_view(uri) == kRelationshipsNamespace ? "r" : "w";
}

// Declares the relationships namespace on a root that uses it without declaring it.
void DeclareRelationships(pugi::xml_node root, const std::string& prefix) {
  const std::string attribute = "xmlns:" + prefix;
  if (!root.attribute(attribute.c_str())) root.append_attribute(attribute.c_str()) = kRelationshipsNamespace;
}

pugi::xml_node Root(pugi::xml_document& doc) { return doc.document_element(); }

// The element children of `node` with one name. (pugixml's own named range keeps a
// pointer to the name, which a temporary string would not outlive.)
std::vector<pugi::xml_node> Children(const pugi::xml_node& node, const std::string& name) {
  std::vector<pugi::xml_node> children;
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element && name == child.name()) children.push_back(child);
  }
  return children;
}

std::string WAttr(const std::string& w, const char* local) { return w + ":" + local; }

class Paste {
 public:
  Paste(Document& destination, const RichCopy& copy)
      : document_(destination),
        dest_(destination.package()),
        src_(copy.package),
        dest_main_(destination.main_part_name()),
        src_main_(copy.main_part),
        fragment_(copy.fragment),
        copier_(src_, dest_) {}

  void Run() {
    story::Story& story = document_.story();
    const bool blank = story.StreamText() == u"\r";
    DropDanglingReferences();
    MapRelationships();
    if (blank) {
      // The notes and comments of a whole story keep their ids: nothing else uses them yet.
      for (std::string_view kind : {"styles", "numbering", "theme", "fontTable", "footnotes", "endnotes", "comments"}) {
        ReplaceWholePart(kind);
      }
      CarrySettings();
    } else {
      MergeStylesAndNumbering();
      MergeFonts();
      MergeNotes("footnotes", "footnote", {"footnoteReference"});
      MergeNotes("endnotes", "endnote", {"endnoteReference"});
      MergeNotes("comments", "comment", {"commentRangeStart", "commentRangeEnd", "commentReference"});
      if (PartOfKind(dest_, dest_main_, "theme").empty()) ReplaceWholePart("theme");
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
    const story::Range pasted = story.InsertFragment(at.start, fragment_, remap);
    // After a paste the insertion point sits just after what was pasted (never
    // after the final paragraph mark).
    document_.SetSelection(document_.story().Collapse(pasted, story::CollapseDirection::kEnd));
    document_.MarkChanged();
  }

 private:
  // Whether an id of the source's main part names something that exists: an
  // external target, or a part the source holds.
  bool Resolves(const std::string& id) const {
    for (const package::Relationship& r : src_.Relationships(src_main_)) {
      if (r.id != id) continue;
      if (r.mode == package::TargetMode::kExternal) return true;
      const std::string part = package::ResolveTarget(src_main_, r.target);
      return !part.empty() && src_.Has(part);
    }
    return false;
  }

  // A reference to nothing would make the working document one that Word and
  // LibreOffice refuse: a header or footer reference without its part goes
  // (the section simply has no such header), and any other such id is dropped
  // from its element.
  void DropDanglingReferences() {
    std::set<std::string> dangling;
    for (const std::string& id : fragment_.relationship_ids) {
      if (!Resolves(id)) dangling.insert(id);
    }
    if (dangling.empty()) return;
    pugi::xml_document& fragment = EditableFragment();
    const std::string fr = PrefixOf(fragment.document_element(), kRelationshipsNamespace) + ":";
    std::vector<pugi::xml_node> doomed;
    std::vector<std::pair<pugi::xml_node, std::string>> attributes;
    const std::function<void(pugi::xml_node)> walk = [&](pugi::xml_node node) {
      for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        for (pugi::xml_attribute a : child.attributes()) {
          if (std::string_view(a.name()).substr(0, fr.size()) != fr || !dangling.count(a.value())) continue;
          const std::string_view local = LocalName(child);
          if (local == "headerReference" || local == "footerReference") {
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
      fragment_.document = editable_;
    }
    return *editable_;
  }

  // Relationship ids of the fragment's body (headers, footers, pictures, links)
  // get fresh ids in the destination, and internal targets are copied across.
  void MapRelationships() {
    const std::vector<package::Relationship> source = src_.Relationships(src_main_);
    for (const std::string& id : fragment_.relationship_ids) {
      const auto r = std::find_if(source.begin(), source.end(), [&](const package::Relationship& x) { return x.id == id; });
      if (r == source.end()) continue;
      relationships_[id] = dest_.AddRelationship(dest_main_, r->type, CarriedTarget(*r, src_main_, dest_main_), r->mode);
    }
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
  std::string EnsurePart(std::string_view kind, std::string_view empty_xml) {
    const KindInfo& info = InfoOf(kind);
    return EnsurePartOfKind(dest_, dest_main_, kind, info.default_name, info.content_type, empty_xml);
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
        if (RelationshipKind(r.type) == kind) type = r.type;
      }
      dest_.AddRelationship(dest_main_, type, RelativeTarget(dest_main_, part));
      return;
    }
    dest_.Set(existing, src_.Get(source));
    copier_.CopyRelationships(source, existing);
  }

  void CarrySettings() {
    const std::string source_part = PartOfKind(src_, src_main_, "settings");
    if (source_part.empty()) return;
    const std::string dest_part =
        EnsurePart("settings", std::string("<w:settings xmlns:w=\"") + kMainNamespace + "\"/>");
    pugi::xml_document source = package::ParseXml(src_.Get(source_part), source_part);
    pugi::xml_document dest = package::ParseXml(dest_.Get(dest_part), dest_part);
    const pugi::xml_node src_root = Root(source);
    pugi::xml_node dest_root = Root(dest);
    const std::string w = PrefixOf(dest_root, kMainNamespace);
    bool changed = false;
    for (std::string_view name : kCarriedSettings) {
      pugi::xml_node from;
      for (pugi::xml_node child : src_root.children()) {
        if (child.type() == pugi::node_element && LocalName(child) == name) from = child;
      }
      if (!from) continue;
      for (pugi::xml_node child = dest_root.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_element && LocalName(child) == name) dest_root.remove_child(child);
        child = next;
      }
      const auto order = [](std::string_view n) {
        return std::find(kSettingsOrder.begin(), kSettingsOrder.end(), n) - kSettingsOrder.begin();
      };
      pugi::xml_node before;
      for (pugi::xml_node child : dest_root.children()) {
        if (child.type() == pugi::node_element && order(LocalName(child)) > order(name)) {
          before = child;
          break;
        }
      }
      pugi::xml_node copy = before ? dest_root.insert_copy_before(from, before) : dest_root.append_copy(from);
      Reprefix(copy, PrefixOf(src_root, kMainNamespace), w);
      changed = true;
    }
    if (changed) dest_.Set(dest_part, package::SerializeXml(dest));
  }

  // A copied element written with the source's prefix for w: gets the destination's.
  static void Reprefix(pugi::xml_node node, const std::string& from, const std::string& to) {
    if (from == to) return;
    const auto rename = [&](auto&& item) {
      const std::string_view name = item.name();
      if (name.size() > from.size() && name.substr(0, from.size()) == from && name[from.size()] == ':') {
        item.set_name((to + std::string(name.substr(from.size()))).c_str());
      }
    };
    rename(node);
    for (pugi::xml_attribute a : node.attributes()) rename(a);
    for (pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element) Reprefix(child, from, to);
    }
  }

  void MergeStylesAndNumbering() {
    const std::string src_styles_part = PartOfKind(src_, src_main_, "styles");
    std::set<std::string> needed_numbering(fragment_.numbering_ids.begin(), fragment_.numbering_ids.end());
    pugi::xml_document dest_styles;
    std::string dest_styles_part;
    std::vector<pugi::xml_node> added_styles;
    pugi::xml_document src_styles;
    if (!src_styles_part.empty()) {
      src_styles = package::ParseXml(src_.Get(src_styles_part), src_styles_part);
      dest_styles_part = EnsurePart("styles", std::string("<w:styles xmlns:w=\"") + kMainNamespace + "\"/>");
      dest_styles = package::ParseXml(dest_.Get(dest_styles_part), dest_styles_part);
      const pugi::xml_node src_root = Root(src_styles);
      pugi::xml_node dest_root = Root(dest_styles);
      const std::string sw = PrefixOf(src_root, kMainNamespace);
      const std::string dw = PrefixOf(dest_root, kMainNamespace);
      std::map<std::string, pugi::xml_node> source_by_id;
      for (pugi::xml_node s : Children(src_root, sw + ":style")) {
        source_by_id[s.attribute(WAttr(sw, "styleId").c_str()).value()] = s;
      }
      std::set<std::string> existing;
      for (pugi::xml_node s : Children(dest_root, dw + ":style")) {
        existing.insert(s.attribute(WAttr(dw, "styleId").c_str()).value());
      }
      // The styles the fragment uses and the ones they are based on, linked to or followed by.
      std::vector<std::string> pending(fragment_.style_ids.begin(), fragment_.style_ids.end());
      std::set<std::string> seen;
      while (!pending.empty()) {
        const std::string id = pending.back();
        pending.pop_back();
        if (!seen.insert(id).second) continue;
        const auto it = source_by_id.find(id);
        if (it == source_by_id.end()) continue;
        for (const char* link : {"basedOn", "link", "next"}) {
          const pugi::xml_node ref = it->second.child((sw + ":" + link).c_str());
          if (ref) pending.emplace_back(ref.attribute(WAttr(sw, "val").c_str()).value());
        }
        // The destination's own definition wins where both have the style.
        if (existing.count(id)) continue;
        pugi::xml_node copy = dest_root.append_copy(it->second);
        Reprefix(copy, sw, dw);
        added_styles.push_back(copy);
        for (const pugi::xpath_node& found : copy.select_nodes((".//" + dw + ":numId").c_str())) {
          const pugi::xml_node num = found.node();
          needed_numbering.insert(num.attribute(WAttr(dw, "val").c_str()).value());
        }
      }
    }

    MergeNumbering(needed_numbering);

    if (!added_styles.empty()) {
      const std::string dw = PrefixOf(Root(dest_styles), kMainNamespace);
      for (pugi::xml_node style : added_styles) {
        for (const pugi::xpath_node& found : style.select_nodes((".//" + dw + ":numId").c_str())) {
          const pugi::xml_node num = found.node();
          pugi::xml_attribute val = num.attribute(WAttr(dw, "val").c_str());
          const auto it = numbering_.find(val.value());
          if (it != numbering_.end()) val.set_value(it->second.c_str());
        }
      }
      dest_.Set(dest_styles_part, package::SerializeXml(dest_styles));
    }
  }

  // Lists the fragment uses come across with new ids after the destination's own.
  void MergeNumbering(const std::set<std::string>& needed) {
    const std::string src_part = PartOfKind(src_, src_main_, "numbering");
    if (src_part.empty() || needed.empty()) return;
    const pugi::xml_document source = package::ParseXml(src_.Get(src_part), src_part);
    const pugi::xml_node src_root = source.document_element();
    const std::string sw = PrefixOf(src_root, kMainNamespace);
    std::vector<std::pair<pugi::xml_node, pugi::xml_node>> wanted;  // (num, abstractNum)
    for (const std::string& id : needed) {
      if (id.empty() || id == "0") continue;  // numId 0 switches numbering off
      const pugi::xml_node num = src_root.find_child_by_attribute((sw + ":num").c_str(), WAttr(sw, "numId").c_str(), id.c_str());
      if (!num) continue;
      const std::string abstract_id = num.child((sw + ":abstractNumId").c_str()).attribute(WAttr(sw, "val").c_str()).value();
      const pugi::xml_node abstract = src_root.find_child_by_attribute(
          (sw + ":abstractNum").c_str(), WAttr(sw, "abstractNumId").c_str(), abstract_id.c_str());
      if (!abstract) continue;
      wanted.emplace_back(num, abstract);
    }
    if (wanted.empty()) return;

    const std::string dest_part =
        EnsurePart("numbering", std::string("<w:numbering xmlns:w=\"") + kMainNamespace + "\"/>");
    pugi::xml_document dest = package::ParseXml(dest_.Get(dest_part), dest_part);
    pugi::xml_node dest_root = Root(dest);
    const std::string dw = PrefixOf(dest_root, kMainNamespace);
    long next_num = 1;
    long next_abstract = 0;
    for (pugi::xml_node n : Children(dest_root, dw + ":num")) {
      next_num = std::max(next_num, n.attribute(WAttr(dw, "numId").c_str()).as_int() + 1L);
    }
    for (pugi::xml_node a : Children(dest_root, dw + ":abstractNum")) {
      next_abstract = std::max(next_abstract, a.attribute(WAttr(dw, "abstractNumId").c_str()).as_int() + 1L);
    }
    std::map<std::string, std::string> abstract_ids;
    for (const auto& [num, abstract] : wanted) {
      const std::string old_abstract = abstract.attribute(WAttr(sw, "abstractNumId").c_str()).value();
      if (!abstract_ids.count(old_abstract)) {
        const std::string id = std::to_string(next_abstract++);
        abstract_ids[old_abstract] = id;
        // Every w:abstractNum precedes the first w:num.
        const pugi::xml_node first_num = dest_root.child((dw + ":num").c_str());
        pugi::xml_node copy = first_num ? dest_root.insert_copy_before(abstract, first_num) : dest_root.append_copy(abstract);
        Reprefix(copy, sw, dw);
        copy.attribute(WAttr(dw, "abstractNumId").c_str()).set_value(id.c_str());
      }
      const std::string id = std::to_string(next_num++);
      numbering_[num.attribute(WAttr(sw, "numId").c_str()).value()] = id;
      const pugi::xml_node cleanup = dest_root.child((dw + ":numIdMacAtCleanup").c_str());
      pugi::xml_node copy = cleanup ? dest_root.insert_copy_before(num, cleanup) : dest_root.append_copy(num);
      Reprefix(copy, sw, dw);
      copy.attribute(WAttr(dw, "numId").c_str()).set_value(id.c_str());
      copy.child((dw + ":abstractNumId").c_str()).attribute(WAttr(dw, "val").c_str()).set_value(abstract_ids[old_abstract].c_str());
    }
    dest_.Set(dest_part, package::SerializeXml(dest));
  }

  // Notes and comments the fragment refers to come into the destination's
  // part of that kind under ids after its own, and the fragment's references
  // are renumbered to match, so no reference points at nothing.
  void MergeNotes(std::string_view kind, const std::string& element, std::initializer_list<std::string_view> references) {
    const std::string src_part = PartOfKind(src_, src_main_, kind);
    if (src_part.empty()) return;
    std::vector<pugi::xml_node> found;
    CollectByLocalName(fragment_.document->document_element(), references, found);
    if (found.empty()) return;
    pugi::xml_document& fragment = EditableFragment();
    found.clear();
    CollectByLocalName(fragment.document_element(), references, found);
    const std::string fw = PrefixOf(fragment.document_element(), kMainNamespace);

    const pugi::xml_document source = package::ParseXml(src_.Get(src_part), src_part);
    const std::string sw = PrefixOf(source.document_element(), kMainNamespace);
    std::map<std::string, pugi::xml_node> source_notes;
    for (pugi::xml_node note : Children(source.document_element(), sw + ":" + element)) {
      source_notes[note.attribute(WAttr(sw, "id").c_str()).value()] = note;
    }
    const bool existed = !PartOfKind(dest_, dest_main_, kind).empty();
    const std::string dest_part = EnsurePart(kind, "<w:" + std::string(kind) + " xmlns:w=\"" + kMainNamespace +
                                                       "\" xmlns:r=\"" + kRelationshipsNamespace + "\"/>");
    pugi::xml_document dest = package::ParseXml(dest_.Get(dest_part), dest_part);
    pugi::xml_node dest_root = Root(dest);
    const std::string dw = PrefixOf(dest_root, kMainNamespace);
    const std::string dr = PrefixOf(dest_root, kRelationshipsNamespace);
    if (!existed) {
      // A new notes part starts with the source's separators, which keep their ids.
      for (const auto& [id, note] : source_notes) {
        if (note.attribute(WAttr(sw, "type").c_str())) Reprefix(dest_root.append_copy(note), sw, dw);
      }
    }
    long next = 1;
    for (pugi::xml_node note : Children(dest_root, dw + ":" + element)) {
      next = std::max(next, note.attribute(WAttr(dw, "id").c_str()).as_int() + 1L);
    }
    std::map<std::string, std::string> ids;
    for (pugi::xml_node reference : found) {
      pugi::xml_attribute id = reference.attribute(WAttr(fw, "id").c_str());
      if (!ids.count(id.value())) {
        const auto note = source_notes.find(id.value());
        if (note == source_notes.end()) continue;
        const std::string fresh = std::to_string(next++);
        ids[id.value()] = fresh;
        pugi::xml_node copy = dest_root.append_copy(note->second);
        Reprefix(copy, sw, dw);
        copy.attribute(WAttr(dw, "id").c_str()).set_value(fresh.c_str());
        RemapPartRelationships(copy, src_part, dest_part, PrefixOf(source.document_element(), kRelationshipsNamespace), dr);
      }
      id.set_value(ids[id.value()].c_str());
    }
    if (dest.select_node(("//@" + dr + ":*").c_str())) DeclareRelationships(dest_root, dr);
    dest_.Set(dest_part, package::SerializeXml(dest));
  }

  static void CollectByLocalName(pugi::xml_node node, std::initializer_list<std::string_view> names,
                                 std::vector<pugi::xml_node>& found) {
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::find(names.begin(), names.end(), LocalName(child)) != names.end()) found.push_back(child);
      CollectByLocalName(child, names, found);
    }
  }

  // r: attributes of an element copied from one part to another name the
  // destination part's relationships, made for the purpose.
  void RemapPartRelationships(pugi::xml_node node, const std::string& src_part, const std::string& dest_part,
                              const std::string& from, const std::string& to) {
    for (pugi::xml_attribute a : node.attributes()) {
      const std::string_view name = a.name();
      if (name.size() <= from.size() || name.substr(0, from.size()) != from || name[from.size()] != ':') continue;
      for (const package::Relationship& r : src_.Relationships(src_part)) {
        if (r.id != a.value()) continue;
        a.set_value(dest_.AddRelationship(dest_part, r.type, CarriedTarget(r, src_part, dest_part), r.mode).c_str());
        break;
      }
      if (from != to) a.set_name((to + std::string(name.substr(from.size()))).c_str());
    }
    for (pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element) RemapPartRelationships(child, src_part, dest_part, from, to);
    }
  }

  // Fonts the destination does not list yet are added by name; embedded font
  // files stay behind (they belong to the source's font table).
  void MergeFonts() {
    const std::string src_part = PartOfKind(src_, src_main_, "fontTable");
    if (src_part.empty()) return;
    const pugi::xml_document source = package::ParseXml(src_.Get(src_part), src_part);
    const std::string dest_part = EnsurePart("fontTable", std::string("<w:fonts xmlns:w=\"") + kMainNamespace + "\"/>");
    pugi::xml_document dest = package::ParseXml(dest_.Get(dest_part), dest_part);
    pugi::xml_node dest_root = Root(dest);
    const std::string sw = PrefixOf(source.document_element(), kMainNamespace);
    const std::string dw = PrefixOf(dest_root, kMainNamespace);
    std::set<std::string> names;
    for (pugi::xml_node f : Children(dest_root, dw + ":font")) names.insert(f.attribute(WAttr(dw, "name").c_str()).value());
    bool changed = false;
    for (pugi::xml_node f : Children(source.document_element(), sw + ":font")) {
      if (!names.insert(f.attribute(WAttr(sw, "name").c_str()).value()).second) continue;
      pugi::xml_node copy = dest_root.append_copy(f);
      Reprefix(copy, sw, dw);
      for (pugi::xml_node child = copy.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (LocalName(child).substr(0, 5) == "embed") copy.remove_child(child);
        child = next;
      }
      changed = true;
    }
    if (changed) dest_.Set(dest_part, package::SerializeXml(dest));
  }

  Document& document_;
  package::Package& dest_;
  const package::Package& src_;
  const std::string dest_main_;
  const std::string src_main_;
  // The copy's fragment; its XML is shared with the clipboard until a change to it is needed.
  story::Fragment fragment_;
  std::shared_ptr<pugi::xml_document> editable_;
  PartCopier copier_;
  std::map<std::string, std::string> relationships_;
  std::map<std::string, std::string> numbering_;
};

}  // namespace

void PasteRichCopy(Document& destination, const RichCopy& copy) { Paste(destination, copy).Run(); }

}  // namespace word::server
