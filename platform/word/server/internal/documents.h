#pragma once
// Word's Documents collection: Open, Add, Count, Item.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/automation/dispatch.h"
#include "platform/word/server/engine.h"

namespace word::server {

class Document;

// WdNewDocumentType
inline constexpr int32_t kNewBlankDocument = 0;
inline constexpr int32_t kNewXmlDocument = 4;

class Documents : public automation::DispatchObject {
 public:
  explicit Documents(std::shared_ptr<Engine> engine);

  // The C++ side of Open and Add, for the members and for tests.
  std::shared_ptr<Document> Open(const std::u16string& file_name);
  std::shared_ptr<Document> Add(const std::u16string& template_name = {});

 private:
  std::shared_ptr<Document> Item(const automation::Variant& index) const;
  // Adds the document to the list as the active one, in a window if Word is visible.
  void Show(const std::shared_ptr<Document>& document);

  std::shared_ptr<Engine> engine_;
};

}  // namespace word::server
