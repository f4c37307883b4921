// The styles part's one reader: defaults, each style's type and links, the basedOn chain
// (loops, other types, length), and the outline level and list a style gives.
#include "platform/word/wml/styles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace word::wml {
namespace {

std::string Style(const std::string& type, const std::string& id, const std::string& inside = {},
                  const std::string& attributes = {}) {
  return "<w:style w:type=\"" + type + "\" w:styleId=\"" + id + "\"" + attributes + ">" + inside + "</w:style>";
}

std::string Paragraph(const std::string& id, const std::string& name, const std::string& based_on = {},
                      const std::string& properties = {}) {
  return Style("paragraph", id,
               (name.empty() ? "" : "<w:name w:val=\"" + name + "\"/>") +
                   (based_on.empty() ? "" : "<w:basedOn w:val=\"" + based_on + "\"/>") +
                   (properties.empty() ? "" : "<w:pPr>" + properties + "</w:pPr>"));
}

class StylesFixture : public ::testing::Test {
 protected:
  void Load(const std::string& styles) {
    const std::string xml =
        "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">" + styles + "</w:styles>";
    ASSERT_TRUE(doc_.load_string(xml.c_str()));
    part_ = StylesPart(doc_.document_element(), Names::Of(doc_.document_element()));
  }
  std::vector<std::string> ChainIds(const std::string& id) const {
    std::vector<std::string> ids;
    for (const StyleDefinition* style : part_.Chain(id)) ids.push_back(style->id);
    return ids;
  }

