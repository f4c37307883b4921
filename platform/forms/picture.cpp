#include "platform/forms/picture.h"

#include <fstream>
#include <iterator>

#include "platform/runtime/runtime_error.h"
#include "platform/runtime/utf16.h"

namespace forms {

Picture LoadPicture(const std::u16string& path) {
  std::ifstream in(rt::ToUtf8(path), std::ios::binary);
  if (!in) throw rt::RuntimeError(53, u"File not found");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Picture(std::move(bytes));
}

}  // namespace forms
