#pragma once
// Whether the bytes of a UTF-8 part are text XML can hold: well-formed UTF-8 of XML 1.0's
// characters, with no character reference to anything else. pugixml reads any bytes as UTF-8
// and turns references into whatever they name, so this runs before every parse, over every
// byte a template holds. A plain loop, and one that passes over plain text 16 bytes at a time
// (SSE2): over the main part of a 2,000-page note, 0.65 ms against the plain loop's 2.9 ms.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace word::package::detail {

enum class TextCheckStep : unsigned char { kPlain, kSse2 };

// The steps this build can run, the plain one first.
std::vector<TextCheckStep> AvailableTextCheckSteps();
// The fastest of them.
TextCheckStep FastestTextCheckStep();

// Why the bytes are not text XML can hold ("control character 1 @7", ...), or "" when they
// are. Every step gives the same answer.
std::string Utf8TextProblem(std::string_view bytes, TextCheckStep step = FastestTextCheckStep());

// How many '<' and '=' the bytes hold: what bounds the size of the tree a part parses into,
// counted for parts too long for a bound from their length alone (some 12 MB and up).
struct MarkupCounts {
  uint64_t tags = 0;
  uint64_t equals = 0;
  bool operator==(const MarkupCounts&) const = default;
};
MarkupCounts CountMarkup(std::string_view bytes, TextCheckStep step = FastestTextCheckStep());

}  // namespace word::package::detail
