#include "platform/clipboard/clipboard.h"

namespace clipboard {

void MemoryClipboard::SetData(std::u16string text, Flavours flavours) {
  text_ = std::move(text);
  make_text_ = nullptr;
  flavours_ = std::move(flavours);
  deferred_.reset();
}

void MemoryClipboard::SetDeferred(TextMaker text, std::string flavour, BytesMaker make,
                                  std::shared_ptr<const void> held) {
  text_.reset();
  make_text_ = std::move(text);
  flavours_.clear();
  deferred_ = Deferred{std::move(flavour), std::move(make), std::move(held)};
}

void MemoryClipboard::Clear() {
  text_.reset();
  make_text_ = nullptr;
  flavours_.clear();
  deferred_.reset();
}

std::optional<std::u16string> MemoryClipboard::Text() const {
  if (make_text_) {
    text_ = make_text_();
    make_text_ = nullptr;
  }
  return text_;
}

std::optional<Bytes> MemoryClipboard::Data(std::string_view flavour) const {
  if (deferred_ && deferred_->make && deferred_->flavour == flavour && !flavours_.count(deferred_->flavour)) {
    flavours_.emplace(deferred_->flavour, deferred_->make());
  }
  const auto it = flavours_.find(std::string(flavour));
  if (it == flavours_.end()) return std::nullopt;
  return it->second;
}

std::shared_ptr<const void> MemoryClipboard::Held(std::string_view flavour) const {
  return deferred_ && deferred_->flavour == flavour ? deferred_->held : nullptr;
}

std::vector<std::string> MemoryClipboard::FlavourNames() const {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : flavours_) names.push_back(name);
  if (deferred_ && !flavours_.count(deferred_->flavour)) names.push_back(deferred_->flavour);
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
