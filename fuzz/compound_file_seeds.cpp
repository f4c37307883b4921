// Writes the compound-file fuzzer's seeds into the folder given: small sound files of each kind
// the reader tells apart, built by the tests' own builder, so that no binary file is kept.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/compound_file_builder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: compound_file_seeds FOLDER\n";
    return 2;
  }
  using dolmet::testing::CompoundFileBuilder;
  const std::vector<std::pair<std::string, std::string>> seeds = {
      {"empty-root", CompoundFileBuilder().Build()},
      {"word97", CompoundFileBuilder().Stream(u"WordDocument", std::string(600, 'w')).Stream(u"1Table", "t").Build()},
      {"encrypted-package", CompoundFileBuilder()
                                .Stream(u"EncryptionInfo", "info")
                                .Stream(u"EncryptedPackage", std::string(1200, 'e'))
                                .Build()},
      {"embedded-storage",
       CompoundFileBuilder().Stream(u"Workbook", "wb").Storage(u"MBD0001", {u"WordDocument", u"Ole"}).Build()},
      {"many-streams",
       [] {
         CompoundFileBuilder builder;
         for (int i = 0; i < 9; ++i) builder.Stream(u"Stream" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
         return builder.Build();
       }()},
  };
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  for (const auto& [name, bytes] : seeds) {
    std::ofstream out(folder / ("seed-" + name + ".cfb"), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::cerr << "compound_file_seeds: cannot write " << (folder / name) << "\n";
      return 1;
    }
  }
  return 0;
}
