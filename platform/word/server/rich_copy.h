#pragma once
// The engine's own clipboard flavour: a small .docx package whose main part is
// the copied fragment, holding every part the fragment needs (styles,
// numbering, theme, fonts, settings, headers, footers, pictures), plus a part
// that records what the fragment refers to.
// Within the process a copy stays parsed (RichCopy); its bytes are written only
// when another program asks the clipboard for them.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/word/package/package.h"
#include "platform/word/story/fragment.h"

namespace word::server {

class Document;

inline constexpr std::string_view kRichCopyFlavour = "application/x-dolmet-wordml";

struct RichCopy {
  // The parts the fragment needs; a copy made in this process keeps no bytes for the main
  // part, as `fragment` holds it parsed.
  package::Package package;
  std::string main_part;
  story::Fragment fragment;
};

// The copy of `fragment` of `source`, with the parts it needs.
RichCopy MakeRichCopy(const Document& source, story::Fragment fragment);
// The flavour's bytes.
std::string WriteRichCopy(const RichCopy& copy);
// The plain text of a copy's fragment read as a story of its own: the copied range's text
// when the copy is a whole story that lost nothing on the way.
std::u16string PlainTextOfCopy(const RichCopy& copy);
// Nothing when the bytes are not a copy this engine can paste (another program
// may have put anything under the flavour's name).
std::optional<RichCopy> ReadRichCopy(std::string_view bytes);

}  // namespace word::server
