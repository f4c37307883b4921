// Writes the generated benchmark templates into a folder: note-10p.docx, note-100p.docx, ...,
// the same with template tags in place of the placeholders (note-10p-tags.docx, ...), and
// the replacements every side makes (replacements.json). With --shapes first, also each
// template shape but the plain one: note-2000p-ends-in-table.docx, ...
#include <fstream>
#include <iostream>
#include <string_view>

#include "bench/replacements.h"
#include "bench/template_generator.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: generate_templates <folder> <pages>...\n";
    return 2;
  }
  const bool shapes = std::string_view(argv[1]) == "--shapes";
  if (shapes) ++argv, --argc;
  const std::string folder = argv[1];
  for (int i = 2; i < argc; ++i) {
    const int pages = std::stoi(argv[i]);
    for (const bench::NamedShape& s : bench::kTemplateShapes) {
      if (!shapes || s.shape == bench::TemplateShape::kPlain) continue;
      const std::string path = folder + "/note-" + std::to_string(pages) + "p-" + s.name + ".docx";
      std::ofstream(path, std::ios::binary) << bench::GenerateTemplate(pages, false, s.shape);
      std::cout << path << "\n";
    }
    for (const bool tagged : {false, true}) {
      const std::string path = folder + "/note-" + std::to_string(pages) + "p" + (tagged ? "-tags" : "") + ".docx";
      std::ofstream(path, std::ios::binary) << bench::GenerateTemplate(pages, tagged);
      std::cout << path << "\n";
    }
  }
  std::ofstream(folder + "/replacements.json", std::ios::binary) << bench::WizardReplacementsJson();
  return 0;
}
