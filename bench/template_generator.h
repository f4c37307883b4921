#pragma once
// Generated explanatory-note templates of a chosen length, for measuring the engine on the
// large documents students bring from their universities.
#include <string>

namespace bench {

// A .docx (zip bytes) of about `pages` A4 pages: Cyrillic body paragraphs, a 10 x 4 table
// every 200 paragraphs, and the 25 placeholders spread through it in lower case, some of
// them split over two or three runs with a proofing mark between. `tagged` writes each
// placeholder as a template tag, {placeholder}, split over the same runs.
std::string GenerateTemplate(int pages, bool tagged = false);

}  // namespace bench
