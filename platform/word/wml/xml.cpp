#include "platform/word/wml/xml.h"

#include "platform/word/package/package_error.h"
#include "platform/word/package/xml.h"

namespace word::wml {
namespace {

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }
};

}  // namespace

// The package's parser is the one place the DTD policy and the size limit live.
pugi::xml_document ParseXml(std::string_view bytes, std::string_view part_name) {
  try {
    return package::ParseXml(bytes, part_name);
  } catch (const package::PackageError& e) {
    throw XmlError(e.what());
  }
}

std::string SerializeXml(const pugi::xml_document& doc, size_t expected_size) {
  return package::SerializeXml(doc, expected_size);
}

std::string SerializeNode(const pugi::xml_node& node) {
  StringWriter writer;
  node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
  return std::move(writer.out);
}

}  // namespace word::wml
