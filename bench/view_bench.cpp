// The document window on a generated note of about 100 pages with a table of
// contents and a heading every 30 paragraphs: opening the window (conversion,
// page layout), one zoom step (the new scale and one screen drawn), and the contents update
// (two fills and two layouts). Each should stay under 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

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
