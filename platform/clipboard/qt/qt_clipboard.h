#pragma once
// The desktop's clipboard through Qt. Needs a QGuiApplication (or
// QApplication) to exist for as long as it is used.
#include "platform/clipboard/clipboard.h"

namespace clipboard {

class QtClipboard : public Clipboard {
 public:
  void SetData(std::u16string text, Flavours flavours) override;
  void SetDeferred(TextMaker text, std::string flavour, BytesMaker make, std::shared_ptr<const void> held) override;
  void Clear() override;
  std::optional<std::u16string> Text() const override;
  std::optional<Bytes> Data(std::string_view flavour) const override;
  std::shared_ptr<const void> Held(std::string_view flavour) const override;
  std::vector<std::string> FlavourNames() const override;
};

}  // namespace clipboard
