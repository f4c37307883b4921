#pragma once
// The engine's own clipboard flavour: a small .docx package whose main part is
// the copied fragment, holding every part the fragment needs (styles,
// numbering, theme, fonts, settings, headers, footers, pictures), plus a part
// that records what the fragment refers to.
#include <optional>
#include <string>
#include <string_view>

#include "platform/word/package/package.h"
#include "platform/word/story/fragment.h"

namespace word::server {

class Document;

inline constexpr std::string_view kRichCopyFlavour = "application/x-dolmet-wordml";

struct RichCopy {
  package::Package package;  // main part: the fragment's XML
  std::string main_part;
  story::Fragment fragment;
};

std::string WriteRichCopy(const Document& source, const story::Fragment& fragment);
// Nothing when the bytes are not a copy this engine can paste (another program
// may have put anything under the flavour's name).
std::optional<RichCopy> ReadRichCopy(std::string_view bytes);

}  // namespace word::server
