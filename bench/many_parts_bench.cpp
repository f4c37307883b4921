// Start-up on a template of 20,000 parts that the copy leaves behind (custom XML nobody
// refers to), with and without a content-type override for each: open, copy the whole story,
// add a document and paste. Every part is looked up, checked and removed once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/template_generator.h"
#include "bench/whole_run.h"
#include "platform/word/package/package.h"

namespace {

constexpr int kEntries = 20000;  // the most a package may hold

std::string ManyPartsTemplate(bool overrides) {
  word::package::Package package = word::package::Package::ReadBytes(bench::GenerateTemplate(1));
  std::string types = package.Get(word::package::kContentTypesPartName);
  std::string added;
  for (int i = 0; package.size() < static_cast<size_t>(kEntries); ++i) {
    const std::string name = "customXml/item" + std::to_string(i) + ".xml";
    package.Set(name, "<item/>");
    if (overrides) added += "<Override PartName=\"/" + name + "\" ContentType=\"application/xml\"/>";
  }
  types.insert(types.rfind("</Types>"), added);
  package.Set(word::package::kContentTypesPartName, types);
  return package.WriteBytes();
}

std::filesystem::path TemplateFile(bool overrides) {
  static std::map<bool, std::filesystem::path> files;
  std::filesystem::path& path = files[overrides];
  if (path.empty()) {
    path = std::filesystem::temp_directory_path() /
           ("dolmet-bench-many-parts" + std::string(overrides ? "-overrides" : "") + ".docx");
    std::ofstream(path, std::ios::binary) << ManyPartsTemplate(overrides);
  }
  return path;
}

void ManyPartsStartUp(benchmark::State& state) {
  const std::filesystem::path path = TemplateFile(state.range(0) != 0);
  for (auto _ : state) {
    auto word = bench::StartWorkingDocument(path);
    benchmark::DoNotOptimize(word);
    state.PauseTiming();
    bench::Quit(word);
    state.ResumeTiming();
  }
}

BENCHMARK(ManyPartsStartUp)->ArgName("overrides")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::RegisterEngine();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
