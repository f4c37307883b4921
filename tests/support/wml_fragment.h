#pragma once
// A small WordprocessingML fragment parsed for a reader's test: `inner` inside a root element
// that declares the main, relationship, drawing and markup-compatibility prefixes.
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "platform/word/wml/names.h"

namespace word::wml::testing {

class Fragment {
 public:
  explicit Fragment(const std::string& inner, const std::string& root = "w:root") {
    const std::string xml = "<" + root +
                            " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
                            " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
                            " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
                            " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\">" +
                            inner + "</" + root + ">";
    EXPECT_TRUE(doc_.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata)) << xml;
    names_ = Names::Of(doc_);
  }
  Fragment(const Fragment&) = delete;
  Fragment& operator=(const Fragment&) = delete;

  pugi::xml_node Root() const { return doc_.document_element(); }
  // The root's first element child: the element under test.
  pugi::xml_node First() const { return doc_.document_element().first_child(); }
  const Names& names() const { return names_; }

 private:
  pugi::xml_document doc_;
  Names names_;
};

}  // namespace word::wml::testing
