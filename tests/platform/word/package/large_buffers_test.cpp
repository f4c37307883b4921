// Trees of long parts live in regions of their own: they read, change and write back as any
// tree does, whichever of them is freed first.
#include "platform/word/package/large_buffers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/word/package/xml.h"

namespace word::package {
namespace {

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// A main part of about `size` bytes, as SerializeXml writes it.
std::string LongPart(size_t size, const std::string& word) {
  std::string xml = kDeclaration + "<w:document xmlns:w=\"urn:w\"><w:body>";
  for (int i = 0; xml.size() < size; ++i) {
    xml += "<w:p w:id=\"" + std::to_string(i) + "\"><w:r><w:t xml:space=\"preserve\">" + word + " " +
           std::to_string(i) + "</w:t></w:r></w:p>";
  }
  return xml + "</w:body></w:document>";
}

TEST(LargeTrees, LongPartsReadChangeAndWriteBackWhicheverIsFreedFirst) {
  const std::string first = LongPart(kLargeBuffer + 1000, "первый");
  const std::string second = LongPart(2 * kLargeBuffer, "второй");
  auto a = std::make_unique<pugi::xml_document>(ParseXml(first, "a"));
  auto b = std::make_unique<pugi::xml_document>(ParseXml(second, "b"));
  EXPECT_EQ(SerializeXml(*a), first);
  EXPECT_EQ(SerializeXml(*b), second);

  // Nodes added after the parse come from the ordinary heap, beside the tree's region.
  pugi::xml_node body = a->document_element().first_child();
  std::vector<pugi::xml_node> added;
  for (int i = 0; i < 20000; ++i) added.push_back(body.append_child("w:p"));
  for (const pugi::xml_node& n : added) body.remove_child(n);
  body.remove_child(body.first_child());
  a.reset();  // the first region goes while the second tree lives on

  EXPECT_EQ(SerializeXml(*b), second);
  const std::string third = LongPart(kLargeBuffer + 5000, "третий");
  pugi::xml_document c = ParseXml(third, "c");
  b.reset();
  EXPECT_EQ(SerializeXml(c), third);
  // A tree moved to another document stays where it was.
  pugi::xml_document moved(std::move(c));
  EXPECT_EQ(SerializeXml(moved), third);
}

}  // namespace
}  // namespace word::package
