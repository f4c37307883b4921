#include "bench/template_generator.h"

#include <vector>

#include "bench/replacements.h"
#include "platform/runtime/utf16.h"
#include "platform/word/package/package.h"
#include "platform/word/package/part_types.h"
#include "tests/support/fold_capitals.h"

namespace bench {
namespace {

// About five 14 pt paragraphs of this length fill a page at 1.5 line spacing.
constexpr int kParagraphsPerPage = 5;
constexpr int kTableEvery = 200;

const char* const kSentences[] = {
    "Предметом рассмотрения являются методы обработки данных на предприятии. ",
    "В работе приводится обзор существующих подходов и их сравнительный анализ. ",
    "Полученные результаты позволяют повысить эффективность производственных процессов. ",
    "Особое внимание уделено вопросам надёжности и безопасности разработанной системы. ",
    "Экспериментальная проверка подтвердила работоспособность предложенного решения. ",
};

// Placeholders are stored in lower case, as in the shipped template.
std::string Lower(std::u16string_view text) { return rt::ToUtf8(dolmet::testing::FoldCapitals(text)); }

// A tagged template holds each placeholder as a template tag, {placeholder}, cut into the
// same runs.
std::vector<std::string> PlaceholderWords(bool tagged) {
  std::vector<std::string> words;
  for (const Replacement& r : WizardReplacements())
    words.push_back(tagged ? "{" + Lower(r.placeholder) + "}" : Lower(r.placeholder));
  return words;
}

std::string Run(const std::string& text) { return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>"; }

std::string BodyParagraph(int index) {
  std::string text;
  for (int k = 0; k < 5; ++k) text += kSentences[(index + k) % 5];
  return "<w:p><w:pPr><w:ind w:firstLine=\"709\"/><w:jc w:val=\"both\"/></w:pPr>" + Run(text) + "</w:p>";
}

// Every third placeholder is split: in two runs of different formatting, or three runs
// with a proofing mark between, the way real templates come. Cuts fall between letters.
std::string PlaceholderParagraph(const std::string& word, int index) {
  const std::u16string letters = rt::FromUtf8(word);
  const auto part = [&](size_t from, size_t to) { return rt::ToUtf8(letters.substr(from, to - from)); };
  const size_t half = letters.size() / 2;
  std::string runs;
  if (index % 3 == 1 && half > 0) {
    runs = "<w:r><w:rPr><w:b/></w:rPr><w:t>" + part(0, half) + "</w:t></w:r><w:r><w:rPr><w:b/><w:i/></w:rPr><w:t>" +
           part(half, letters.size()) + "</w:t></w:r>";
  } else if (index % 3 == 2 && half > 1) {
    const size_t third = half / 2;
    runs = Run(part(0, third)) + "<w:proofErr w:type=\"spellStart\"/>" + Run(part(third, half)) +
           "<w:proofErr w:type=\"spellEnd\"/>" + Run(part(half, letters.size()));
  } else {
    runs = Run(word);
  }
  return "<w:p>" + Run("Здесь стоит ") + runs + Run(" и далее текст.") + "</w:p>";
}

std::string Table(int index) {
  std::string xml = "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid>";
  for (int c = 0; c < 4; ++c) xml += "<w:gridCol w:w=\"2300\"/>";
  xml += "</w:tblGrid>";
  for (int r = 0; r < 10; ++r) {
    xml += "<w:tr>";
    for (int c = 0; c < 4; ++c) {
      xml += "<w:tc><w:tcPr><w:tcW w:w=\"2300\" w:type=\"dxa\"/></w:tcPr><w:p>" +
             Run("Ячейка " + std::to_string(index) + "." + std::to_string(r) + "." + std::to_string(c)) +
             "</w:p></w:tc>";
    }
    xml += "</w:tr>";
  }
  return xml + "</w:tbl>";
}

}  // namespace

std::string GenerateTemplate(int pages, bool tagged) {
  const std::vector<std::string> words = PlaceholderWords(tagged);
  const int paragraphs = std::max(pages * kParagraphsPerPage, static_cast<int>(words.size()) * 2);
  const int spacing = paragraphs / static_cast<int>(words.size());

  std::string body;
  body.reserve(static_cast<size_t>(paragraphs) * 900);
  size_t next_word = 0;
  for (int i = 0; i < paragraphs; ++i) {
    if (i % spacing == 0 && next_word < words.size()) {
      body += PlaceholderParagraph(words[next_word], static_cast<int>(next_word));
      ++next_word;
    } else {
      body += BodyParagraph(i);
    }
    // A body never ends in a table: Word keeps a paragraph mark after the last one.
    if (i % kTableEvery == kTableEvery - 1 && i + 1 < paragraphs) body += Table(i);
  }
  for (; next_word < words.size(); ++next_word)
    body += PlaceholderParagraph(words[next_word], static_cast<int>(next_word));

  const std::string document =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>" +
      body +
      "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1134\" w:right=\"850\" w:bottom=\"1134\" "
      "w:left=\"1701\" w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
  const std::string styles =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
      "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:docDefaults><w:rPrDefault>"
      "<w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" w:cs=\"Times New Roman\"/><w:sz w:val=\"28\"/>"
      "<w:lang w:val=\"ru-RU\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:line=\"360\" w:lineRule=\"auto\"/>"
      "</w:pPr></w:pPrDefault></w:docDefaults><w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
      "<w:name w:val=\"Normal\"/></w:style></w:styles>";

  word::package::Package package;
  package.SetContentTypeDefault("xml", word::package::kXmlContentType);
  package.Set("word/document.xml", document);
  package.SetContentTypeOverride("word/document.xml", word::package::kDocumentMainContentType);
  package.Set("word/styles.xml", styles);
  package.SetContentTypeOverride("word/styles.xml", word::package::kStylesContentType);
  package.AddRelationship("", word::package::RelationshipType(word::package::kOfficeDocumentKind, false),
                          "word/document.xml");
  package.AddRelationship("word/document.xml", word::package::RelationshipType(word::package::kStylesKind, false),
                          "styles.xml");
  return package.WriteBytes();
}

}  // namespace bench
