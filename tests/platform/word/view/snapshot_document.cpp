// Draws a .docx (or the template) the way the document window shows it, into
// PNG files, for a person to look at: the whole sheet, and the window itself.
//   word_view_snapshot <document> <sheet> [<window.png> [<dialog.png>]]
// (writes <sheet>-1.png, <sheet>-2.png, …)
#include <cstdio>

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>

#include "platform/word/package/package.h"
#include "platform/word/server/document.h"
#include "platform/word/view/document_window.h"
#include "platform/word/view/program_name.h"
#include "platform/word/view/save_path.h"
#include "platform/word/view/server_viewed_document.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <document> <sheet.png> [<window.png>]\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  word::view::SetProgramName(u"Dolmet");
  auto engine = std::make_shared<word::server::Engine>();
  auto document = word::server::Document::Create(engine, word::package::Package::ReadFile(argv[1]), u"Документ1", {});
  engine->Add(document);
  QElapsedTimer clock;
  clock.start();
  word::view::DocumentWindow window(std::make_shared<word::view::ServerViewedDocument>(document),
                                    word::view::QtWindowServices());
  window.resize(900, 1000);
  window.show();
  QApplication::processEvents();
  // How long the student waits for the window: conversion, layout, first paint.
  std::fprintf(stderr, "window ready in %lld ms\n", static_cast<long long>(clock.elapsed()));
  // The sheet in slices one page high: <sheet>-1.png, <sheet>-2.png, …
  QPixmap sheet = window.Page()->grab();
  QString base = QString::fromLocal8Bit(argv[2]);
  if (base.endsWith(".png")) base.chop(4);
  const int slice = window.Page()->width() * 297 / 210;
  for (int top = 0, n = 1; top < sheet.height(); top += slice, ++n) {
    if (!sheet.copy(0, top, sheet.width(), std::min(slice, sheet.height() - top)).save(base + QString("-%1.png").arg(n))) {
      return 1;
    }
  }
  if (argc > 3 && !window.grab().save(QString::fromLocal8Bit(argv[3]))) return 1;
  if (argc > 4) {
    // The Save As dialog as the student first sees it, then closed unanswered.
    QString dialog_file = QString::fromLocal8Bit(argv[4]);
    QTimer::singleShot(300, [dialog_file] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->grab().save(dialog_file);
        dialog->close();
      }
    });
    window.SaveAs();
  }
  return 0;
}
