#include "platform/word/server/internal/selection.h"

#include "platform/clipboard/clipboard.h"
#include "platform/runtime/utf16.h"
#include "platform/word/server/document.h"
#include "platform/word/server/internal/find.h"
#include "platform/word/server/internal/paste.h"
#include "platform/word/server/internal/plain_text.h"
#include "platform/word/server/internal/rich_copy.h"
#include "platform/word/server/internal/word_errors.h"
#include "platform/word/story/story.h"

namespace word::server {

using automation::BoundArguments;
using automation::Optional;
using automation::Required;
using automation::ValueType;
using automation::Variant;

Selection::Selection(const std::shared_ptr<Document>& document)
    : DispatchObject(u"Selection", document->liveness()), document_(document) {
  DefineGetter(u"Start", [this] { return Variant::Long(RequireDocument().selection().start); });
  DefineSetter(u"Start", ValueType::kLong, [this](const Variant& value) {
    Document& document = RequireDocument();
    story::Range range = document.selection();
    range.start = value.AsLong();
    // Moving the start past the end takes the end along, as in Word.
    if (range.end < range.start) range.end = range.start;
    document.SetSelection(range);
  });
  DefineGetter(u"End", [this] { return Variant::Long(RequireDocument().selection().end); });
  DefineSetter(u"End", ValueType::kLong, [this](const Variant& value) {
    Document& document = RequireDocument();
    story::Range range = document.selection();
    range.end = value.AsLong();
    if (range.start > range.end) range.start = range.end;
    document.SetSelection(range);
  });
  // An insertion point reads as "", as Range.Text does.
  DefineGetter(u"Text", [this] {
    const Document& document = RequireDocument();
    return Variant::String(document.story().Text(document.selection()));
  });
  DefineSetter(u"Text", ValueType::kString, [this](const Variant& value) { SetText(value.AsString()); });
  DefineMethod(u"TypeText", {Required(u"Text", ValueType::kString)}, [this](const BoundArguments& args) {
    SetText(args[u"Text"].AsString());
    Document& document = RequireDocument();
    // Typing leaves the insertion point after what was typed.
    document.SetSelection(document.story().Collapse(document.selection(), story::CollapseDirection::kEnd));
    return Variant();
  });
  DefineMethod(u"WholeStory", {}, [this](const BoundArguments&) {
    WholeStory();
    return Variant();
  });
  DefineMethod(u"HomeKey",
               {Optional(u"Unit", ValueType::kLong, Variant::Long(kUnitLine)),
                Optional(u"Extend", ValueType::kLong, Variant::Long(kMove))},
               [this](const BoundArguments& args) {
                 return Variant::Long(MoveToStoryEdge(true, args[u"Unit"].AsLong(), args[u"Extend"].AsLong()));
               });
  DefineMethod(u"EndKey",
               {Optional(u"Unit", ValueType::kLong, Variant::Long(kUnitLine)),
                Optional(u"Extend", ValueType::kLong, Variant::Long(kMove))},
               [this](const BoundArguments& args) {
                 return Variant::Long(MoveToStoryEdge(false, args[u"Unit"].AsLong(), args[u"Extend"].AsLong()));
               });
  DefineMethod(u"Collapse", {Optional(u"Direction", ValueType::kLong, Variant::Long(1))},
               [this](const BoundArguments& args) {
                 const int32_t direction = args[u"Direction"].AsLong();
                 if (direction != static_cast<int32_t>(story::CollapseDirection::kStart) &&
                     direction != static_cast<int32_t>(story::CollapseDirection::kEnd)) {
                   throw errors::ValueOutOfRange();
                 }
                 Document& document = RequireDocument();
                 document.SetSelection(
                     document.story().Collapse(document.selection(), static_cast<story::CollapseDirection>(direction)));
                 return Variant();
               });
  DefineGetter(u"Find", [this] {
    Document& document = RequireDocument();
    // The settings live in the application; the object holding them can be reused.
    if (!find_) find_ = std::make_shared<word::server::Find>(document_, liveness(), document.find_settings());
    return Variant::Object(find_);
  });
  DefineMethod(u"Copy", {}, [this](const BoundArguments&) {
    errors::AsCommand([this] { Copy(); });
    return Variant();
  });
  DefineMethod(u"Paste", {}, [this](const BoundArguments&) {
    errors::AsCommand([this] { Paste(); });
    return Variant();
  });
  DefineMethod(u"PasteAndFormat", {Required(u"Type", ValueType::kLong)}, [this](const BoundArguments& args) {
    const int32_t type = args[u"Type"].AsLong();
    if (type < 0 || type > kLastRecoveryType) throw errors::ValueOutOfRange();
    // The default paste keeps the source's formatting, which is also what
    // wdFormatOriginalFormatting asks for.
    if (type == kPasteDefault || type == kFormatOriginalFormatting) {
      errors::AsCommand([this] { Paste(); });
    } else if (type == kFormatPlainText) {
      const std::optional<std::u16string> text = clipboard::Current().Text();
      if (!text) throw errors::ClipboardEmpty();
      PasteText(*text);
    } else {
      throw errors::NotSupported(u"this kind of PasteAndFormat");
    }
    return Variant();
  });
}

Document& Selection::RequireDocument() const {
  const std::shared_ptr<Document> document = document_.lock();
  if (!document) throw errors::NoDocumentOpen();
  document->RequireOpen();
  return *document;
}

void Selection::WholeStory() { RequireDocument().SelectWholeStory(); }

void Selection::SetText(const std::u16string& text) {
  Document& document = RequireDocument();
  // The selection then holds the new text, as Range.Text leaves a range.
  document.SetSelection(document.story().SetText(document.selection(), text));
  document.MarkChanged();
}

int32_t Selection::MoveToStoryEdge(bool home, int32_t unit, int32_t extend) {
  if (extend != kMove && extend != kExtend) throw errors::ValueOutOfRange();
  if (unit == kUnitLine || unit == kUnitColumn || unit == kUnitRow) {
    // Lines need a page layout, which a hidden engine does not make.
    throw errors::NotSupported(u"moving by line, column or row");
  }
  if (unit != kUnitStory) throw errors::ValueOutOfRange();
  Document& document = RequireDocument();
  const story::Story& story = document.story();
  const story::Range before = document.selection();
  // The caret never sits after the final paragraph mark.
  const story::Position edge = home ? 0 : story.Collapse(story.WholeStory(), story::CollapseDirection::kEnd).start;
  story::Range after{edge, edge};
  if (extend == kExtend) after = home ? story::Range{edge, before.end} : story::Range{before.start, edge};
  document.SetSelection(after);
  // HomeKey and EndKey answer how far the selection moved.
  const story::Position moved = home ? before.start - after.start : after.end - before.end;
  return moved < 0 ? -moved : moved;
}

void Selection::Copy() {
  const Document& document = RequireDocument();
  // A whole story is copied from the story's shape alone; its ends are asked for only if
  // its text must be taken now.
  const bool whole = document.WholeStorySelected();
  if (!whole && document.selection().Collapsed()) return;  // Word has nothing to copy from an insertion point
  // A whole story still as read is copied without copying its XML: the copy keeps the main
  // part's entry as read, and the XML itself comes over if the document closes unchanged.
  std::shared_ptr<const package::DeflatedPart> as_read = whole ? document.MainPartAsRead() : nullptr;
  std::optional<story::Fragment> as_is;
  if (as_read) as_is = document.story().WholeStoryAsIs();
  if (!as_is) as_read = nullptr;
  // Any other copy stays parsed; its bytes are written only if another program asks for them.
  auto copy = std::make_shared<const RichCopy>(
      as_is ? MakeRichCopy(document, std::move(*as_is), as_read)
            : MakeRichCopy(document, whole ? document.story().ExtractWholeStory()
                                           : document.story().Extract(document.selection())));
  // A whole story copied unchanged reads as its source did, so its text can wait until
  // someone asks; any other copy's text is taken now, from the story it came from.
  clipboard::TextMaker text;
  if ((whole || document.selection().start == 0) && copy->fragment.whole_story && !copy->fragment.cut_fields) {
    text = [copy] { return PlainTextOfCopy(*copy); };
  } else {
    text = [text = PlainTextOf(document.story(), document.selection())] { return text; };
  }
  clipboard::Current().SetDeferred(
      std::move(text), std::string(kRichCopyFlavour), [copy] { return WriteRichCopy(*copy); }, copy);
}

void Selection::Paste() {
  Document& document = RequireDocument();
  clipboard::Clipboard& board = clipboard::Current();
  if (const std::shared_ptr<const void> held = board.Held(kRichCopyFlavour)) {
    PasteRichCopy(document, *std::static_pointer_cast<const RichCopy>(held));
    return;
  }
  if (const std::optional<clipboard::Bytes> rich = board.Data(kRichCopyFlavour)) {
    if (const std::optional<RichCopy> copy = ReadRichCopy(*rich)) {
      PasteRichCopy(document, *copy);
      return;
    }
  }
  const std::optional<std::u16string> text = board.Text();
  if (!text) throw errors::ClipboardEmpty();
  PasteText(*text);
}

void Selection::PasteText(const std::u16string& text) {
  Document& document = RequireDocument();
  const story::Range pasted = document.story().SetText(document.selection(), text);
  document.MarkChanged();
  // After a paste the insertion point sits just after what was pasted.
  document.SetSelection({pasted.end, pasted.end});
}

}  // namespace word::server
