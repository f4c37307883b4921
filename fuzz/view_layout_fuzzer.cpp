// Feeds arbitrary bytes to the document window's layout as word/document.xml: the reading
// view, pages cut with the page fields filled, headers measured, and the first and last
// sheets drawn, as opening the window and writing its PDF does. Besides crashes and
// undefined behaviour (integers read from the document, margins, sizes), a hang or a run
// of memory here is a bug: the layout is meant to cost what the document holds.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "platform/word/view/page_layout.h"
#include "platform/word/view/page_painter.h"
#include "platform/word/view/rendered_document.h"
#include "platform/word/view/viewed_document.h"

namespace {

using namespace word::view;

// The body's content again as a header part: w:hdr for w:document, without w:body.
std::string AsHeader(std::string_view main) {
  std::string header(main);
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"w:document", "w:hdr"}, {"<w:body>", ""}, {"</w:body>", ""}}) {
    for (size_t at = header.find(from); at != std::string::npos; at = header.find(from, at + to.size())) {
      header.replace(at, from.size(), to);
    }
  }
  return header;
}

// A package of the fuzzed main part, a header made of it, and their relationships.
class FuzzedDocument : public ViewedDocument {
 public:
  explicit FuzzedDocument(std::string_view main) {
    parts_["word/document.xml"] = std::string(main);
    parts_["word/header1.xml"] = AsHeader(main);
    parts_["word/_rels/document.xml.rels"] =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" Target="header1.xml"/>)"
        R"(</Relationships>)";
  }
  std::u16string Name() const override { return u"fuzz"; }
  std::optional<std::string> PartBytes(std::string_view name) const override {
    auto found = parts_.find(std::string(name));
    if (found == parts_.end()) return std::nullopt;
    return found->second;
  }
  void SaveAs(const std::filesystem::path&) override {}
  bool Saved() const override { return true; }
  std::filesystem::path FilePath() const override { return {}; }
  long SelectionStart() const override { return 0; }
  void Close() override {}

 private:
  std::map<std::string, std::string> parts_;
};

void Draw(PagePainter& painter, size_t page) {
  QImage sheet(64, 96, QImage::Format_RGB32);
  QPainter on(&sheet);
  painter.Paint(on, page, 64 / std::max(1.0, painter.PageSize(page).width()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char name[] = "view_layout_fuzzer";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)application;
  FuzzedDocument document(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    RenderedDocument rendered = RenderForPages(document, 96, 1440);
    PageLayout layout = LayOutPagesWithFields(rendered, MeasureHeadersAndFooters(document, rendered));
    PagePainter painter(document, rendered, layout);
    Draw(painter, 0);
    Draw(painter, layout.pages.size() - 1);
  } catch (const std::exception&) {
    // A clean refusal is a fine answer to garbage.
  }
  return 0;
}
