// Writes the generated benchmark templates into a folder: note-10p.docx, note-100p.docx, ...
#include <fstream>
#include <iostream>

#include "bench/template_generator.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: generate_templates <folder> <pages>...\n";
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int pages = std::stoi(argv[i]);
    const std::string path = std::string(argv[1]) + "/note-" + std::to_string(pages) + "p.docx";
    std::ofstream(path, std::ios::binary) << bench::GenerateTemplate(pages);
    std::cout << path << "\n";
  }
  return 0;
}
