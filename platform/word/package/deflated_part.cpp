#include "platform/word/package/deflated_part.h"

#include <libdeflate.h>

#include <memory>

#include "platform/word/package/package_error.h"

namespace word::package {
namespace {

struct DecompressorFreer {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

std::string DeflatedPart::Inflate() const {
  const std::unique_ptr<libdeflate_decompressor, DecompressorFreer> decompressor(libdeflate_alloc_decompressor());
  if (!decompressor) throw PackageError(ErrorReason::kTooLarge, {}, {}, "out of memory");
  std::string bytes(static_cast<size_t>(size_), '\0');
  size_t produced = 0;
  const libdeflate_result result = libdeflate_deflate_decompress(decompressor.get(), deflated_.data(), deflated_.size(),
                                                                 bytes.data(), bytes.size(), &produced);
  if (result != LIBDEFLATE_SUCCESS || produced != bytes.size() ||
      libdeflate_crc32(0, bytes.data(), bytes.size()) != crc_) {
    throw PackageError(ErrorReason::kDamaged, {}, {}, "a part kept deflated no longer inflates");
  }
  return bytes;
}

}  // namespace word::package
