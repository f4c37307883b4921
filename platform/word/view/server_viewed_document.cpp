#include "platform/word/view/server_viewed_document.h"

#include <utility>

#include "platform/word/server/toc_update.h"

namespace word::view {
namespace {
struct ServerCheckpoint : ViewedDocument::Checkpoint {
  explicit ServerCheckpoint(server::Document::Checkpoint kept) : kept(std::move(kept)) {}
  server::Document::Checkpoint kept;
};
}  // namespace

ServerViewedDocument::ServerViewedDocument(std::shared_ptr<server::Document> document)
    : document_(std::move(document)) {}

std::u16string ServerViewedDocument::Name() const { return document_->Name(); }

std::optional<std::string> ServerViewedDocument::PartBytes(std::string_view part_name) const {
  return document_->PartBytes(part_name);
}

std::optional<ParsedPart> ServerViewedDocument::Parsed(std::string_view part_name) const {
  if (part_name != document_->main_part_name()) return std::nullopt;
  const story::Story& story = std::as_const(*document_).story();
  return ParsedPart{&story.Document(), &story.Names()};
}

void ServerViewedDocument::SaveAs(const std::filesystem::path& path) {
  // A document the engine has already closed (a script quit it) cannot be
  // written: that is error 5825, shown like any other failed save.
  document_->RequireOpen();
  document_->SaveAs(path);
}

bool ServerViewedDocument::Saved() const { return document_->Saved(); }

std::filesystem::path ServerViewedDocument::FilePath() const { return document_->FilePath(); }

long ServerViewedDocument::SelectionStart() const { return document_->selection().start; }

void ServerViewedDocument::Close() { document_->Close(); }

int ServerViewedDocument::UpdateTablesOfContents(const std::function<std::u16string(long story_position)>& page_of) {
  // A document a script has already closed has no contents left to update.
  if (!document_->IsOpen()) return 0;
  return server::UpdateTablesOfContents(*document_, page_of);
}

}  // namespace word::view

namespace word::view {

std::unique_ptr<ViewedDocument::Checkpoint> ServerViewedDocument::TakeCheckpoint() const {
  if (!document_->IsOpen()) return nullptr;
  return std::make_unique<ServerCheckpoint>(document_->TakeCheckpoint());
}

void ServerViewedDocument::Restore(std::unique_ptr<Checkpoint> checkpoint) {
  if (auto* kept = dynamic_cast<ServerCheckpoint*>(checkpoint.get())) document_->Restore(std::move(kept->kept));
}

}  // namespace word::view
