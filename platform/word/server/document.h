#pragma once
// Word's Document: one package held in memory, its main story, its selection,
// its name and whether it has changed since it was last saved.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/automation/dispatch.h"
#include "platform/word/package/deflated_part.h"
#include "platform/word/package/package.h"
#include "platform/word/server/engine.h"
#include "platform/word/story/story.h"

namespace word::server {

class Selection;

// WdSaveFormat values SaveAs2 writes: both are the .docx package.
inline constexpr int32_t kFormatXmlDocument = 12;
inline constexpr int32_t kFormatDocumentDefault = 16;

class Document : public automation::DispatchObject, public std::enable_shared_from_this<Document> {
 public:
  // `file` is the file the document was opened from; empty for a new document.
  static std::shared_ptr<Document> Create(const std::shared_ptr<Engine>& engine, package::Package package,
                                          std::u16string name, std::filesystem::path file);
  Document(const std::shared_ptr<Engine>& engine, package::Package package, std::u16string name,
           std::filesystem::path file);

  // "Документ1" until the first save, then the file name.
  std::u16string Name() const { return name_; }
  // The full path once the document has a file, else the same as Name.
  std::u16string FullName() const;
  std::filesystem::path FilePath() const { return file_; }
  bool Saved() const { return saved_; }
  // Every edit of the content goes through here, so that Saved turns False.
  void MarkChanged() { saved_ = false; }

  bool IsOpen() const { return open_; }
  // Error 5825 once the document has been closed.
  void RequireOpen() const;
  // Closes without saving and leaves the application's list; the next document becomes active.
  void Close();
  // Writes the package atomically as .docx; then the document is saved under that name.
  void SaveAs(const std::filesystem::path& path);

  // The package as it would be saved: the parts as read, with the main story written back.
  package::Package CurrentPackage() const;
  std::optional<std::string> PartBytes(std::string_view part_name) const;

  // Anything that may edit the story fixes a pending whole-story selection first, so the
  // selection keeps the end the story had when it was made.
  story::Story& story() {
    ResolveSelection();
    return *story_;
  }
  const story::Story& story() const { return *story_; }
  // Replaces the main story wholesale (a contents update that rewrote the body); the
  // selection is kept where it was, within the new story.
  void ReplaceStory(story::Story story);
  package::Package& package() { return package_; }
  // The parts as read (the main part not yet holding the story's edits).
  const package::Package& package() const { return package_; }
  const std::string& main_part_name() const { return main_part_; }
  // The main part's entry as read, while the story is still exactly what was read from it;
  // nullptr once it has changed, or when the part was not read deflated.
  std::shared_ptr<const package::DeflatedPart> MainPartAsRead() const {
    return story_->Unchanged() ? main_as_read_ : nullptr;
  }

  // What an edit may change (the parts, the story, the selection, Saved), kept so that an
  // edit made in several steps can be undone whole when a later step fails.
  struct Checkpoint {
    package::Package package;
    // The story as its XML: a long story's text is a fraction of its parsed tree, and is
    // parsed again only should it be put back.
    std::string story_xml;
    std::shared_ptr<const package::DeflatedPart> main_as_read;
    story::Range selection;
    bool saved = true;
  };
  // A copy of the parts and of the story as they stand.
  Checkpoint TakeCheckpoint() const;
  // Puts back what TakeCheckpoint kept. The story is parsed before anything changes, and the
  // rest only moves: a failure (memory) leaves the document as it stands.
  void Restore(Checkpoint checkpoint);

  // The selection, as positions in the main story.
  story::Range selection() const {
    ResolveSelection();
    return selection_;
  }
  // Clamps to the story and orders the two ends.
  void SetSelection(story::Range range);
  // Selects the whole story. Its end is found only when something asks for the selection,
  // so a whole-story Copy of a document nobody reads (the template at start-up) never
  // reads the document's text.
  void SelectWholeStory() { whole_story_selected_ = true; }
  // Whether the selection is the whole story and nothing has asked for its ends yet.
  bool WholeStorySelected() const { return whole_story_selected_; }
  std::shared_ptr<Selection> GetSelection();
  const std::shared_ptr<FindSettings>& find_settings() const { return find_; }

 private:
  void Close(int32_t save_changes);
  void WritePackage(const std::filesystem::path& path) const;
  void ResolveSelection() const {
    if (!whole_story_selected_) return;
    selection_ = story_->WholeStory();
    whole_story_selected_ = false;
  }

  std::weak_ptr<Engine> engine_;
  std::shared_ptr<FindSettings> find_;
  package::Package package_;
  std::string main_part_;
  std::shared_ptr<const package::DeflatedPart> main_as_read_;
  std::unique_ptr<story::Story> story_;
  std::u16string name_;
  std::filesystem::path file_;
  // A new document starts saved, as Word closes an untouched new document without asking.
  bool saved_ = true;
  bool open_ = true;
  mutable story::Range selection_;
  mutable bool whole_story_selected_ = false;
  std::shared_ptr<Selection> selection_object_;
};

}  // namespace word::server
