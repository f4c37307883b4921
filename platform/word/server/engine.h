#pragma once
// The state of one running Word instance, shared by every automation object it
// hands out: the open documents, which one is active, the find settings and
// whether the instance is still alive.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/liveness.h"
#include "platform/word/server/find_settings.h"

namespace word::server {

class Document;

// WdAlertLevel
inline constexpr int32_t kAlertsNone = 0;
inline constexpr int32_t kAlertsMessageBox = -2;
inline constexpr int32_t kAlertsAll = -1;

struct Engine {
  automation::Liveness liveness;
  std::vector<std::shared_ptr<Document>> documents;  // in the order they were opened or added
  std::shared_ptr<Document> active;
  std::shared_ptr<FindSettings> find = std::make_shared<FindSettings>();
  int32_t display_alerts = kAlertsAll;
  bool visible = false;  // an instance started by automation is hidden
  int32_t next_new_document_number = 1;

  // The active document; error 4248 when none is open.
  std::shared_ptr<Document> RequireActive() const;
  // "Документ1", "Документ2"...: the counter runs for the whole session, closed documents included.
  std::u16string NextNewDocumentName();
  void Add(std::shared_ptr<Document> document);  // appends and activates
  // Takes a document out of the list; the next one in the list (else the previous) becomes active.
  void Remove(const Document* document);
};

}  // namespace word::server
