#pragma once
// How the engine shows a document when its application becomes visible. The
// document window registers itself here; until it does, becoming visible shows
// nothing (tests and scripts run without windows).
#include <functional>
#include <memory>

namespace word::server {

class Document;

using ShowDocumentHandler = std::function<void(std::shared_ptr<Document>)>;

// Replaces the handler; an empty function removes it.
void SetShowDocumentHandler(ShowDocumentHandler handler);
// Called by the engine with the active document when Visible turns True.
void ShowDocument(const std::shared_ptr<Document>& document);

}  // namespace word::server
