// The window's list labels over the one numbering reader: bullets drawn as the usual marks.
#include "platform/word/view/internal/numbering.h"

#include <gtest/gtest.h>

namespace word::view {
namespace {

TEST(NumberingTest, BulletsAndStartOverrides) {
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(R"xml(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
    <w:abstractNum w:abstractNumId="1">
      <w:lvl w:ilvl="0"><w:numFmt w:val="bullet"/><w:lvlText w:val="&#xF0B7;"/></w:lvl>
    </w:abstractNum>
    <w:abstractNum w:abstractNumId="2">
      <w:lvl w:ilvl="0"><w:start w:val="3"/><w:numFmt w:val="russianLower"/><w:lvlText w:val="%1)"/></w:lvl>
    </w:abstractNum>
    <w:num w:numId="1"><w:abstractNumId w:val="1"/></w:num>
    <w:num w:numId="2"><w:abstractNumId w:val="2"/></w:num>
    <w:num w:numId="5"><w:abstractNumId w:val="2"/><w:lvlOverride w:ilvl="0"><w:startOverride w:val="1"/></w:lvlOverride></w:num>
  </w:numbering>)xml"));
  Numbering numbering(xml.document_element(), wml::Names::Of(xml.document_element()));
  EXPECT_EQ(numbering.Next(1, 0)->text, u"•");
  EXPECT_EQ(numbering.Next(2, 0)->text, u"в)");
  EXPECT_EQ(numbering.Next(2, 0)->text, u"г)");
  EXPECT_EQ(numbering.Next(5, 0)->text, u"а)");  // restarted by its override
  EXPECT_FALSE(numbering.Next(0, 0));            // numId 0 removes numbering
  EXPECT_FALSE(numbering.Next(42, 0));
}

}  // namespace
}  // namespace word::view
