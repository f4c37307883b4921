#include "platform/word/server/internal/rich_copy.h"

#include <deque>
#include <set>

#include "platform/runtime/utf16.h"
#include "platform/word/package/xml.h"
#include "platform/word/server/document.h"
#include "platform/word/server/internal/plain_text.h"
#include "platform/word/server/internal/relationship_types.h"
#include "platform/word/story/story.h"
#include "platform/word/wml/xml.h"

namespace word::server {
namespace {

// Not reached by any relationship: only this engine reads it.
constexpr std::string_view kFragmentInfoPart = "dolmet/fragment.xml";

std::string WriteFragmentInfo(const story::Fragment& fragment) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("fragment");
  root.append_attribute("wholeStory") = fragment.whole_story ? "1" : "0";
  root.append_attribute("endsInsideParagraph") = fragment.ends_inside_paragraph ? "1" : "0";
  for (const std::string& id : fragment.style_ids) root.append_child("style").append_attribute("id") = id.c_str();
  for (const std::string& id : fragment.numbering_ids)
    root.append_child("numbering").append_attribute("id") = id.c_str();
  for (const std::string& id : fragment.relationship_ids) {
    root.append_child("relationship").append_attribute("id") = id.c_str();
  }
  return package::SerializeXml(doc);
}

void ReadFragmentInfo(std::string_view bytes, story::Fragment& fragment) {
  const pugi::xml_document doc = package::ParseXml(bytes, kFragmentInfoPart);
  const pugi::xml_node root = doc.child("fragment");
  fragment.whole_story = root.attribute("wholeStory").as_bool();
  fragment.ends_inside_paragraph = root.attribute("endsInsideParagraph").as_bool();
  for (pugi::xml_node n : root.children("style")) fragment.style_ids.emplace_back(n.attribute("id").value());
  for (pugi::xml_node n : root.children("numbering")) fragment.numbering_ids.emplace_back(n.attribute("id").value());
  for (pugi::xml_node n : root.children("relationship")) {
    fragment.relationship_ids.emplace_back(n.attribute("id").value());
  }
}

// Leaves only the parts reachable from the main part, so a copy does not carry
// the source's document properties, custom XML or pictures the fragment never shows.
void KeepReachableParts(package::Package& package, const std::string& main_part) {
  std::set<std::string> keep = {std::string(package::kContentTypesPartName), package::RelationshipsPartName(""),
                                main_part};
  std::deque<std::string> queue = {main_part};
  while (!queue.empty()) {
    const std::string part = queue.front();
    queue.pop_front();
    keep.insert(package::RelationshipsPartName(part));
    for (const package::Relationship& r : package.Relationships(part)) {
      if (r.mode == package::TargetMode::kExternal) continue;
      const std::string target = package::ResolveTarget(part, r.target);
      if (target.empty() || !package.Has(target) || keep.count(target)) continue;
      keep.insert(target);
      queue.push_back(target);
    }
  }
  package.RemoveIf([&](const std::string& name) { return !keep.count(name); });
}

}  // namespace

const story::Fragment& RichCopy::Parsed() const {
  if (!source) return fragment;
  if (!kept_.taken) kept_.taken = Remake();
  return kept_.taken->fragment;
}

std::optional<RichCopy::Taken> RichCopy::Take() const {
  if (!source) return std::nullopt;
  std::optional<Taken> taken = std::move(kept_.taken);
  kept_.taken.reset();
  return taken ? std::move(taken) : Remake();
}

void RichCopy::HandOver(story::Story& story) const {
  if (!source || kept_.taken) return;
  Taken taken{fragment, nullptr};
  taken.xml = story.GiveXmlTo(taken.fragment);
  kept_.taken = std::move(taken);
}

std::optional<RichCopy::Taken> RichCopy::Remake() const {
  // The same bytes parse to the same XML, which is the fragment as it was copied.
  story::Story story = story::Story::FromXml(source->Inflate());
  Taken taken{fragment, nullptr};
  taken.xml = story.GiveXmlTo(taken.fragment);
  return taken;
}

RichCopy MakeRichCopy(const Document& source, story::Fragment fragment,
                      std::shared_ptr<const package::DeflatedPart> as_read) {
  RichCopy copy;
  copy.package = source.package();
  copy.main_part = source.main_part_name();
  copy.fragment = std::move(fragment);
  copy.source = std::move(as_read);
  package::Package& package = copy.package;
  const std::string& main_part = copy.main_part;
  package.Set(main_part, {});

  // The main part keeps the relationships the fragment uses and the document-wide ones.
  const std::set<std::string> used(copy.fragment.relationship_ids.begin(), copy.fragment.relationship_ids.end());
  std::vector<package::Relationship> relationships;
  for (const package::Relationship& r : package.Relationships(main_part)) {
    if (used.count(r.id) || IsDocumentWideKind(package::RelationshipKind(r.type))) relationships.push_back(r);
  }
  package.SetRelationships(main_part, relationships);
  std::vector<package::Relationship> root;
  for (const package::Relationship& r : package.Relationships("")) {
    if (package::TargetPart("", r) == main_part) root.push_back(r);
  }
  package.SetRelationships("", root);
  KeepReachableParts(package, main_part);
  return copy;
}

std::string WriteRichCopy(const RichCopy& copy) {
  package::Package package = copy.package;
  package.Set(copy.main_part, wml::SerializeXml(*copy.Parsed().document));
  package.Set(kFragmentInfoPart, WriteFragmentInfo(copy.fragment));
  if (package.ContentType(kFragmentInfoPart).empty()) package.SetContentTypeDefault("xml", package::kXmlContentType);
  // Read back by a paste moments later: compressing it would only be undone.
  return package.WriteBytes(package::Package::Compression::kStore);
}

std::u16string PlainTextOfCopy(const RichCopy& copy) {
  if (copy.source) {
    // The copy is the story as read: read again, without touching what the copy keeps.
    const story::Story story = story::Story::FromXml(copy.source->Inflate());
    return PlainTextOf(story, story.WholeStory());
  }
  pugi::xml_document document;
  document.reset(*copy.fragment.document);
  const story::Story story(std::move(document));
  return PlainTextOf(story, story.WholeStory());
}

std::optional<RichCopy> ReadRichCopy(std::string_view bytes) {
  try {
    RichCopy copy;
    copy.package = package::Package::ReadBytes(bytes);
    copy.main_part = copy.package.MainDocumentPartName();
    const std::string* info = copy.package.Find(kFragmentInfoPart);
    if (info == nullptr) return std::nullopt;
    copy.fragment.document =
        std::make_shared<pugi::xml_document>(wml::ParseXml(copy.package.Get(copy.main_part), "clipboard fragment"));
    copy.fragment.xml_size = copy.package.Get(copy.main_part).size();
    ReadFragmentInfo(*info, copy.fragment);
    copy.package.Remove(kFragmentInfoPart);
    return copy;
  } catch (const package::PackageError&) {  // wml::XmlError included
    return std::nullopt;
  }
}

}  // namespace word::server