  pugi::xml_document doc_;
  StylesPart part_;
};

TEST_F(StylesFixture, ReadsDefaultsTypesLinksAndTheFirstDefinitionOfAnId) {
  Load(
      "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"24\"/></w:rPr></w:rPrDefault>"
      "<w:pPrDefault><w:pPr><w:spacing w:after=\"160\"/></w:pPr></w:pPrDefault></w:docDefaults>" +
      Style("paragraph", "Normal", "<w:name w:val=\"Normal\"/>", " w:default=\"1\"") +
      Style("paragraph", "Second", "", " w:default=\"1\"") +
      Style("paragraph", "Heading1", "<w:name w:val=\"heading 1\"/><w:link w:val=\"Heading1Char\"/>") +
      Style("character", "Heading1Char", "<w:link w:val=\"Heading1\"/><w:rPr><w:b/></w:rPr>") +
      Style("table", "Grid", "<w:tblPr><w:tblBorders/></w:tblPr>", " w:default=\"true\"") +
      Style("numbering", "Outline", "<w:pPr><w:numPr><w:numId w:val=\"4\"/></w:numPr></w:pPr>") +
      Style("character", "Normal", "<w:name w:val=\"again\"/>") + "<w:style w:styleId=\"Untyped\"/>");
  EXPECT_STREQ(part_.DefaultRunProperties().first_child().name(), "w:sz");
  EXPECT_STREQ(part_.DefaultParagraphProperties().first_child().name(), "w:spacing");
  EXPECT_EQ(part_.DefaultStyle(StyleType::kParagraph), "Normal");
  EXPECT_EQ(part_.DefaultStyle(StyleType::kTable), "Grid");
  EXPECT_EQ(part_.DefaultStyle(StyleType::kCharacter), "");
  EXPECT_EQ(part_.Find("Normal")->name, "Normal");
  EXPECT_EQ(part_.Find("Heading1")->link, "Heading1Char");
  EXPECT_TRUE(part_.Find("Heading1Char", StyleType::kCharacter));
  EXPECT_FALSE(part_.Find("Heading1Char", StyleType::kParagraph));
  EXPECT_STREQ(part_.Find("Heading1Char")->run_properties.first_child().name(), "w:b");
  EXPECT_TRUE(part_.Find("Grid")->table_properties);
  EXPECT_EQ(part_.Find("Outline")->type, StyleType::kNumbering);
  EXPECT_EQ(part_.Find("Outline")->list.num_id, 4);
  EXPECT_EQ(part_.Find("Untyped")->type, StyleType::kParagraph);
  EXPECT_FALSE(part_.Find("Missing"));
}

TEST_F(StylesFixture, TheChainStopsAtLoopsUnknownStylesOtherTypesAndItsLength) {
  std::string long_chain;
  for (int i = 0; i < 100; ++i) long_chain += Paragraph("L" + std::to_string(i), "", "L" + std::to_string(i + 1));
  Load(Paragraph("A", "", "B") + Paragraph("B", "", "C") + Paragraph("C", "", "A") + Paragraph("D", "", "Gone") +
       Paragraph("E", "", "Char") + Style("character", "Char") + Paragraph("Self", "", "Self") + long_chain);
  EXPECT_EQ(ChainIds("A"), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(ChainIds("D"), (std::vector<std::string>{"D"}));
  EXPECT_EQ(ChainIds("E"), (std::vector<std::string>{"E"}));
  EXPECT_EQ(ChainIds("Self"), (std::vector<std::string>{"Self"}));
  EXPECT_EQ(ChainIds("L0").size(), static_cast<size_t>(kLongestStyleChain));
  EXPECT_TRUE(ChainIds("Gone").empty());
}

TEST_F(StylesFixture, OutlineLevelAndListComeFromTheStyleOrItsBase) {
  Load(Paragraph("Normal", "Normal") + Paragraph("Heading2", "Heading 2", "Normal", "<w:outlineLvl w:val=\"0\"/>") +
       Paragraph("heading3", "") + Paragraph("Chapter", "Глава", "Normal", "<w:outlineLvl w:val=\"1\"/>") +
       Paragraph("Sub", "Подглава", "Chapter", "<w:numPr><w:ilvl w:val=\"1\"/></w:numPr>") +
       Paragraph("Numbered", "Нумерованный", "Sub", "<w:numPr><w:numId w:val=\"7\"/></w:numPr>") +
       Paragraph("Body", "Текст", "Normal", "<w:outlineLvl w:val=\"9\"/>") + Paragraph("Heading10", "heading 10"));
  struct Case {
    const char* id;
    int level;
  } cases[] = {
      {"Normal", 0},    {"Heading2", 2},  // a built-in heading is its level whatever it says
      {"heading3", 3},                    // known by its id alone
      {"Chapter", 2},   {"Sub", 2},      {"Numbered", 2}, {"Body", 0},  // level 9 is body text
      {"Heading10", 0}, {"Missing", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(part_.OutlineLevel(c.id), c.level) << c.id;
  EXPECT_EQ(part_.Numbering("Sub").level, 1);
  EXPECT_FALSE(part_.Numbering("Sub").num_id);
  // The list from the style itself, the level from the one it is based on.
  EXPECT_EQ(part_.Numbering("Numbered").num_id, 7);
  EXPECT_EQ(part_.Numbering("Numbered").level, 1);
  EXPECT_FALSE(part_.Numbering("Chapter").num_id);
}

TEST_F(StylesFixture, AStyleAddedLaterIsFoundAndAnExistingIdIsKept) {
  Load(Paragraph("Normal", "Normal"));
  pugi::xml_node added = doc_.document_element().append_child("w:style");
  added.append_attribute("w:styleId") = "TOC1";
  added.append_child("w:name").append_attribute("w:val") = "toc 1";
  part_.Add(added, Names::Of(doc_.document_element()));
  ASSERT_TRUE(part_.Find("TOC1"));
  EXPECT_EQ(part_.Find("TOC1")->name, "toc 1");
  pugi::xml_node duplicate = doc_.document_element().append_child("w:style");
  duplicate.append_attribute("w:styleId") = "Normal";
  part_.Add(duplicate, Names::Of(doc_.document_element()));
  EXPECT_EQ(part_.Find("Normal")->name, "Normal");
}

}  // namespace
}  // namespace word::wml
