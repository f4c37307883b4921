#pragma once
// Word's Range, as Document.Content hands it out: a stretch of the main story
// that a client can read and rewrite without moving the selection.
#include <memory>

#include "platform/automation/dispatch.h"
#include "platform/word/story/range.h"

namespace word::server {

class Document;

class Range : public automation::DispatchObject {
 public:
  Range(const std::shared_ptr<Document>& document, story::Range range);

 private:
  Document& RequireDocument() const;

  std::weak_ptr<Document> document_;
  story::Range range_;
};

}  // namespace word::server
