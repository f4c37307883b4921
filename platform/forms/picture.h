#pragma once
// A picture as the program hands it to the toolkit: the encoded bytes of an
// image file (.ico, .png, .bmp ...). Decoding is the view's job.
#include <cstdint>
#include <string>
#include <vector>

namespace forms {

class Picture {
 public:
  Picture() = default;
  explicit Picture(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  // Embedded data, e.g. an array produced at build time.
  static Picture FromBytes(const uint8_t* data, size_t size) {
    return Picture(std::vector<uint8_t>(data, data + size));
  }

  bool Empty() const { return bytes_.empty(); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

  friend bool operator==(const Picture&, const Picture&) = default;

 private:
  std::vector<uint8_t> bytes_;
};

// Inside an Image, Picture names its property: spell the type forms::Picture or StdPicture.
using StdPicture = Picture;

}  // namespace forms
