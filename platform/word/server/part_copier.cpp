#include "platform/word/server/internal/part_copier.h"

#include <vector>

namespace word::server {
namespace {

std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> segments;
  size_t begin = 0;
  while (begin <= path.size()) {
    const size_t slash = path.find('/', begin);
    const size_t end = slash == std::string_view::npos ? path.size() : slash;
    segments.push_back(path.substr(begin, end - begin));
    if (slash == std::string_view::npos) break;
    begin = slash + 1;
  }
  return segments;
}

}  // namespace

std::string RelativeTarget(std::string_view source_part, std::string_view target_part) {
  std::vector<std::string_view> from = Segments(source_part);
  from.pop_back();  // the source's own file name
  const std::vector<std::string_view> to = Segments(target_part);
  size_t common = 0;
  while (common < from.size() && common + 1 < to.size() && from[common] == to[common]) ++common;
  std::string target;
  for (size_t i = common; i < from.size(); ++i) target += "../";
  for (size_t i = common; i < to.size(); ++i) {
    target += to[i];
    if (i + 1 < to.size()) target += '/';
  }
  return target;
}

std::string PartCopier::FreeName(const std::string& wanted) const {
  if (!destination_.Has(wanted)) return wanted;
  // word/header1.xml -> word/header2.xml, word/header3.xml, ...
  const size_t slash = wanted.rfind('/');
  const size_t dot = wanted.rfind('.');
  const size_t stem_end =
      (dot == std::string::npos || (slash != std::string::npos && dot < slash)) ? wanted.size() : dot;
  size_t digits = stem_end;
  while (digits > 0 && wanted[digits - 1] >= '0' && wanted[digits - 1] <= '9' &&
         (slash == std::string::npos || digits - 1 > slash)) {
    --digits;
  }
  const std::string stem = wanted.substr(0, digits);
  const std::string extension = wanted.substr(stem_end);
  for (int n = 1;; ++n) {
    std::string candidate = stem + std::to_string(n) + extension;
    if (!destination_.Has(candidate)) return candidate;
  }
}

std::string PartCopier::Copy(const std::string& source_part) {
  const auto known = copied_.find(source_part);
  if (known != copied_.end()) return known->second;
  const std::string name = FreeName(source_part);
  copied_[source_part] = name;  // before the relationships, so a cycle ends here
  destination_.Set(name, source_.Get(source_part));
  const std::string type = source_.ContentType(source_part);
  if (!type.empty() && destination_.ContentType(name) != type) {
    // A type the source gives by extension (pictures, mostly) is given so here too: one
    // Default for all such parts rather than an Override each.
    // (A Default found means the name has an extension, which the copy's name keeps.)
    if (source_.DefaultContentType(source_part) == type && destination_.DefaultContentType(name).empty()) {
      destination_.SetContentTypeDefault(name.substr(name.rfind('.') + 1), type);
    } else {
      destination_.SetContentTypeOverride(name, type);
    }
  }
  CopyRelationships(source_part, name);
  return name;
}

void PartCopier::CopyRelationships(const std::string& source_part, const std::string& destination_part) {
  std::vector<package::Relationship> relationships = source_.Relationships(source_part);
  if (relationships.empty() && destination_.Relationships(destination_part).empty()) return;
  for (package::Relationship& r : relationships) {
    const std::string target = package::TargetPart(source_part, r);
    // A relationship to a part the source lacks stays as it was: there is nothing to bring.
    if (target.empty() || !source_.Has(target)) continue;
    r.target = RelativeTarget(destination_part, Copy(target));
  }
  destination_.SetRelationships(destination_part, relationships);
}

}  // namespace word::server
