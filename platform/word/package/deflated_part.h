#pragma once
// A part's deflated zip entry as it was read: a small, exact way to have the part's bytes
// again after they were let go (a long main part, once parsed, is many times its entry).
#include <cstdint>
#include <string>

namespace word::package {

class DeflatedPart {
 public:
  DeflatedPart(std::string deflated, uint32_t crc, uint64_t size)
      : deflated_(std::move(deflated)), crc_(crc), size_(size) {}

  // The part's bytes, as the read gave them; throws PackageError (kDamaged) if they do not
  // come out of the entry whole, which only memory going wrong could make happen.
  std::string Inflate() const;
  uint64_t size() const { return size_; }

 private:
  std::string deflated_;
  uint32_t crc_;
  uint64_t size_;
};

}  // namespace word::package
