// Start-up on a template of 20,000 parts: open, copy the whole story, add a document and
// paste. Either parts the copy leaves behind (custom XML nobody refers to), with and without
// a content-type override for each, or pictures the text shows, which travel with the copy.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/template_generator.h"
#include "bench/whole_run.h"
#include "platform/word/package/package.h"
#include "platform/word/package/part_types.h"

namespace {

constexpr int kEntries = 20000;  // the most a package may hold

enum Kind { kUnreachable = 0, kUnreachableWithOverrides = 1, kPictures = 2 };

std::string ManyPartsTemplate(Kind kind) {
  word::package::Package package = word::package::Package::ReadBytes(bench::GenerateTemplate(1));
  std::string types = package.Get(word::package::kContentTypesPartName);
  std::string added;
  std::string body;
  std::vector<word::package::Relationship> relationships;
  const std::string main = package.MainDocumentPartName();
  if (kind == kPictures) relationships = package.Relationships(main);
  for (int i = 0; package.size() + 1 < static_cast<size_t>(kEntries); ++i) {
    if (kind == kPictures) {
      const std::string id = "rIdPicture" + std::to_string(i);
      package.Set("word/media/picture" + std::to_string(i) + ".png", "PNG" + std::to_string(i));
      relationships.push_back({id, word::package::RelationshipType(word::package::kImageKind, false),
                               "media/picture" + std::to_string(i) + ".png", word::package::TargetMode::kInternal});
      body +=
          "<w:p><w:r><w:drawing><a:blip xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" r:embed=\"" +
          id + "\"/></w:drawing></w:r></w:p>";
      continue;
    }
    const std::string name = "customXml/item" + std::to_string(i) + ".xml";
    package.Set(name, "<item/>");
    if (kind == kUnreachableWithOverrides)
      added += "<Override PartName=\"/" + name + "\" ContentType=\"application/xml\"/>";
  }
  if (kind == kPictures) {
    std::string document = package.Get(main);
    document.insert(document.find("<w:body>") + 8, body);
    package.Set(main, document);
    package.SetRelationships(main, relationships);
    if (types.find("Extension=\"png\"") == std::string::npos)
      added += "<Default Extension=\"png\" ContentType=\"image/png\"/>";
  }
  types.insert(types.rfind("</Types>"), added);
  package.Set(word::package::kContentTypesPartName, types);
  return package.WriteBytes();
}

std::filesystem::path TemplateFile(Kind kind) {
  static std::map<Kind, std::filesystem::path> files;
  std::filesystem::path& path = files[kind];
  if (path.empty()) {
    path = std::filesystem::temp_directory_path() / ("dolmet-bench-many-parts-" + std::to_string(kind) + ".docx");
    std::ofstream(path, std::ios::binary) << ManyPartsTemplate(kind);
  }
  return path;
}

void ManyPartsStartUp(benchmark::State& state) {
  const std::filesystem::path path = TemplateFile(static_cast<Kind>(state.range(0)));
  for (auto _ : state) {
    auto word = bench::StartWorkingDocument(path);
    benchmark::DoNotOptimize(word);
    state.PauseTiming();
    bench::Quit(word);
    state.ResumeTiming();
  }
}

// 0: parts nobody refers to, 1: the same with an override each, 2: pictures in the text.
BENCHMARK(ManyPartsStartUp)
    ->ArgName("kind")
    ->Arg(kUnreachable)
    ->Arg(kUnreachableWithOverrides)
    ->Arg(kPictures)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::RegisterEngine();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
