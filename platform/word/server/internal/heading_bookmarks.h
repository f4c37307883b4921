#pragma once
// The "_Toc" bookmarks that contents entries link to, around the text of their headings.
#include <map>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::server {

class HeadingBookmarks {
 public:
  // Notes the bookmark names and ids `body` already uses.
  HeadingBookmarks(wml::Names& names, const pugi::xml_node& body);

  // The name of the heading's "_Toc" bookmark: the one it has, else a new one around its
  // content (after its properties, to its end), with a name and id no bookmark has.
  std::string On(const pugi::xml_node& paragraph);

 private:
  wml::Names& names_;
  std::set<std::string> used_names_;
  std::string NewId();

  std::map<const void*, std::string> made_;
  // Ids stay within Word's 32-bit range: after the largest in use, else the lowest one free.
  std::set<long long> used_ids_;
  long long next_id_ = 0;
  // Word's own names are "_Toc" and nine digits.
  long long next_number_ = 100000001;
};

}  // namespace word::server
