#pragma once
// Whether the bytes of a UTF-8 part are text XML can hold: well-formed UTF-8 of XML 1.0's
// characters, with no character reference to anything else. pugixml reads any bytes as UTF-8
// and turns references into whatever they name, so this runs before every parse, over every
// byte a template holds. A plain loop, and one that passes over plain text 16 bytes at a time
// (SSE2): at 2,000 pages the check takes about a third of the plain loop's time.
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

}  // namespace word::package::detail
