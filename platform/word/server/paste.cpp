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
#include "platform/word/wml/names.h"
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

// The children of w:settings that shape the pages and the text flow, in the
// order the schema gives them.
// The note separators (footnotePr, endnotePr) go with the notes themselves.
constexpr std::array<std::string_view, 13> kCarriedSettings = {
    "mirrorMargins",     "gutterAtTop",         "defaultTabStop",   "autoHyphenation",        "hyphenationZone",
    "evenAndOddHeaders", "bookFoldRevPrinting", "bookFoldPrinting", "bookFoldPrintingSheets", "footnotePr",
    "endnotePr",         "themeFontLang",       "clrSchemeMapping"};

// Every child of w:settings, in schema order, so an inserted one lands where Word expects it.
constexpr std::array<std::string_view, 99> kSettingsOrder = {"writeProtection",
                                                             "view",
                                                             "zoom",
                                                             "removePersonalInformation",
                                                             "removeDateAndTime",
                                                             "doNotDisplayPageBoundaries",
                                                             "displayBackgroundShape",
                                                             "printPostScriptOverText",
                                                             "printFractionalCharacterWidth",
                                                             "printFormsData",
                                                             "embedTrueTypeFonts",
                                                             "embedSystemFonts",
                                                             "saveSubsetFonts",
                                                             "saveFormsData",
                                                             "mirrorMargins",
                                                             "alignBordersAndEdges",
                                                             "bordersDoNotSurroundHeader",
                                                             "bordersDoNotSurroundFooter",
                                                             "gutterAtTop",
                                                             "hideSpellingErrors",
                                                             "hideGrammaticalErrors",
                                                             "activeWritingStyle",
                                                             "proofState",
                                                             "formsDesign",
                                                             "attachedTemplate",
                                                             "linkStyles",
                                                             "stylePaneFormatFilter",
                                                             "stylePaneSortMethod",
                                                             "documentType",
                                                             "mailMerge",
                                                             "revisionView",
                                                             "trackRevisions",
                                                             "doNotTrackMoves",
                                                             "doNotTrackFormatting",
                                                             "documentProtection",
                                                             "autoFormatOverride",
                                                             "styleLockTheme",
                                                             "styleLockQFSet",
                                                             "defaultTabStop",
                                                             "autoHyphenation",
                                                             "consecutiveHyphenLimit",
                                                             "hyphenationZone",
                                                             "doNotHyphenateCaps",
                                                             "showEnvelope",
                                                             "summaryLength",
                                                             "clickAndTypeStyle",
                                                             "defaultTableStyle",
                                                             "evenAndOddHeaders",
                                                             "bookFoldRevPrinting",
                                                             "bookFoldPrinting",
                                                             "bookFoldPrintingSheets",
                                                             "drawingGridHorizontalSpacing",
                                                             "drawingGridVerticalSpacing",
                                                             "displayHorizontalDrawingGridEvery",
                                                             "displayVerticalDrawingGridEvery",
                                                             "doNotUseMarginsForDrawingGridOrigin",
                                                             "drawingGridHorizontalOrigin",
                                                             "drawingGridVerticalOrigin",
                                                             "doNotShadeFormData",
                                                             "noPunctuationKerning",
                                                             "characterSpacingControl",
                                                             "printTwoOnOne",
                                                             "strictFirstAndLastChars",
                                                             "noLineBreaksAfter",
                                                             "noLineBreaksBefore",
                                                             "savePreviewPicture",
                                                             "doNotValidateAgainstSchema",
                                                             "saveInvalidXml",
                                                             "ignoreMixedContent",
                                                             "alwaysShowPlaceholderText",
                                                             "doNotDemarcateInvalidXml",
                                                             "saveXmlDataOnly",
                                                             "useXSLTWhenSaving",
                                                             "saveThroughXslt",
                                                             "showXMLTags",
                                                             "alwaysMergeEmptyNamespace",
                                                             "updateFields",
                                                             "hdrShapeDefaults",
                                                             "footnotePr",
                                                             "endnotePr",
                                                             "compat",
                                                             "docVars",
                                                             "rsids",
                                                             "mathPr",
                                                             "attachedSchema",
                                                             "themeFontLang",
                                                             "clrSchemeMapping",
                                                             "doNotIncludeSubdocsInStats",
                                                             "doNotAutoCompressPictures",
                                                             "forceUpgrade",
                                                             "captions",
                                                             "readModeInkLockDown",
                                                             "smartTagType",
                                                             "schemaLibrary",
                                                             "shapeDefaults",
                                                             "doNotEmbedSmartTags",
                                                             "decimalSymbol",
                                                             "listSeparator"};

