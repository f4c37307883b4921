#pragma once
// Generated explanatory-note templates of a chosen length, for measuring the engine on the
// large documents students bring from their universities.
#include <string>

namespace bench {

// The shapes a template comes in from Word or a generator, with the same text and tables.
enum class TemplateShape {
  kPlain,           // one section, the body ending in a paragraph
  kEndsInTable,     // the body's last block a table (python-docx and other generators)
  kSections,        // a section break every 200 paragraphs, each section with its own page setup
  kHeadersFooters,  // a header and a footer of some 50 KB each, as a title block or a frame
  kMarksAcrossEnd,  // a bookmark from the first paragraph to after the last, and a content
                    // control around the last paragraphs
  kManySmallRuns,   // every paragraph in runs of a word or two, each with its own properties
};

struct NamedShape {
  TemplateShape shape;
  const char* name;  // in file names: note-2000p-<name>.docx
};
inline constexpr NamedShape kTemplateShapes[] = {
    {TemplateShape::kPlain, "plain"},
    {TemplateShape::kEndsInTable, "ends-in-table"},
    {TemplateShape::kSections, "sections"},
    {TemplateShape::kHeadersFooters, "headers-footers"},
    {TemplateShape::kMarksAcrossEnd, "marks-across-end"},
    {TemplateShape::kManySmallRuns, "small-runs"},
};

// A .docx (zip bytes) of about `pages` A4 pages: Cyrillic body paragraphs, a 10 x 4 table
// every 200 paragraphs, and the 25 placeholders spread through it in lower case, some of
// them split over two or three runs with a proofing mark between. `tagged` writes each
// placeholder as a template tag, {placeholder}, split over the same runs.
std::string GenerateTemplate(int pages, bool tagged = false, TemplateShape shape = TemplateShape::kPlain);

}  // namespace bench
