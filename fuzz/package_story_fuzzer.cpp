// Feeds arbitrary bytes through what opening a template does: the package reader, the main
// story reader, one find and one replace, and writing the result back. Any crash, hang,
// leak or undefined behaviour here is a bug; clean errors (PackageError, XML errors,
// RuntimeError) are the expected answer to garbage.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "platform/runtime/runtime_error.h"
#include "platform/word/package/package.h"
#include "platform/word/story/find.h"
#include "platform/word/story/replacement.h"
#include "platform/word/story/story.h"

namespace {

// Tighter than the defaults, so a bomb is refused before it costs the fuzzer its memory.
word::package::Limits FuzzLimits() {
  word::package::Limits limits;
  limits.max_file_size = 8u << 20;
  limits.max_total_uncompressed = 64u << 20;
  limits.max_part_size = 32u << 20;
  limits.max_parts = 2000;
  return limits;
}

// Inflated parts are out of reach of byte mutations, so input that is not a zip is taken
// as word/document.xml itself: the story reader gets fuzzed at depth, the package reader
// by the zips.
void Exercise(std::string_view bytes) {
  using namespace word;
  package::Package pkg;
  std::string main_part = "word/document.xml";
  if (bytes.substr(0, 2) == "PK") {
    pkg = package::Package::ReadBytes(bytes, FuzzLimits(), "fuzz.docx");
    main_part = pkg.MainDocumentPartName();
  } else {
    pkg.Set(main_part, std::string(bytes));
  }
  story::Story doc = story::Story::FromXml(pkg.Get(main_part));

  story::FindOptions options;
  options.match_whole_word = true;
  options.wrap = story::FindWrap::kContinue;
  const auto pattern = story::FindPattern::Parse(u"год");
  const auto replacement = story::ReplacementTemplate::Parse(u"2027^pконец ^& ^^");
  const story::Range start = doc.Collapse(doc.WholeStory(), story::CollapseDirection::kStart);
  if (auto replaced = story::ReplaceOne(doc, start, pattern, replacement, options)) {
    doc.Text(*replaced);
  }
  (void)doc.Text(doc.WholeStory());
  pkg.Set(main_part, doc.ToXml());
  (void)pkg.WriteBytes();
  // What we write must read back as a story.
  (void)story::Story::FromXml(doc.ToXml());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    Exercise(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const rt::RuntimeError&) {
  } catch (const std::runtime_error&) {
  }
  return 0;
}
