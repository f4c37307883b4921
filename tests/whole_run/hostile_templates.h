#pragma once
// The shipped template made hostile: the shapes that make the window's and the contents
// update's work grow faster than the document (fields, tabs, pages, headers, namespace
// declarations, contents fields over many headings), each put into the template beside its
// placeholders, so that a whole run fills it and then works on it.
#include <filesystem>
#include <string>

namespace whole_run {

// What is changed in the template's main part (and a header added when `header` is set).
struct TemplateEdit {
  std::string body = {};               // before the final section's properties
  std::string contents_code = {};      // replaces the code of the template's contents field
  std::string root_declarations = {};  // more attributes on the root element
  std::string header = {};             // the content of a default header, when not empty
};

struct HostileTemplate {
  const char* name;
  TemplateEdit edit;
  // F9 must be refused: the contents update would be past its limits.
  bool contents_refused = false;
  // Start-up must refuse the template, naming this reason (a PackageError's ReasonText): the
  // engine will not open it.
  const char* start_up_refusal = nullptr;
  // Why the run is left out: a part of it is still past its bounds.
  const char* left_out = nullptr;
};

// How many hostile templates the audit has; each is built alone, on demand (some are tens of
// megabytes).
size_t HostileTemplateCount();
const char* HostileTemplateName(size_t index);
// Why the one at `index` is not run yet (nullptr when it is).
const char* HostileTemplateLeftOut(size_t index);
HostileTemplate MakeHostileTemplate(size_t index);

// The shipped template with `edit` made, written to `file`.
void WriteTemplateWith(const std::filesystem::path& file, const TemplateEdit& edit);

}  // namespace whole_run
