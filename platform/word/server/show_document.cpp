#include "platform/word/server/show_document.h"

namespace word::server {
namespace {

ShowDocumentHandler& Handler() {
  static ShowDocumentHandler handler;
  return handler;
}

}  // namespace

void SetShowDocumentHandler(ShowDocumentHandler handler) { Handler() = std::move(handler); }

void ShowDocument(const std::shared_ptr<Document>& document) {
  // A copy, so that a handler that replaces itself does not destroy the function it runs in.
  const ShowDocumentHandler handler = Handler();
  if (handler) handler(document);
}

}  // namespace word::server
