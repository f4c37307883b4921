#pragma once
// Word's Find (as Selection.Find) and its Replacement. Both read and write the
// application's one FindSettings; Execute works on the selection of the
// document the Find object came from.
#include <memory>
#include <optional>

#include "platform/automation/dispatch.h"
#include "platform/word/server/find_settings.h"
#include "platform/word/story/range.h"

namespace word::server {

class Document;

// WdReplace
inline constexpr int32_t kReplaceNone = 0;
inline constexpr int32_t kReplaceOne = 1;
inline constexpr int32_t kReplaceAll = 2;

class Replacement : public automation::DispatchObject {
 public:
  Replacement(automation::Liveness liveness, std::shared_ptr<FindSettings> settings);

 private:
  std::shared_ptr<FindSettings> settings_;
};

class Find : public automation::DispatchObject {
 public:
  Find(std::weak_ptr<Document> document, automation::Liveness liveness, std::shared_ptr<FindSettings> settings);

  // Searches (and replaces) with the current settings; the selection becomes
  // the match, or stays as it was when nothing is found.
  bool Execute(int32_t replace);

 private:
  std::shared_ptr<Document> RequireDocument() const;
  bool ReplaceAll(Document& document);

  std::weak_ptr<Document> document_;
  std::shared_ptr<FindSettings> settings_;
  std::shared_ptr<Replacement> replacement_;
};

// Find.Text and Replacement.Text take at most 255 characters (error 5854 beyond).
void CheckFindTextLength(const std::u16string& text);

}  // namespace word::server
