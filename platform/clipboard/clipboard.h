#pragma once
// The clipboard as the engine and the program see it: one plain-text flavour
// (UTF-16) and any number of named binary flavours (the engine keeps its own
// rich copy, e.g. "application/x-dolmet-wordml", as bytes). Setting replaces
// everything, as a copy does on a real desktop clipboard.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clipboard {

using Bytes = std::string;                      // raw bytes, as the package layer holds parts
using Flavours = std::map<std::string, Bytes>;  // flavour name (a MIME type) → bytes
// Make a flavour's bytes, or the plain text, when someone first asks for them.
using BytesMaker = std::function<Bytes()>;
using TextMaker = std::function<std::u16string()>;

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // Replaces the whole content: the plain text and the given flavours, nothing else.
  virtual void SetData(std::u16string text, Flavours flavours) = 0;
  // Replaces the whole content with the plain text and one flavour, both made only when
  // first asked for (by Text and Data, or by another program): `text` makes the text,
  // `make` the flavour's bytes, and the flavour stands for `held`, the object this process
  // copied, which Held gives back for as long as the clipboard holds this content. A paste
  // within the process then needs neither.
  virtual void SetDeferred(TextMaker text, std::string flavour, BytesMaker make, std::shared_ptr<const void> held) = 0;
  virtual void Clear() = 0;

  // The plain text; nullopt when the clipboard holds no text at all.
  virtual std::optional<std::u16string> Text() const = 0;
  // The bytes of a named flavour; nullopt when it is not there.
  virtual std::optional<Bytes> Data(std::string_view flavour) const = 0;
  // The object a deferred flavour stands for; nullptr when the clipboard holds other content.
  virtual std::shared_ptr<const void> Held(std::string_view flavour) const = 0;
  // The named binary flavours present (the plain text is not among them).
  virtual std::vector<std::string> FlavourNames() const = 0;
};

// Holds everything in the process; what tests and a headless run use.
class MemoryClipboard : public Clipboard {
 public:
  void SetData(std::u16string text, Flavours flavours) override;
  void SetDeferred(TextMaker text, std::string flavour, BytesMaker make, std::shared_ptr<const void> held) override;
  void Clear() override;
  std::optional<std::u16string> Text() const override;
  std::optional<Bytes> Data(std::string_view flavour) const override;
  std::shared_ptr<const void> Held(std::string_view flavour) const override;
  std::vector<std::string> FlavourNames() const override;

 private:
  struct Deferred {
    std::string flavour;
    BytesMaker make;
    std::shared_ptr<const void> held;
  };
  mutable std::optional<std::u16string> text_;
  mutable TextMaker make_text_;  // the deferred text, until it is made
  mutable Flavours flavours_;    // a deferred flavour's bytes join them once made
  mutable std::optional<Deferred> deferred_;
};

// The clipboard of this process: an in-memory one until the entry point
// installs the system's. Installing nullptr goes back to a fresh in-memory one.
Clipboard& Current();
void Install(std::shared_ptr<Clipboard> clipboard);

// While it lives, the process has a clipboard of its own in memory; when it ends, `then`
// is installed (nullptr: a fresh in-memory one). A copy made and pasted within it is exact
// and never reaches the desktop, whose clipboard keeps what the user put there.
class PrivateClipboard {
 public:
  explicit PrivateClipboard(std::shared_ptr<Clipboard> then);
  ~PrivateClipboard();
  PrivateClipboard(const PrivateClipboard&) = delete;
  PrivateClipboard& operator=(const PrivateClipboard&) = delete;

 private:
  std::shared_ptr<Clipboard> then_;
};

}  // namespace clipboard
