#pragma once
// A .docx held in memory: every zip entry as raw bytes under its part name, in the order of
// the file. Only parts that are Set change; everything else is written back as it was read.
//
// Part names are as stored in the zip, without a leading slash ("word/document.xml").
// Lookup ignores ASCII case, as OPC part names are compared. Names() lists every stored
// entry, [Content_Types].xml and the .rels parts included; folder entries are not parts.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/word/package/limits.h"
#include "platform/word/package/package_error.h"
#include "platform/word/package/relationships.h"

namespace word::package {

class ContentTypeTable;
class DeflatedPart;

inline constexpr std::string_view kContentTypesPartName = "[Content_Types].xml";
inline constexpr std::string_view kPackageRelationshipsPartName = "_rels/.rels";

class Package {
 public:
  Package() = default;  // empty: no parts at all

  // Whether reading parses the main part to prove it well-formed. A caller that parses it at
  // once anyway (with ParseXml, whose checks are the same) says kLeftToCaller and saves the
  // second parse; it must then turn its own parse failure into CheckXmlSafe's error.
  enum class MainPartCheck { kParse, kLeftToCaller };

  // Reads a Word document recognised by its content, whatever its extension. The file is
  // opened read-only and read once. [Content_Types].xml, every .rels part and the main part
  // must be well-formed; no XML part may declare a DTD; other parts are kept unparsed.
  // Throws PackageError naming the path and the reason.
  static Package ReadFile(const std::filesystem::path& path, const Limits& limits = {},
                          MainPartCheck main_part_check = MainPartCheck::kParse);
  // The same checks on bytes already in memory; `path` only names them in errors.
  static Package ReadBytes(std::string_view bytes, const Limits& limits = {}, const std::filesystem::path& path = {},
                           MainPartCheck main_part_check = MainPartCheck::kParse);

  // The package as zip bytes, [Content_Types].xml first, then the parts in their order.
  // A part not Set since it was read is written as the very entry it was read from, not
  // compressed again. Stored (uncompressed) entries are for bytes that never leave the
  // process, such as a clipboard flavour: inflating them again would be the only cost.
  enum class Compression { kDeflate, kStore };
  std::string WriteBytes(Compression compression = Compression::kDeflate) const;
  // Atomic: written to a new file beside the target, synced, then renamed over it. On any
  // failure the target is untouched and no temporary is left. Throws SaveError.
  void WriteFile(const std::filesystem::path& path) const;

  // Parts.
  bool Has(std::string_view name) const;
  const std::string& Get(std::string_view name) const;   // throws PackageError kPartMissing
  const std::string* Find(std::string_view name) const;  // nullptr when absent
  // Replaces an existing part's bytes in place (keeping its stored name and position), or
  // adds a new part at the end. Its content type is the caller's business (see below).
  void Set(std::string_view name, std::string bytes);
  // Removes the part and any Override for it. Returns false if there was no such part.
  bool Remove(std::string_view name);
  // Removes every part the predicate picks (by stored name) and their Overrides, in one pass:
  // the index and [Content_Types].xml are rebuilt once, however many parts go. Returns how
  // many were removed.
  size_t RemoveIf(const std::function<bool(const std::string& name)>& remove);
  std::vector<std::string> Names() const;
  std::size_t size() const { return parts_.size(); }
  // The part's entry as read, while the part has not been Set since and was deflated: what
  // gives its bytes again once they are let go. nullptr otherwise (a stored entry is as
  // large as the bytes themselves).
  std::shared_ptr<const DeflatedPart> Deflated(std::string_view name) const;

  // Content types ([Content_Types].xml). The Override for the part, else the Default for
  // its extension, else "". Throws PackageError if [Content_Types].xml is malformed.
  // [Content_Types].xml is parsed on the first lookup after it changed, not per lookup.
  std::string ContentType(std::string_view part_name) const;
  // Adds or replaces the Override for a part.
  void SetContentTypeOverride(std::string_view part_name, std::string_view content_type);
  // Adds or replaces the Default for an extension ("png", without the dot).
  void SetContentTypeDefault(std::string_view extension, std::string_view content_type);
  // The Default for the extension of the part's name, "" when there is none.
  std::string DefaultContentType(std::string_view part_name) const;

  // Relationships of a source part ("" for the package itself); none if it has no .rels.
  std::vector<Relationship> Relationships(std::string_view source_part) const;
  // Rewrites the source's .rels part (and its content type Default "rels" if missing).
  void SetRelationships(std::string_view source_part, const std::vector<Relationship>& relationships);
  // Appends a relationship with a fresh Id ("rIdN", unused in that .rels) and returns it.
  std::string AddRelationship(std::string_view source_part, std::string_view type, std::string_view target,
                              TargetMode mode = TargetMode::kInternal);
  // The same for many, in one rewrite of the .rels part: each gets the Id AddRelationship
  // would give it in turn (the Ids passed in are ignored). Returns the Ids, in order.
  std::vector<std::string> AddRelationships(std::string_view source_part,
                                            const std::vector<Relationship>& relationships);
  // The part the package's officeDocument relationship names (usually "word/document.xml").
  // Throws PackageError kMainPartMissing if there is none or the part does not exist.
  std::string MainDocumentPartName() const;

 private:
  friend struct PackageReading;
  // An entry as it was read from the file, kept while its part is not Set: the part is written
  // back as these bytes, without compressing it again (pictures, fonts, unchanged XML).
  struct Packed {
    uint16_t method = 0;   // zip method: 0 stored (the data is the part's bytes), 8 deflated
    std::string deflated;  // the deflate stream, for method 8
    uint32_t crc = 0;
  };
  struct Part {
    std::string name;
    std::string bytes;
    bool packed = false;  // `as_read` holds the entry as read
    Packed as_read;
  };
  std::ptrdiff_t IndexOf(std::string_view name) const;
  void Reindex();
  // The part the officeDocument relationship among these names; throws kMainPartMissing.
  std::string MainPartAmong(const std::vector<Relationship>& package_relationships) const;
  const ContentTypeTable& Types() const;

  std::vector<Part> parts_;
  std::unordered_map<std::string, std::size_t> index_;  // ASCII-lowered name -> parts_ index
  // [Content_Types].xml parsed, made when first asked for and dropped when the part changes.
  // Shared between copies, which see the same bytes until one of them sets the part.
  mutable std::shared_ptr<const ContentTypeTable> types_;
  // MainDocumentPartName, found once: the reader, the engine and the story all ask for it.
  // Dropped when the package relationships are set or a part is removed.
  mutable std::optional<std::string> main_part_;
};

}  // namespace word::package
