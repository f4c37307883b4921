// The document window on a generated note of about 100 pages with a table of
// contents and a heading every 30 paragraphs: opening the window (conversion,
// page layout), one zoom step (the new scale and one screen drawn), and the contents update
// (two fills and two layouts). Each should stay under 100 ms. Then the shapes whose cost
// once grew faster than the document: many PAGE fields, a tall header over many pages, and
// rows lengthened after the text is laid out.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/template_generator.h"
#include "platform/word/package/package.h"
#include "platform/word/server/document.h"
#include "platform/word/view/document_window.h"
#include "platform/word/view/program_name.h"
#include "platform/word/view/server_viewed_document.h"
#include "platform/word/view/window_services.h"

namespace {

// The generated note with a TOC field first and every 30th paragraph an outline-level-1 heading.
std::string NoteWithContents(int pages) {
  word::package::Package package = word::package::Package::ReadBytes(bench::GenerateTemplate(pages));
  std::string main = package.Get("word/document.xml");
  size_t body = main.find("<w:body>") + 8;
  main.insert(
      body,
      R"(<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> TOC \o "1-3" \h \u </w:instrText></w:r>)"
      R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>Для обновления оглавления нажмите F9</w:t></w:r>)"
      R"(<w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)");
  int count = 0;
  for (size_t at = main.find("<w:p>", body + 1); at != std::string::npos; at = main.find("<w:p>", at + 5)) {
    if (++count % 30 == 0) main.replace(at, 5, R"(<w:p><w:pPr><w:outlineLvl w:val="0"/></w:pPr>)");
  }
  package.Set("word/document.xml", main);
  return package.WriteBytes();
}

struct Note {
  std::shared_ptr<word::server::Engine> engine = std::make_shared<word::server::Engine>();
  std::shared_ptr<word::server::Document> document;
  explicit Note(int pages) {
    document = word::server::Document::Create(engine, word::package::Package::ReadBytes(NoteWithContents(pages)),
                                              u"Документ1", {});
    engine->Add(document);
  }
  std::unique_ptr<word::view::DocumentWindow> Window() {
    return std::make_unique<word::view::DocumentWindow>(std::make_shared<word::view::ServerViewedDocument>(document),
                                                        word::view::QtWindowServices());
  }
};

// A document of `paragraphs` paragraphs holding `fields` PAGE fields between them, and, when
// `header_paragraphs` is above zero, a default header of that many paragraphs (with
// `header_fields` PAGE fields) over `breaks` + 1 pages.
std::string PagedDocument(int paragraphs, int fields, int header_paragraphs, int header_fields, int breaks) {
  const auto with_fields = [](int count, int in_fields) {
    std::string out;
    for (int p = 0; p < count; ++p) {
      out += "<w:p><w:r><w:t>Страница </w:t></w:r>";
      for (int f = 0; f < in_fields / count + (p < in_fields % count ? 1 : 0); ++f)
        out += R"(<w:fldSimple w:instr=" PAGE "><w:r><w:t>1</w:t></w:r></w:fldSimple>)";
      out += "</w:p>";
    }
    return out;
  };
  word::package::Package package = word::package::Package::ReadBytes(bench::GenerateTemplate(1));
  const std::string namespaces = R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
                                 R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";
  std::string body = with_fields(paragraphs, fields);
  for (int i = 0; i < breaks; ++i) body += R"(<w:p><w:r><w:br w:type="page"/></w:r></w:p>)";
  if (header_paragraphs > 0) {
    package.Set("word/header99.xml",
                "<w:hdr" + namespaces + ">" + with_fields(header_paragraphs, header_fields) + "</w:hdr>");
    std::string rels = package.Get("word/_rels/document.xml.rels");
    rels.insert(
        rels.find("</Relationships>"),
        R"(<Relationship Id="rBenchHeader" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" Target="header99.xml"/>)");
    package.Set("word/_rels/document.xml.rels", rels);
    body += R"(<w:sectPr><w:headerReference w:type="default" r:id="rBenchHeader"/></w:sectPr>)";
  }
  package.Set("word/document.xml", "<w:document" + namespaces + "><w:body>" + body + "</w:body></w:document>");
  return package.WriteBytes();
}

struct Opened {
  std::shared_ptr<word::server::Engine> engine = std::make_shared<word::server::Engine>();
  std::shared_ptr<word::server::Document> document;
  explicit Opened(const std::string& bytes) {
    document = word::server::Document::Create(engine, word::package::Package::ReadBytes(bytes), u"Документ1", {});
    engine->Add(document);
  }
  std::unique_ptr<word::view::DocumentWindow> Window() {
    return std::make_unique<word::view::DocumentWindow>(std::make_shared<word::view::ServerViewedDocument>(document),
                                                        word::view::QtWindowServices());
  }
};

