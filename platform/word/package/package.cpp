#include "platform/word/package/package.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "platform/word/package/deflated_part.h"
#include "platform/word/package/internal/content_types.h"
#include "platform/word/package/internal/part_name.h"
#include "platform/word/package/xml.h"

namespace word::package {
namespace {

const std::string& TypesXmlOf(const Package& package) {
  static const std::string kNone;
  const std::string* bytes = package.Find(kContentTypesPartName);
  return bytes ? *bytes : kNone;
}

// "rIdN" for the first N from the number of Ids in use that is not one of them; taken.
std::string FreshId(std::set<std::string>& used) {
  for (size_t n = used.size() + 1;; ++n) {
    std::string id = "rId" + std::to_string(n);
    if (used.insert(id).second) return id;
  }
}

}  // namespace

std::ptrdiff_t Package::IndexOf(std::string_view name) const {
  const auto it = index_.find(PartKey(name));
  return it == index_.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
}

void Package::Reindex() {
  index_.clear();
  for (size_t i = 0; i < parts_.size(); ++i) index_.emplace(PartKey(parts_[i].name), i);
}

bool Package::Has(std::string_view name) const { return IndexOf(name) >= 0; }

const std::string* Package::Find(std::string_view name) const {
  const std::ptrdiff_t i = IndexOf(name);
  return i < 0 ? nullptr : &parts_[static_cast<size_t>(i)].bytes;
}

const std::string& Package::Get(std::string_view name) const {
  if (const std::string* bytes = Find(name)) return *bytes;
  throw PackageError(ErrorReason::kPartMissing, {}, std::string(WithoutLeadingSlash(name)));
}

const ContentTypeTable& Package::Types() const {
  if (!types_) types_ = std::make_shared<const ContentTypeTable>(TypesXmlOf(*this));
  return *types_;
}

void Package::Set(std::string_view name, std::string bytes) {
  if (SamePartName(name, kContentTypesPartName)) types_.reset();
  if (SamePartName(name, kPackageRelationshipsPartName)) main_part_.reset();
  const std::ptrdiff_t i = IndexOf(name);
  if (i >= 0) {
    Part& part = parts_[static_cast<size_t>(i)];
    // Swapped, not assigned: assigning a short string keeps the old buffer's room, so a
    // part emptied to let its bytes go (a long main part, once parsed) would keep them all.
    part.bytes.swap(bytes);
    part.packed = false;
    part.as_read = {};
    return;
  }
  parts_.push_back(Part{std::string(WithoutLeadingSlash(name)), std::move(bytes), false, {}});
  index_.emplace(PartKey(name), parts_.size() - 1);
}

std::shared_ptr<const DeflatedPart> Package::Deflated(std::string_view name) const {
  const std::ptrdiff_t i = IndexOf(name);
  if (i < 0) return nullptr;
  const Part& part = parts_[static_cast<size_t>(i)];
  constexpr uint16_t kDeflated = 8;
  if (!part.packed || part.as_read.method != kDeflated) return nullptr;
  return std::make_shared<const DeflatedPart>(part.as_read.deflated, part.as_read.crc, part.bytes.size());
}

bool Package::Remove(std::string_view name) {
  const std::string key = PartKey(name);
  return RemoveIf([&](const std::string& part) { return PartKey(part) == key; }) != 0;
}

size_t Package::RemoveIf(const std::function<bool(const std::string& name)>& remove) {
  // Overrides are looked up in the table made before the parts move: [Content_Types].xml
  // may be among them.
  const ContentTypeTable* types = Has(kContentTypesPartName) ? &Types() : nullptr;
  const std::shared_ptr<const ContentTypeTable> keep_types = types_;
  std::unordered_set<std::string> overridden;
  bool types_removed = false;
  const size_t before = parts_.size();
  std::erase_if(parts_, [&](const Part& part) {
    if (!remove(part.name)) return false;
    if (SamePartName(part.name, kContentTypesPartName)) {
      types_removed = true;
    } else if (types && types->HasOverride(part.name)) {
      overridden.insert(PartKey(part.name));
    }
    return true;
  });
  const size_t removed = before - parts_.size();
  if (removed == 0) return 0;
  Reindex();
  main_part_.reset();
  if (types_removed) {
    types_.reset();
  } else if (!overridden.empty()) {
    Set(kContentTypesPartName, WithoutOverrides(TypesXmlOf(*this), overridden));
  }
  return removed;
}

std::vector<std::string> Package::Names() const {
  std::vector<std::string> names;
  names.reserve(parts_.size());
  for (const Part& part : parts_) names.push_back(part.name);
  return names;
}

std::string Package::ContentType(std::string_view part_name) const { return Types().Lookup(part_name); }

std::string Package::DefaultContentType(std::string_view part_name) const { return Types().DefaultFor(part_name); }

void Package::SetContentTypeOverride(std::string_view part_name, std::string_view content_type) {
  Set(kContentTypesPartName, WithOverride(TypesXmlOf(*this), part_name, content_type));
}

void Package::SetContentTypeDefault(std::string_view extension, std::string_view content_type) {
  Set(kContentTypesPartName, WithDefault(TypesXmlOf(*this), extension, content_type));
}

std::vector<Relationship> Package::Relationships(std::string_view source_part) const {
  const std::string rels_name = RelationshipsPartName(source_part);
  const std::string* bytes = Find(rels_name);
  if (!bytes) return {};
  return ParseRelationships(*bytes, rels_name);
}

void Package::SetRelationships(std::string_view source_part, const std::vector<Relationship>& relationships) {
  const std::string rels_name = RelationshipsPartName(source_part);
  Set(rels_name, SerializeRelationships(relationships));
  if (ContentType(rels_name).empty()) {
    SetContentTypeDefault("rels", kRelationshipsContentType);
  }
}

std::string Package::AddRelationship(std::string_view source_part, std::string_view type, std::string_view target,
                                     TargetMode mode) {
  return AddRelationships(source_part, {{{}, std::string(type), std::string(target), mode}}).front();
}

std::vector<std::string> Package::AddRelationships(std::string_view source_part,
                                                   const std::vector<Relationship>& relationships) {
  const std::string rels_name = RelationshipsPartName(source_part);
  pugi::xml_document doc;
  if (const std::string* bytes = Find(rels_name)) {
    doc = ParseXml(*bytes, rels_name);
  } else {
    doc.append_child("Relationships").append_attribute("xmlns") = std::string(kRelationshipsPartNamespace).c_str();
  }
  pugi::xml_node root = doc.document_element();
  std::set<std::string> used;
  for (pugi::xml_node node : root.children("Relationship")) used.insert(node.attribute("Id").value());
  std::vector<std::string> ids;
  ids.reserve(relationships.size());
  for (const Relationship& relationship : relationships) {
    ids.push_back(FreshId(used));
    pugi::xml_node node = root.append_child("Relationship");
    node.append_attribute("Id") = ids.back().c_str();
    node.append_attribute("Type") = relationship.type.c_str();
    node.append_attribute("Target") = relationship.target.c_str();
    if (relationship.mode == TargetMode::kExternal) node.append_attribute("TargetMode") = "External";
  }
  Set(rels_name, SerializeXml(doc));
  if (ContentType(rels_name).empty()) {
    SetContentTypeDefault("rels", kRelationshipsContentType);
  }
  return ids;
}

std::string Package::MainDocumentPartName() const {
  if (!main_part_) main_part_ = MainPartAmong(Relationships(""));
  return *main_part_;
}

std::string Package::MainPartAmong(const std::vector<Relationship>& package_relationships) const {
  for (const Relationship& relationship : package_relationships) {
    if (relationship.mode != TargetMode::kInternal) continue;
    if (!IsRelationshipType(relationship.type, kOfficeDocumentKind)) continue;
    const std::ptrdiff_t i = IndexOf(ResolveTarget("", relationship.target));
    if (i >= 0) return parts_[static_cast<size_t>(i)].name;
    throw PackageError(ErrorReason::kMainPartMissing, {}, ResolveTarget("", relationship.target));
  }
  throw PackageError(ErrorReason::kMainPartMissing, {});
}

}  // namespace word::package
