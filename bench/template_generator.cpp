#include "bench/template_generator.h"

#include <stdexcept>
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

// Runs of about four words, each with its own properties and revision id, as Word leaves
// text typed and corrected over several sessions.
std::string SmallRuns(const std::string& text) {
  std::string runs;
  size_t from = 0;
  for (int k = 0; from < text.size(); ++k) {
    size_t to = from;
    for (int words = 0; words < 4 && to != std::string::npos; ++words) to = text.find(' ', to + 1);
    to = to == std::string::npos ? text.size() : to + 1;
    runs += "<w:r w:rsidRPr=\"00" + std::to_string(410000 + k % 7) +
            "\"><w:rPr><w:lang w:val=\"ru-RU\"/></w:rPr>"
            "<w:t xml:space=\"preserve\">" +
            text.substr(from, to - from) + "</w:t></w:r>";
    from = to;
  }
  return runs;
}

std::string BodyParagraph(int index, TemplateShape shape) {
  std::string text;
  for (int k = 0; k < 5; ++k) text += kSentences[(index + k) % 5];
  return "<w:p><w:pPr><w:ind w:firstLine=\"709\"/><w:jc w:val=\"both\"/></w:pPr>" +
         (shape == TemplateShape::kManySmallRuns ? SmallRuns(text) : Run(text)) + "</w:p>";
}

constexpr const char* kPageSetup =
    "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1134\" w:right=\"850\" w:bottom=\"1134\" "
    "w:left=\"1701\" w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/>";

// The last paragraph of a section: its mark carries the section's properties.
std::string SectionBreak(int index) {
  return "<w:p><w:pPr><w:sectPr><w:type w:val=\"nextPage\"/>" + std::string(kPageSetup) + "<w:pgNumType w:start=\"" +
         std::to_string(index + 1) + "\"/></w:sectPr></w:pPr>" + Run("Конец раздела " + std::to_string(index)) +
         "</w:p>";
}

// A header or footer part of about 50 KB: a framed title block of bordered cells.
std::string HeaderOrFooter(const char* root) {
  std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:") + root +
                    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                    "<w:tbl><w:tblPr><w:tblBorders><w:top w:val=\"single\" w:sz=\"12\"/><w:left w:val=\"single\" "
                    "w:sz=\"12\"/><w:bottom w:val=\"single\" w:sz=\"12\"/><w:right w:val=\"single\" w:sz=\"12\"/>"
                    "<w:insideH w:val=\"single\" w:sz=\"4\"/><w:insideV w:val=\"single\" w:sz=\"4\"/></w:tblBorders>"
                    "</w:tblPr><w:tblGrid>";
  for (int c = 0; c < 8; ++c) xml += "<w:gridCol w:w=\"1170\"/>";
  xml += "</w:tblGrid>";
  for (int r = 0; r < 40; ++r) {
    xml += "<w:tr><w:trPr><w:trHeight w:val=\"284\" w:hRule=\"exact\"/></w:trPr>";
    for (int c = 0; c < 8; ++c) {
      xml +=
          "<w:tc><w:tcPr><w:tcW w:w=\"1170\" w:type=\"dxa\"/></w:tcPr><w:p><w:pPr><w:jc w:val=\"center\"/>"
          "</w:pPr>" +
          Run("Изм. " + std::to_string(r) + "." + std::to_string(c)) + "</w:p></w:tc>";
    }
    xml += "</w:tr>";
  }
  return xml + "</w:tbl><w:p/></w:" + root + ">";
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

std::string GenerateTemplate(int pages, bool tagged, TemplateShape shape) {
  const std::vector<std::string> words = PlaceholderWords(tagged);
  const int paragraphs = std::max(pages * kParagraphsPerPage, static_cast<int>(words.size()) * 2);
  const int spacing = paragraphs / static_cast<int>(words.size());

  std::string body;
  body.reserve(static_cast<size_t>(paragraphs) * 900);
  const bool marks = shape == TemplateShape::kMarksAcrossEnd;
  if (marks) body += "<w:bookmarkStart w:id=\"0\" w:name=\"_GoBack\"/>";
  // The content control holds the last ten paragraphs.
  const int control_from = std::max(0, paragraphs - 10);
  size_t next_word = 0;
  for (int i = 0; i < paragraphs; ++i) {
    if (marks && i == control_from) {
      body +=
          "<w:sdt><w:sdtPr><w:alias w:val=\"Заключение\"/><w:tag w:val=\"end\"/><w:id w:val=\"7\"/>"
          "</w:sdtPr><w:sdtContent>";
    }
    if (i % spacing == 0 && next_word < words.size()) {
      body += PlaceholderParagraph(words[next_word], static_cast<int>(next_word));
      ++next_word;
    } else if (shape == TemplateShape::kSections && i % kTableEvery == kTableEvery / 2) {
      body += SectionBreak(i / kTableEvery);
    } else {
      body += BodyParagraph(i, shape);
    }
    // Word keeps a paragraph mark after a table; only a generator ends a body with one.
    if (i % kTableEvery == kTableEvery - 1 && i + 1 < paragraphs) body += Table(i);
  }
  for (; next_word < words.size(); ++next_word)
    body += PlaceholderParagraph(words[next_word], static_cast<int>(next_word));
  if (marks) body += "</w:sdtContent></w:sdt><w:bookmarkEnd w:id=\"0\"/>";
  if (shape == TemplateShape::kEndsInTable) body += Table(paragraphs);
  const bool headers = shape == TemplateShape::kHeadersFooters;
  // The styles' relationship comes first, so these two are rId2 and rId3.
  const std::string references = headers ? "<w:headerReference w:type=\"default\" r:id=\"rId2\"/>"
                                           "<w:footerReference w:type=\"default\" r:id=\"rId3\"/>"
                                         : "";

  const std::string document =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>" +
      body + "<w:sectPr>" + references + kPageSetup + "</w:sectPr></w:body></w:document>";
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
  if (headers) {
    const std::string type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    package.Set("word/header1.xml", HeaderOrFooter("hdr"));
    package.Set("word/footer1.xml", HeaderOrFooter("ftr"));
    package.SetContentTypeOverride("/word/header1.xml",
                                   "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml");
    package.SetContentTypeOverride("/word/footer1.xml",
                                   "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml");
    if (package.AddRelationship("word/document.xml", type + "header", "header1.xml") != "rId2" ||
        package.AddRelationship("word/document.xml", type + "footer", "footer1.xml") != "rId3") {
      throw std::logic_error("the header's and footer's relationships are not the ones the body names");
    }
  }
  return package.WriteBytes();
}

}  // namespace bench
