#pragma once
// What the document window needs from a document of the engine. The window
// works against this rather than the server's Document so that it can be built
// and tested on its own; the adapter in server_viewed_document.cpp maps the
// server's Document onto it.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
}
namespace word::wml {
class Names;
}

namespace word::view {

// A part as the engine holds it parsed, lent for reading: valid until the
// document next changes or closes, so it is read at once and not kept.
struct ParsedPart {
  const pugi::xml_document* xml = nullptr;
  const wml::Names* names = nullptr;  // the part's name table
};

class ViewedDocument {
 public:
  virtual ~ViewedDocument() = default;

  // The document's name as the title bar shows it: "Документ1" before the
  // first save, the file name after it.
  virtual std::u16string Name() const = 0;

  // The bytes of a package part ("word/document.xml"), or nothing when the
  // package has no such part. Part names carry no leading slash.
  virtual std::optional<std::string> PartBytes(std::string_view part_name) const = 0;

  // The part already parsed, where the engine keeps it so (the main story):
  // reading it spares writing the part out and parsing it again. Nothing for
  // other parts, or a document that keeps none; PartBytes then serves.
  virtual std::optional<ParsedPart> Parsed(std::string_view part_name) const {
    (void)part_name;
    return std::nullopt;
  }

  // Writes the whole document to `path` as .docx. The write is atomic (a file
  // beside the target, then a rename), so a failure leaves any earlier file
  // untouched. Throws (rt::RuntimeError or std::exception) on failure, with a
  // description that names the reason.
  virtual void SaveAs(const std::filesystem::path& path) = 0;

  // False while there are changes since the last save (or since creation).
  virtual bool Saved() const = 0;

  // The file the document was last saved to or opened from; empty for a
  // document that has never had a file.
  virtual std::filesystem::path FilePath() const = 0;

  // Start of the selection as a position in the main story's character stream
  // (one position per character, one per paragraph mark, tab and break).
  virtual long SelectionStart() const = 0;

  // The window is closing the document without saving it: the engine lets it go.
  virtual void Close() = 0;

  // Fills every table-of-contents field of the main story from the headings its
  // switches select, replacing the field's old result and keeping the field itself.
  // `page_of` gives the page number, as printed, of the page on which the
  // paragraph that starts at a story position is laid out. Returns how many
  // fields were updated; the document counts as changed when any was.
  // A document that cannot do this updates none. A call that throws has
  // changed nothing.
  virtual int UpdateTablesOfContents(const std::function<std::u16string(long story_position)>& page_of) {
    (void)page_of;
    return 0;
  }

  // The document as it stands, for Restore to put back: an action that changes the document
  // in several steps takes one first, so that a failure halfway leaves the document as it
  // was. Nothing from a document that cannot be put back.
  class Checkpoint {
   public:
    virtual ~Checkpoint() = default;
  };
  virtual std::unique_ptr<Checkpoint> TakeCheckpoint() const { return nullptr; }
  virtual void Restore(std::unique_ptr<Checkpoint> checkpoint) { (void)checkpoint; }

  // Identifies the engine's document behind this view, so that showing the
  // same document twice brings up its one window rather than a second one.
  virtual const void* Identity() const { return this; }
};

}  // namespace word::view
