#include "platform/word/server/internal/range.h"

#include "platform/word/server/document.h"
#include "platform/word/server/internal/word_errors.h"
#include "platform/word/story/story.h"

namespace word::server {

using automation::ValueType;
using automation::Variant;

Range::Range(const std::shared_ptr<Document>& document, story::Range range)
    : DispatchObject(u"Range", document->liveness()), document_(document), range_(range) {
  DefineGetter(u"Start", [this] { return Variant::Long(RequireDocument().story().Clamp(range_).start); });
  DefineGetter(u"End", [this] { return Variant::Long(RequireDocument().story().Clamp(range_).end); });
  DefineGetter(u"Text", [this] {
    const Document& document = RequireDocument();
    return Variant::String(document.story().Text(range_));
  });
  // Rewriting a range redefines it to the new text, as in Word.
  DefineSetter(u"Text", ValueType::kString, [this](const Variant& value) {
    Document& document = RequireDocument();
    range_ = document.story().SetText(document.story().Clamp(range_), value.AsString());
    document.MarkChanged();
    // The selection keeps to the story that is left.
    document.SetSelection(document.selection());
  });
}

Document& Range::RequireDocument() const {
  const std::shared_ptr<Document> document = document_.lock();
  if (!document) throw errors::ObjectDeleted();
  document->RequireOpen();
  return *document;
}

}  // namespace word::server
