// The engine's two hot paths, on the shipped template and on generated templates of about
// 10, 100 and 2,000 pages:
//   start-up: open the template, copy the whole story, add a document, paste;
//   whole run: the 25 replacements the wizard makes, then SaveAs2 to memory.
// Peak heap per case comes from the memory manager below (max_bytes_used).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>

#include "bench/template_generator.h"
#include "bench/whole_run.h"

namespace {

// Heap accounting for benchmark's memory manager: every allocation in the process counts.
std::atomic<int64_t> g_current{0};
std::atomic<int64_t> g_peak{0};
std::atomic<int64_t> g_allocations{0};

struct PeakMemory : benchmark::MemoryManager {
  int64_t start = 0;
  void Start() override {
    start = g_current.load();
    g_peak = start;
    g_allocations = 0;
  }
  // This version of the library still calls the pointer form.
  void Stop(Result* result) override {
    result->num_allocs = g_allocations.load();
    result->max_bytes_used = g_peak.load() - start;
  }
};

std::filesystem::path TemplateFile(int pages) {
  static std::map<int, std::filesystem::path> files;
  auto& path = files[pages];
  if (path.empty()) {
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
}

BENCHMARK(StartUpPath)->Arg(0)->Arg(10)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeRun)->Arg(0)->Arg(10)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

// These replace the global allocator; GCC takes the free() of our own malloc'd block for a
// mismatch once it sees both sides inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  // The size is kept in front of the block so delete can account for it.
  auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
  if (!block) throw std::bad_alloc();
  *block = size;
  const int64_t now = g_current += static_cast<int64_t>(size);
  int64_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
  ++g_allocations;
  return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}
void operator delete(void* p) noexcept {
  if (!p) return;
  auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - sizeof(std::max_align_t));
  g_current -= static_cast<int64_t>(*block);
  std::free(block);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

int main(int argc, char** argv) {
  bench::RegisterEngine();
  static PeakMemory memory;
  benchmark::RegisterMemoryManager(&memory);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
