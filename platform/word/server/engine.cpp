#include "platform/word/server/engine.h"

#include <algorithm>

#include "platform/runtime/utf16.h"
#include "platform/word/server/document.h"
#include "platform/word/server/internal/word_errors.h"

namespace word::server {

std::shared_ptr<Document> Engine::RequireActive() const {
  if (!active) throw errors::NoDocumentOpen();
  return active;
}

std::u16string Engine::NextNewDocumentName() { return u"Документ" + rt::DecimalString(next_new_document_number++); }

void Engine::Add(std::shared_ptr<Document> document) {
  documents.push_back(document);
  active = std::move(document);
}

void Engine::Remove(const Document* document) {
  const auto it = std::find_if(documents.begin(), documents.end(),
                               [&](const std::shared_ptr<Document>& d) { return d.get() == document; });
  if (it == documents.end()) return;
  const bool was_active = active.get() == document;
  const auto next = documents.erase(it);
  if (!was_active) return;
  if (next != documents.end()) {
    active = *next;
  } else if (!documents.empty()) {
    active = documents.back();
  } else {
    active.reset();
  }
}

}  // namespace word::server