// Each round opens a window over the document; closing it is not timed.
void OpenEachRound(benchmark::State& state, Opened& opened) {
  for (auto _ : state) {
    auto window = opened.Window();
    benchmark::DoNotOptimize(window.get());
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}

// Opening the window over a body of many PAGE fields (five to a paragraph): the fields are
// filled in one edit of the text, so the time grows with their number, not its square.
void ManyPageFields(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  Opened opened(PagedDocument(fields / 5, fields, 0, 0, 0));
  OpenEachRound(state, opened);
  state.SetComplexityN(fields);
}

// The PDF of 667 pages under a 3,000-paragraph header with range(0) PAGE fields in it: the
// header is laid out once (cut to the sheet), and with fields a copy gets each page's number.
void TallHeaderPdf(benchmark::State& state) {
  Opened opened(PagedDocument(1, 0, 3000, static_cast<int>(state.range(0)), 666));
  auto window = opened.Window();
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "dolmet-view-bench.pdf";
  for (auto _ : state) benchmark::DoNotOptimize(window->WritePdf(pdf));
  std::filesystem::remove(pdf);
  state.counters["pages"] = static_cast<double>(window->Layout().pages.size());
}

// Opening the window over range(0) tables of ten rows, each row at least a line tall with its
// cells aligned to their middle, between paragraphs of text; one table in ten has a row
// taller than its text, which must be lengthened once the text is laid out. Only those
// tables are laid out again, so the time stays near that of the text alone.
std::string TablesOfCentredRows(int tables) {
  word::package::Package package = word::package::Package::ReadBytes(bench::GenerateTemplate(1));
  const auto row = [](int twips) {
    std::string cells;
    for (int c = 0; c < 3; ++c)
      cells += R"(<w:tc><w:tcPr><w:tcW w:w="3000" w:type="dxa"/><w:vAlign w:val="center"/></w:tcPr>)"
               R"(<w:p><w:r><w:t>Ячейка строки таблицы</w:t></w:r></w:p></w:tc>)";
    return R"(<w:tr><w:trPr><w:trHeight w:val=")" + std::to_string(twips) + R"("/></w:trPr>)" + cells + "</w:tr>";
  };
  std::string body;
  for (int t = 0; t < tables; ++t) {
    for (int p = 0; p < 5; ++p)
      body +=
          "<w:p><w:r><w:t>Абзац текста между таблицами, длинный, чтобы переноситься на другую строку листа "
          "при обычной ширине страницы.</w:t></w:r></w:p>";
    body += R"(<w:tbl><w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/></w:tblGrid>)";
    for (int r = 0; r < 10; ++r) body += row(t % 10 == 0 && r == 5 ? 1440 : 240);
    body += "</w:tbl>";
  }
  package.Set("word/document.xml",
              R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)" + body +
                  "</w:body></w:document>");
  return package.WriteBytes();
}

void CentredRows(benchmark::State& state) {
  Opened opened(TablesOfCentredRows(static_cast<int>(state.range(0))));
  OpenEachRound(state, opened);
  state.counters["pages"] = static_cast<double>(opened.Window()->Layout().pages.size());
}

// range(0) headings, each starting a page of its own: opening the window builds a paragraph
// and lays out a page a heading. The text is built once, with no empty block before each
// heading (100,000 headings: 2.4 s before, 0.93 s after).
std::string HeadingPerPage(int headings) {
  word::package::Package package = word::package::Package::ReadBytes(bench::GenerateTemplate(1));
  std::string body;
  for (int i = 0; i < headings; ++i)
    body += R"(<w:p><w:pPr><w:pageBreakBefore/><w:outlineLvl w:val="0"/></w:pPr><w:r><w:t>Глава )" + std::to_string(i) +
            "</w:t></w:r></w:p>";
  package.Set("word/document.xml",
              R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)" + body +
                  "</w:body></w:document>");
  return package.WriteBytes();
}

void HeadingPages(benchmark::State& state) {
  Opened opened(HeadingPerPage(static_cast<int>(state.range(0))));
  OpenEachRound(state, opened);
  state.SetComplexityN(state.range(0));
}

void OpenWindow(benchmark::State& state) {
  Note note(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto window = note.Window();
    benchmark::DoNotOptimize(window.get());
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
  state.counters["pages"] = static_cast<double>(note.Window()->Layout().pages.size());
}

void ZoomStep(benchmark::State& state) {
  Note note(static_cast<int>(state.range(0)));
  auto window = note.Window();
  window->resize(900, 1000);
  // The zoom step as the student sees it: the new scale and one screen of sheets drawn.
  QImage screen(900, 1000, QImage::Format_RGB32);
  bool in = true;
  for (auto _ : state) {
    window->SetZoom(in ? 1.2 : 1.0);
    in = !in;
    window->Page()->render(&screen, QPoint(), QRegion(0, 0, 900, 1000));
  }
}

void ContentsUpdate(benchmark::State& state) {
  Note note(static_cast<int>(state.range(0)));
  auto window = note.Window();
  for (auto _ : state) window->UpdateTablesOfContents();
  state.counters["pages"] = static_cast<double>(window->Layout().pages.size());
}

BENCHMARK(OpenWindow)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(ZoomStep)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(ContentsUpdate)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(ManyPageFields)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(HeadingPages)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(CentredRows)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(TallHeaderPdf)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  word::view::SetProgramName(u"Dolmet");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
