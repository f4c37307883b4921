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

#include "platform/word/package/deflated_part.h"
#include "platform/word/package/package.h"
#include "platform/word/story/fragment.h"
#include "platform/word/story/story.h"

namespace word::server {

class Document;

inline constexpr std::string_view kRichCopyFlavour = "application/x-dolmet-wordml";

struct RichCopy {
  // The parts the fragment needs; a copy made in this process keeps no bytes for the main
  // part, as `fragment` holds it parsed.
  package::Package package;
  std::string main_part;
  // What was copied. A whole story copied from a document unchanged since it was read has no
  // XML here (`fragment.document` is null): that XML is the document's own, which the
  // document hands over when it closes unchanged, and `source` makes it again exactly
  // whenever it is not at hand. Parsed() and Take() give it.
  story::Fragment fragment;
  // For such a copy: the main part's entry as the document was read.
  std::shared_ptr<const package::DeflatedPart> source;

  // The fragment with its XML, kept for the copy's life once made.
  const story::Fragment& Parsed() const;
  // The fragment with XML no one else holds, for a paste that takes its nodes for its own:
  // the XML handed over or made before, which the copy then no longer keeps, else made
  // afresh. nullopt for a copy that cannot be made again, which is only to be copied from.
  struct Taken {
    story::Fragment fragment;  // its document is `xml`
    std::shared_ptr<pugi::xml_document> xml;
  };
  std::optional<Taken> Take() const;
  // The document the copy was made from closes unchanged: its story, whose XML the copy is,
  // gives that XML to the copy instead of letting it go.
  void HandOver(story::Story& story) const;

 private:
  std::optional<Taken> Remake() const;
  // The XML handed over or made, not yet taken. Never copied with the copy: only one copy
  // may give it away.
  struct Kept {
    std::optional<Taken> taken;
    Kept() = default;
    Kept(const Kept&) {}
    Kept& operator=(const Kept&) { return *this; }
    Kept(Kept&&) = default;
    Kept& operator=(Kept&&) = default;
  };
  mutable Kept kept_;
};

// The copy of `fragment` of `source`, with the parts it needs; `as_read`, for a fragment
// WholeStoryAsIs made of the source's unchanged story, is its main part as read.
RichCopy MakeRichCopy(const Document& source, story::Fragment fragment,
                      std::shared_ptr<const package::DeflatedPart> as_read = nullptr);
// The flavour's bytes.
std::string WriteRichCopy(const RichCopy& copy);
// The plain text of a copy's fragment read as a story of its own: the copied range's text
// when the copy is a whole story that lost nothing on the way.
std::u16string PlainTextOfCopy(const RichCopy& copy);
// Nothing when the bytes are not a copy this engine can paste (another program
// may have put anything under the flavour's name).
std::optional<RichCopy> ReadRichCopy(std::string_view bytes);

}  // namespace word::server
