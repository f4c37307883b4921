#include "platform/clipboard/clipboard.h"

namespace clipboard {

void MemoryClipboard::SetData(std::u16string text, Flavours flavours) {
  text_ = std::move(text);
  flavours_ = std::move(flavours);
}

void MemoryClipboard::Clear() {
  text_.reset();
  flavours_.clear();
}

std::optional<std::u16string> MemoryClipboard::Text() const { return text_; }

std::optional<Bytes> MemoryClipboard::Data(std::string_view flavour) const {
  const auto it = flavours_.find(std::string(flavour));
  if (it == flavours_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> MemoryClipboard::FlavourNames() const {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : flavours_) names.push_back(name);
  return names;
}

namespace {

std::shared_ptr<Clipboard>& Installed() {
  static std::shared_ptr<Clipboard> installed = std::make_shared<MemoryClipboard>();
  return installed;
}

}  // namespace

Clipboard& Current() { return *Installed(); }

void Install(std::shared_ptr<Clipboard> clipboard) {
  Installed() = clipboard ? std::move(clipboard) : std::make_shared<MemoryClipboard>();
}

PrivateClipboard::PrivateClipboard(std::shared_ptr<Clipboard> then) : then_(std::move(then)) { Install(nullptr); }

PrivateClipboard::~PrivateClipboard() { Install(std::move(then_)); }

}  // namespace clipboard
