// This window's pagination of a document, for bench/layout-vs-libreoffice:
//   layout_report <file.docx>                     lays out the file as it is
//   layout_report --whole-run <template> <saved>  runs the 25 replacements on the
//                                                 template, saves to <saved>, lays that out
// Prints "pages N", "milliseconds M" (reading the package and laying it out as the
// window does), then "heading <level> <page> <text>" for each Heading 1 and 2.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

#include <QApplication>
#include <QTextBlock>

#include "bench/whole_run.h"
#include "platform/word/package/package.h"
#include "platform/word/server/document.h"
#include "platform/word/view/document_window.h"
#include "platform/word/view/program_name.h"
#include "platform/word/view/save_path.h"
#include "platform/word/view/server_viewed_document.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[1]) == "--whole-run")) {
    std::cerr << "usage: layout_report <file.docx> | --whole-run <template> <saved.docx>\n";
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  word::view::SetProgramName(u"Dolmet");
  std::string file = argv[1];
  if (argc == 4) {
    bench::RegisterEngine();
    auto word = bench::StartWorkingDocument(argv[2]);
    bench::ReplaceAllPlaceholders(word);
    std::ofstream(argv[3], std::ios::binary) << bench::SaveToMemory(word);
    bench::Quit(word);
    file = argv[3];
  }
  auto started = std::chrono::steady_clock::now();
  auto engine = std::make_shared<word::server::Engine>();
  std::shared_ptr<word::server::Document> document;
  try {
    document = word::server::Document::Create(engine, word::package::Package::ReadFile(file), u"Документ1", {});
  } catch (const std::exception& error) {
    // As Word, the engine opens no encrypted or broken package: nothing to lay out.
    std::printf("refused %s\n", error.what());
    return 3;
  }
  engine->Add(document);
  word::view::DocumentWindow window(std::make_shared<word::view::ServerViewedDocument>(document),
                                    word::view::QtWindowServices());
  auto laid_out = std::chrono::steady_clock::now();
  // DOLMET_REPORT_PDF names a file to export the same pages to, for comparing them by eye.
  if (!qEnvironmentVariableIsEmpty("DOLMET_REPORT_PDF")) {
    window.WritePdf(word::view::FromQString(qEnvironmentVariable("DOLMET_REPORT_PDF")));
  }
  // DOLMET_REPORT_SCREENSHOT names a PNG file to save the window to as it shows the document's start.
  if (!qEnvironmentVariableIsEmpty("DOLMET_REPORT_SCREENSHOT")) {
    window.resize(900, 1100);
    window.show();
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    window.grab().save(qEnvironmentVariable("DOLMET_REPORT_SCREENSHOT"));
  }
  const auto& layout = window.Layout();
  const QTextDocument& text = *window.TextDocument();
  std::printf("pages %zu\n", layout.pages.size());
  std::printf(
      "milliseconds %lld\n",
      static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(laid_out - started).count()));
  for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
    int level = block.blockFormat().headingLevel();
    if (level < 1 || level > 2 || block.text().trimmed().isEmpty()) continue;
    std::printf("heading %d %d %s\n", level, layout.PageOf(text, block.position()) + 1,
                block.text().simplified().toUtf8().constData());
  }
  return 0;
}
