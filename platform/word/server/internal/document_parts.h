#pragma once
// The document-wide parts a main part reaches by relationship type (styles, numbering,
// settings, …): finding one, and adding an empty one where the document has none.
#include <string>
#include <string_view>

#include "platform/word/package/package.h"

namespace word::server {

// The part the first relationship of `kind` ("styles") from `source_part` names; "" when
// there is none or its target is missing.
std::string PartOfKind(const package::Package& package, const std::string& source_part, std::string_view kind);

// The part of `kind` related from `main_part`; when there is none, `empty_xml` is added as
// `default_name` (or a numbered name beside it) with its content type and a relationship of
// `relationship_type` (the full URI, in the document's dialect).
std::string EnsurePartOfKind(package::Package& package, const std::string& main_part, std::string_view kind,
                             std::string_view default_name, std::string_view content_type,
                             std::string_view relationship_type, std::string_view empty_xml);

}  // namespace word::server
