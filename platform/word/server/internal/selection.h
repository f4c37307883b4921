#pragma once
// Word's Selection in a document's main story: moving it, reading and writing
// its text, copying and pasting, and its Find.
#include <functional>
#include <memory>
#include <string>

#include "platform/automation/dispatch.h"
#include "platform/word/story/range.h"

namespace word::server {

class Find;

class Document;

// WdUnits that HomeKey and EndKey take.
inline constexpr int32_t kUnitLine = 5;
inline constexpr int32_t kUnitStory = 6;
inline constexpr int32_t kUnitColumn = 9;
inline constexpr int32_t kUnitRow = 10;
// WdMovementType
inline constexpr int32_t kMove = 0;
inline constexpr int32_t kExtend = 1;
// WdRecoveryType values PasteAndFormat takes.
inline constexpr int32_t kPasteDefault = 0;
inline constexpr int32_t kFormatOriginalFormatting = 16;
inline constexpr int32_t kFormatPlainText = 22;
inline constexpr int32_t kLastRecoveryType = 25;

class Selection : public automation::DispatchObject {
 public:
  explicit Selection(const std::shared_ptr<Document>& document);

  // The C++ side of the members, for tests and the document window.
  void WholeStory();
  void Copy();
  void Paste();
  void SetText(const std::u16string& text);

 private:
  Document& RequireDocument() const;
  int32_t MoveToStoryEdge(bool home, int32_t unit, int32_t extend);
  void PasteText(const std::u16string& text);

  std::weak_ptr<Document> document_;
  std::shared_ptr<word::server::Find> find_;  // qualified: DispatchObject has a Find of its own
};

}  // namespace word::server
