// The element walks: every element below the root once, in document order, however deep.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/word/wml/walk.h"

namespace word::wml {
namespace {

// What the walk must give: document order by plain recursion (fine for small trees).
std::vector<std::string> ElementsBelow(pugi::xml_node node) {
  std::vector<std::string> names;
  const std::function<void(pugi::xml_node)> visit = [&](pugi::xml_node n) {
    for (pugi::xml_node c : n.children()) {
      if (c.type() == pugi::node_element) names.emplace_back(c.name());
      visit(c);
    }
  };
  visit(node);
  return names;
}

TEST(Walk, EveryElementBelowTheRootOnceInDocumentOrder) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<a><b>text<c/><!-- note --><d><e/>more</d></b><f/><?pi x?><g><h><i/></h></g></a>",
      pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_ws_pcdata));
  for (const pugi::xml_node root : {pugi::xml_node(doc), doc.first_child(), doc.first_child().first_child(),
                                    doc.first_child().child("f")}) {
    SCOPED_TRACE(root.name());
    std::vector<std::string> walked;
    ForEachElement(root, [&](const pugi::xml_node& n) { walked.emplace_back(n.name()); });
    EXPECT_EQ(walked, ElementsBelow(root));
    std::vector<std::string> with_root;
    ForEachElementOf(root, [&](pugi::xml_node n) { with_root.emplace_back(n.name()); });
    if (root.type() == pugi::node_element) walked.insert(walked.begin(), root.name());
    EXPECT_EQ(with_root, walked);
  }
}

// Renaming on the way (what a paste does to copied markup) does not lose the walk's place.
TEST(Walk, RenamesAlongTheWayAndDepthsNoStackHolds) {
  pugi::xml_document doc;
  pugi::xml_node n = doc.append_child("x");
  constexpr int kDepth = 200000;
  for (int i = 0; i < kDepth; ++i) n = n.append_child("x");
  int count = 0;
  ForEachElement(doc.first_child(), [&](pugi::xml_node e) {
    e.set_name("y");
    ++count;
  });
  EXPECT_EQ(count, kDepth);
  EXPECT_STREQ(n.name(), "y");
  EXPECT_STREQ(doc.first_child().name(), "x");
}

}  // namespace
}  // namespace word::wml
