#include "tests/e2e/story_text.h"

#include <zip.h>

#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "platform/runtime/utf16.h"

namespace e2e {

namespace {

std::string MainPart(const std::filesystem::path& docx) {
  int error = 0;
  zip_t* archive = zip_open(docx.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive) throw std::runtime_error("not a readable zip: " + docx.string());
  zip_stat_t st;
  zip_file_t* file = nullptr;
  std::string bytes;
  if (zip_stat(archive, "word/document.xml", 0, &st) == 0 && (file = zip_fopen(archive, "word/document.xml", 0))) {
    bytes.resize(st.size);
    const zip_int64_t got = zip_fread(file, bytes.data(), st.size);
    zip_fclose(file);
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) bytes.clear();
  }
  zip_close(archive);
  if (bytes.empty()) throw std::runtime_error("no readable word/document.xml in " + docx.string());
  return bytes;
}

std::string_view Local(const pugi::xml_node& node) {
  std::string_view name = node.name();
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool Skipped(std::string_view name) {
  // Properties hold tab stops and other look-alikes of content; the others are
  // not text of the stream.
  return name == "pPr" || name == "rPr" || name == "sectPr" || name == "tblPr" || name == "trPr" ||
         name == "tcPr" || name == "tblGrid" || name == "instrText" || name == "delText" || name == "Fallback";
}

void Walk(const pugi::xml_node& node, SavedStory& story) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = Local(child);
    if (Skipped(name)) continue;
    if (name == "t") {
      story.text += rt::FromUtf8(child.text().get());
    } else if (name == "tab") {
      story.text += u'\t';
    } else if (name == "br" || name == "cr") {
      const std::string_view type = child.attribute("w:type").value();
      story.text += type == "page" ? u'\f' : type == "column" ? char16_t{14} : u'\v';
    } else if (name == "noBreakHyphen") {
      story.text += char16_t{30};
    } else if (name == "softHyphen") {
      story.text += char16_t{31};
    } else if (name == "p") {
      std::ostringstream properties;
      if (pugi::xml_node ppr = child.child("w:pPr")) ppr.print(properties, "", pugi::format_raw);
      story.paragraph_properties.push_back(properties.str());
      Walk(child, story);
      story.text += u'\r';
    } else {
      Walk(child, story);
    }
  }
}

}  // namespace

SavedStory ReadSavedStory(const std::filesystem::path& docx) {
  const std::string xml = MainPart(docx);
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
  if (!parsed) throw std::runtime_error(std::string("word/document.xml is not well-formed: ") + parsed.description());
  const pugi::xml_node body = document.child("w:document").child("w:body");
  if (!body) throw std::runtime_error("word/document.xml has no w:document/w:body");
  SavedStory story;
  Walk(body, story);
  return story;
}

}  // namespace e2e
