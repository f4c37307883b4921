// The engine's two hot paths, on the shipped template and on generated templates of about
// 10, 100 and 2,000 pages:
//   start-up: open the template, copy the whole story, add a document, paste;
//   whole run: the 25 replacements the wizard makes, then SaveAs2 to memory.
// Peak memory per case is reported as the peak_rss_MiB counter, beside baseline_rss_MiB, the
// process's own high-water mark before any case ran. Templates come from the folder named by
// DOLMET_BENCH_TEMPLATES (note-<pages>p.docx, as generate_templates writes them), so that
// bench/peak-memory measures no generator; without it they are generated here.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/template_generator.h"
#include "bench/whole_run.h"
#include "document/late_binding.h"
#include "platform/word/package/package.h"
#include "platform/word/package/xml_text.h"
#include "platform/word/server/document.h"
#include "platform/word/story/find.h"
#include "platform/word/story/story.h"

namespace {

// Peak memory: the process's high-water mark of resident memory. It counts every allocator
// (pugixml and libzip allocate with malloc), but it only grows, so a case's own peak is read
// with the case run alone: bench/peak-memory does that for each case.
double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double baseline_rss_mib = 0;

void ReportPeak(benchmark::State& state) {
  state.counters["peak_rss_MiB"] = PeakResidentMiB();
  state.counters["baseline_rss_MiB"] = baseline_rss_mib;
}

std::filesystem::path TemplateFile(int pages) {
  static std::map<int, std::filesystem::path> files;
  auto& path = files[pages];
  if (path.empty()) {
    if (const char* folder = std::getenv("DOLMET_BENCH_TEMPLATES")) {
      return path = std::filesystem::path(folder) / ("note-" + std::to_string(pages) + "p.docx");
    }
    path = std::filesystem::temp_directory_path() / ("dolmet-bench-" + std::to_string(pages) + "p.docx");
    std::ofstream(path, std::ios::binary) << bench::GenerateTemplate(pages);
  }
  return path;
}

// 0 pages stands for the shipped template.
std::filesystem::path Source(int64_t pages) {
  if (pages == 0) return DOLMET_SHIPPED_TEMPLATE;
  return TemplateFile(static_cast<int>(pages));
}

void StartUpPath(benchmark::State& state) {
  const auto path = Source(state.range(0));
  for (auto _ : state) {
    auto word = bench::StartWorkingDocument(path);
    benchmark::DoNotOptimize(word);
    state.PauseTiming();
    bench::Quit(word);
    state.ResumeTiming();
  }
  ReportPeak(state);
}

void WholeRun(benchmark::State& state) {
  const auto path = Source(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto word = bench::StartWorkingDocument(path);
    state.ResumeTiming();
    bench::ReplaceAllPlaceholders(word);
    benchmark::DoNotOptimize(bench::SaveToMemory(word));
    state.PauseTiming();
    bench::Quit(word);
    state.ResumeTiming();
  }
  ReportPeak(state);
}

// The peer comparison's work split into its phases, to see where a run's time goes.
void OpenPhase(benchmark::State& state) {
  const auto path = Source(state.range(0));
  for (auto _ : state) {
    auto word = bench::OpenDocument(path);
    state.PauseTiming();
    bench::Quit(word);
    state.ResumeTiming();
  }
  ReportPeak(state);
}

void ReplacePhase(benchmark::State& state) {
  const auto path = Source(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto word = bench::OpenDocument(path);
    state.ResumeTiming();
    bench::ReplaceAllPlaceholders(word);
    state.PauseTiming();
    bench::Quit(word);
    state.ResumeTiming();
  }
  ReportPeak(state);
}

// The document.xml the 25 replacements leave, searching as `skipping` says.
std::string ReplacedXml(const std::filesystem::path& path, word::story::BlockSkipping skipping) {
  word::story::SetBlockSkipping(skipping);
  auto word = bench::OpenDocument(path);
  bench::ReplaceAllPlaceholders(word);
  auto document = std::dynamic_pointer_cast<word::server::Document>(modMain::Member(word, u"ActiveDocument"));
  std::string xml = document->story().ToXml();
  bench::Quit(word);
  word::story::SetBlockSkipping(word::story::BlockSkipping::kSkip);
  return xml;
}

// Whole-word searches skipping the blocks their placeholder cannot be in (second argument 1)
// or sweeping every place (0), after checking that both leave the same document.
bool SkippingAsAsked(benchmark::State& state, const std::filesystem::path& path) {
  using word::story::BlockSkipping;
  if (ReplacedXml(path, BlockSkipping::kSkip) != ReplacedXml(path, BlockSkipping::kSweep)) {
    state.SkipWithError("skipping blocks and sweeping leave different documents");
    return false;
  }
  word::story::SetBlockSkipping(state.range(1) == 1 ? BlockSkipping::kSkip : BlockSkipping::kSweep);
  return true;
}

// The 25 replacements alone, searches and edits: the character stream is read before the
// clock starts (ReplacePhase counts it).
void Replacements(benchmark::State& state) {
  const auto path = Source(state.range(0));
  if (!SkippingAsAsked(state, path)) return;
  for (auto _ : state) {
    state.PauseTiming();
    auto word = bench::OpenDocument(path);
    std::dynamic_pointer_cast<word::server::Document>(modMain::Member(word, u"ActiveDocument"))->story().End();
    state.ResumeTiming();
    bench::ReplaceAllPlaceholders(word);
    state.PauseTiming();
    bench::Quit(word);
    state.ResumeTiming();
  }
  word::story::SetBlockSkipping(word::story::BlockSkipping::kSkip);
  ReportPeak(state);
}

// WholeRun with searches skipping blocks or sweeping every place.
void WholeRunBothWays(benchmark::State& state) {
  const auto path = Source(state.range(0));
  if (!SkippingAsAsked(state, path)) return;
  for (auto _ : state) {
    state.PauseTiming();
    auto word = bench::StartWorkingDocument(path);
    state.ResumeTiming();
    bench::ReplaceAllPlaceholders(word);
    benchmark::DoNotOptimize(bench::SaveToMemory(word));
    state.PauseTiming();
    bench::Quit(word);
    state.ResumeTiming();
  }
  word::story::SetBlockSkipping(word::story::BlockSkipping::kSkip);
  ReportPeak(state);
}

void SavePhase(benchmark::State& state) {
  const auto path = Source(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto word = bench::OpenDocument(path);
    bench::ReplaceAllPlaceholders(word);
    state.ResumeTiming();
    benchmark::DoNotOptimize(bench::SaveToMemory(word));
    state.PauseTiming();
    bench::Quit(word);
    state.ResumeTiming();
  }
  ReportPeak(state);
}

// python-docx's work with the engine's libraries: the floor under the whole run.
void PackageRoundTrip(benchmark::State& state) {
  const auto path = Source(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench::PackageRoundTrip(path));
  }
  ReportPeak(state);
}

// The check of UTF-8 and XML characters every part meets before it is parsed, over the main
// part, with each step: argument 1 the plain loop, 2 the 16-byte step.
void TextCheck(benchmark::State& state) {
  using word::package::Package;
  const Package package = Package::ReadFile(Source(state.range(0)), {}, Package::MainPartCheck::kLeftToCaller);
  const std::string xml = package.Get(package.MainDocumentPartName());
  const auto step = static_cast<word::package::detail::TextCheckStep>(state.range(1) - 1);
  for (auto _ : state) benchmark::DoNotOptimize(word::package::detail::Utf8TextProblem(xml, step));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}

BENCHMARK(StartUpPath)->Arg(0)->Arg(10)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeRun)->Arg(0)->Arg(10)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenPhase)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReplacePhase)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(Replacements)->ArgsProduct({{10, 100, 2000, 8000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(WholeRunBothWays)->ArgsProduct({{10, 100, 2000, 8000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(SavePhase)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(TextCheck)->Args({100, 1})->Args({100, 2})->Args({2000, 1})->Args({2000, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(PackageRoundTrip)->Arg(10)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::RegisterEngine();
  baseline_rss_mib = PeakResidentMiB();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
