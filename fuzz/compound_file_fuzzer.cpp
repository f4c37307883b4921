// Feeds arbitrary bytes to the compound-file reader, as opening a binary or password-protected
// Word file does. Any crash, hang, leak or undefined behaviour here is a bug: a file whose
// header, FAT or directory cannot be followed gives no stream names, never more than the
// directory can hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/word/package/compound_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace word::package;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<std::vector<std::u16string>> names = RootStreamNames(bytes);
  if (!names) return 0;
  // A name comes from a directory entry of 128 bytes: at most 31 UTF-16 units, and there are
  // no more entries than the file has bytes for.
  if (!IsCompoundFile(bytes) || names->size() > size / 128) std::abort();
  for (const std::u16string& name : *names) {
    if (name.size() > 31) std::abort();
  }
  HoldsRootStream(*names, u"WordDocument");
  HoldsRootStream(*names, u"EncryptionInfo");
  return 0;
}