pugi::xml_node Root(pugi::xml_document& doc) { return doc.document_element(); }

// The child elements {main}local of `node`.
std::vector<pugi::xml_node> Children(const wml::Names& names, const pugi::xml_node& node, std::string_view local) {
  std::vector<pugi::xml_node> children;
  for (pugi::xml_node child : node.children()) {
    if (names.Is(child, local)) children.push_back(child);
  }
  return children;
}

// The first child {main}local of `node` whose {main}attribute is `value`.
pugi::xml_node ChildWith(const wml::Names& names, const pugi::xml_node& node, std::string_view local,
                         std::string_view attribute, std::string_view value) {
  for (pugi::xml_node child : node.children()) {
    if (names.Is(child, local) && value == names.Value(child, attribute)) return child;
  }
  return {};
}

// Every element {main}local below `node`, for each of `locals`.
std::vector<pugi::xml_node> Descendants(const wml::Names& names, const pugi::xml_node& node,
                                        std::initializer_list<std::string_view> locals) {
  std::vector<pugi::xml_node> found;
  wml::ForEachElement(node, [&](pugi::xml_node n) {
    if (const char* local = names.Local(n)) {
      if (std::find(locals.begin(), locals.end(), local) != locals.end()) found.push_back(n);
    }
  });
  return found;
}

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
          if (names.Is(child, "headerReference") || names.Is(child, "footerReference")) {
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
    const std::string_view root = kind == "fontTable" ? "fonts" : kind;
    std::string xml =
        "<w:" + std::string(root) + " xmlns:w=\"" + (strict_ ? wml::kStrictMainNamespace : wml::kMainNamespace) + "\"";
    if (with_relationships) {
      xml += std::string(" xmlns:r=\"") +
             (strict_ ? wml::kStrictRelationshipsNamespace : wml::kRelationshipsNamespace) + "\"";
    }
    return xml + "/>";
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
    const std::string source_part = PartOfKind(src_, src_main_, "settings");
    if (source_part.empty()) return;
    const std::string dest_part = EnsurePart("settings");
    pugi::xml_document source = package::ParseXml(src_.Get(source_part), source_part);
    pugi::xml_document dest = package::ParseXml(dest_.Get(dest_part), dest_part);
    const wml::Names src_names = wml::Names::Of(source, src_.Get(source_part));
    wml::Names dest_names = wml::Names::Of(dest, dest_.Get(dest_part));
    const pugi::xml_node src_root = Root(source);
    pugi::xml_node dest_root = Root(dest);
    bool changed = false;
    for (std::string_view name : kCarriedSettings) {
      pugi::xml_node from;
      for (pugi::xml_node child : src_root.children()) {
        if (src_names.Is(child, name)) from = child;
      }
      if (!from) continue;
      for (pugi::xml_node child = dest_root.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (dest_names.Is(child, name)) dest_root.remove_child(child);
        child = next;
      }
      const auto order = [](std::string_view n) {
        return std::find(kSettingsOrder.begin(), kSettingsOrder.end(), n) - kSettingsOrder.begin();
      };
      pugi::xml_node before;
      for (pugi::xml_node child : dest_root.children()) {
        if (dest_names.Local(child) && order(dest_names.Local(child)) > order(name)) {
          before = child;
          break;
        }
      }
      pugi::xml_node copy = before ? dest_root.insert_copy_before(from, before) : dest_root.append_copy(from);
      wml::AdoptNames(src_names, dest_names, copy);
      changed = true;
    }
    if (changed) dest_.Set(dest_part, package::SerializeXml(dest));
  }

  void MergeStylesAndNumbering() {
    const std::string src_styles_part = PartOfKind(src_, src_main_, "styles");
    std::set<std::string> needed_numbering(fragment_.numbering_ids.begin(), fragment_.numbering_ids.end());
    pugi::xml_document dest_styles;
    std::string dest_styles_part;
    std::vector<pugi::xml_node> added_styles;
    pugi::xml_document src_styles;
    wml::Names src_names;
    wml::Names dest_names;
    if (!src_styles_part.empty()) {
      src_styles = package::ParseXml(src_.Get(src_styles_part), src_styles_part);
      dest_styles_part = EnsurePart("styles");
      dest_styles = package::ParseXml(dest_.Get(dest_styles_part), dest_styles_part);
      src_names = wml::Names::Of(src_styles, src_.Get(src_styles_part));
      dest_names = wml::Names::Of(dest_styles, dest_.Get(dest_styles_part));
      const pugi::xml_node src_root = Root(src_styles);
      pugi::xml_node dest_root = Root(dest_styles);
      std::map<std::string, pugi::xml_node> source_by_id;
      for (pugi::xml_node s : Children(src_names, src_root, "style")) {
        source_by_id[src_names.Value(s, "styleId")] = s;
      }
      std::set<std::string> existing;
      for (pugi::xml_node s : Children(dest_names, dest_root, "style")) existing.insert(dest_names.Value(s, "styleId"));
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
          const pugi::xml_node ref = src_names.Child(it->second, link);
          if (ref) pending.emplace_back(src_names.Value(ref, "val"));
        }
        // The destination's own definition wins where both have the style.
        if (existing.count(id)) continue;
        pugi::xml_node copy = dest_root.append_copy(it->second);
        wml::AdoptNames(src_names, dest_names, copy);
        added_styles.push_back(copy);
        for (const pugi::xml_node num : Descendants(dest_names, copy, {"numId"})) {
          needed_numbering.insert(dest_names.Value(num, "val"));
        }
      }
    }

    MergeNumbering(needed_numbering);

    if (!added_styles.empty()) {
      for (pugi::xml_node style : added_styles) {
        for (const pugi::xml_node num : Descendants(dest_names, style, {"numId"})) {
          pugi::xml_attribute val = dest_names.Attribute(num, "val");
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
    const wml::Names sw = wml::Names::Of(source, src_.Get(src_part));
    std::vector<std::pair<pugi::xml_node, pugi::xml_node>> wanted;  // (num, abstractNum)
    for (const std::string& id : needed) {
      if (id.empty() || id == "0") continue;  // numId 0 switches numbering off
      const pugi::xml_node num = ChildWith(sw, src_root, "num", "numId", id);
      if (!num) continue;
      const std::string abstract_id = sw.Value(sw.Child(num, "abstractNumId"), "val");
      const pugi::xml_node abstract = ChildWith(sw, src_root, "abstractNum", "abstractNumId", abstract_id);
      if (!abstract) continue;
      wanted.emplace_back(num, abstract);
    }
    if (wanted.empty()) return;

    const std::string dest_part = EnsurePart("numbering");
    pugi::xml_document dest = package::ParseXml(dest_.Get(dest_part), dest_part);
    wml::Names dw = wml::Names::Of(dest, dest_.Get(dest_part));
    pugi::xml_node dest_root = Root(dest);
    long next_num = 1;
    long next_abstract = 0;
    for (pugi::xml_node n : Children(dw, dest_root, "num")) {
      next_num = std::max(next_num, dw.Attribute(n, "numId").as_int() + 1L);
    }
    for (pugi::xml_node a : Children(dw, dest_root, "abstractNum")) {
      next_abstract = std::max(next_abstract, dw.Attribute(a, "abstractNumId").as_int() + 1L);
    }
    std::map<std::string, std::string> abstract_ids;
    for (const auto& [num, abstract] : wanted) {
      const std::string old_abstract = sw.Value(abstract, "abstractNumId");
      if (!abstract_ids.count(old_abstract)) {
        const std::string id = std::to_string(next_abstract++);
        abstract_ids[old_abstract] = id;
        // Every w:abstractNum precedes the first w:num.
        const pugi::xml_node first_num = dw.Child(dest_root, "num");
        pugi::xml_node copy =
            first_num ? dest_root.insert_copy_before(abstract, first_num) : dest_root.append_copy(abstract);
        wml::AdoptNames(sw, dw, copy);
        dw.SetAttribute(copy, "abstractNumId", id);
      }
      const std::string id = std::to_string(next_num++);
      numbering_[sw.Value(num, "numId")] = id;
      const pugi::xml_node cleanup = dw.Child(dest_root, "numIdMacAtCleanup");
      pugi::xml_node copy = cleanup ? dest_root.insert_copy_before(num, cleanup) : dest_root.append_copy(num);
      wml::AdoptNames(sw, dw, copy);
      dw.SetAttribute(copy, "numId", id);
      dw.SetAttribute(dw.Child(copy, "abstractNumId"), "val", abstract_ids[old_abstract]);
    }
    dest_.Set(dest_part, package::SerializeXml(dest));
  }

  // Notes and comments the fragment refers to come into the destination's
  // part of that kind under ids after its own, and the fragment's references
  // are renumbered to match, so no reference points at nothing.
  void MergeNotes(std::string_view kind, const std::string& element,
                  std::initializer_list<std::string_view> references) {
    const std::string src_part = PartOfKind(src_, src_main_, kind);
    if (src_part.empty()) return;
    const wml::Names& original = FragmentNames();
    if (Descendants(original, fragment_.document->document_element(), references).empty()) return;
    pugi::xml_document& fragment = EditableFragment();
    const wml::Names& fw = *fragment_.names;
    const std::vector<pugi::xml_node> found = Descendants(fw, fragment.document_element(), references);

    const pugi::xml_document source = package::ParseXml(src_.Get(src_part), src_part);
    const wml::Names sw = wml::Names::Of(source, src_.Get(src_part));
    std::map<std::string, pugi::xml_node> source_notes;
    for (pugi::xml_node note : Children(sw, source.document_element(), element)) {
      source_notes[sw.Value(note, "id")] = note;
    }
    const bool existed = !PartOfKind(dest_, dest_main_, kind).empty();
    const std::string dest_part = EnsurePart(kind, /*with_relationships=*/true);
    pugi::xml_document dest = package::ParseXml(dest_.Get(dest_part), dest_part);
    wml::Names dw = wml::Names::Of(dest, dest_.Get(dest_part));
    pugi::xml_node dest_root = Root(dest);
    if (!existed) {
      // A new notes part starts with the source's separators, which keep their ids.
      for (const auto& [id, note] : source_notes) {
        if (sw.Attribute(note, "type")) wml::AdoptNames(sw, dw, dest_root.append_copy(note));
      }
    }
    long next = 1;
    for (pugi::xml_node note : Children(dw, dest_root, element)) {
      next = std::max(next, dw.Attribute(note, "id").as_int() + 1L);
    }
    std::map<std::string, std::string> ids;
    for (pugi::xml_node reference : found) {
      pugi::xml_attribute id = fw.Attribute(reference, "id");
      if (!ids.count(id.value())) {
        const auto note = source_notes.find(id.value());
        if (note == source_notes.end()) continue;
        const std::string fresh = std::to_string(next++);
        ids[id.value()] = fresh;
        pugi::xml_node copy = dest_root.append_copy(note->second);
        // The copy's r: attributes get the destination's prefix (declared if it had none).
        wml::AdoptNames(sw, dw, copy);
        dw.SetAttribute(copy, "id", fresh);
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
    const std::string src_part = PartOfKind(src_, src_main_, "fontTable");
    if (src_part.empty()) return;
    const pugi::xml_document source = package::ParseXml(src_.Get(src_part), src_part);
    const std::string dest_part = EnsurePart("fontTable");
    pugi::xml_document dest = package::ParseXml(dest_.Get(dest_part), dest_part);
    pugi::xml_node dest_root = Root(dest);
    const wml::Names sw = wml::Names::Of(source, src_.Get(src_part));
    wml::Names dw = wml::Names::Of(dest, dest_.Get(dest_part));
    std::set<std::string> names;
    for (pugi::xml_node f : Children(dw, dest_root, "font")) names.insert(dw.Value(f, "name"));
    bool changed = false;
    for (pugi::xml_node f : Children(sw, source.document_element(), "font")) {
      if (!names.insert(sw.Value(f, "name")).second) continue;
      pugi::xml_node copy = dest_root.append_copy(f);
      wml::AdoptNames(sw, dw, copy);
      for (pugi::xml_node child = copy.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        const char* local = dw.Local(child);
        if (local && std::string_view(local).starts_with("embed")) copy.remove_child(child);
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
