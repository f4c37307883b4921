#pragma once
// The engine's Document seen through the window's ViewedDocument.
#include <memory>

#include "platform/word/server/document.h"
#include "platform/word/view/viewed_document.h"

namespace word::view {

class ServerViewedDocument : public ViewedDocument {
 public:
  explicit ServerViewedDocument(std::shared_ptr<server::Document> document);

  std::u16string Name() const override;
  std::optional<std::string> PartBytes(std::string_view part_name) const override;
  // The main story as the engine's story holds it.
  std::optional<ParsedPart> Parsed(std::string_view part_name) const override;
  // The engine's SaveAs2: the package written atomically as .docx.
  void SaveAs(const std::filesystem::path& path) override;
  bool Saved() const override;
  std::filesystem::path FilePath() const override;
  long SelectionStart() const override;
  void Close() override;
  // The engine's own update of every contents field (server/toc_update.h).
  int UpdateTablesOfContents(const std::function<std::u16string(long story_position)>& page_of) override;
  // The engine's document's own checkpoint: its parts and story.
  std::unique_ptr<Checkpoint> TakeCheckpoint() const override;
  void Restore(std::unique_ptr<Checkpoint> checkpoint) override;
  const void* Identity() const override { return document_.get(); }

 private:
  std::shared_ptr<server::Document> document_;
};

}  // namespace word::view
