// Draws a .docx (or the template) the way the document window shows it, into
// PNG files, for a person to look at: the whole sheet, and the window itself.
//   word_view_snapshot <document> <sheet> [<window.png> [<dialog.png>]]
// (writes <sheet>-1.png, <sheet>-2.png, …)
#include <cstdio>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include "platform/word/package/package.h"
#include "platform/word/server/document.h"
#include "platform/word/view/document_window.h"
#include "platform/word/view/page_painter.h"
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
  // Each page as printed: <sheet>-1.png, <sheet>-2.png, … (after the
  // contents update when DOLMET_SNAPSHOT_F9 is set).
  if (!qEnvironmentVariableIsEmpty("DOLMET_SNAPSHOT_F9")) window.UpdateTablesOfContents();
  QString base = QString::fromLocal8Bit(argv[2]);
  if (base.endsWith(".png")) base.chop(4);
  word::view::PagePainter painter(window.Document(), window.Rendered(), window.Layout());
  std::fprintf(stderr, "%zu pages\n", window.Layout().pages.size());
  for (size_t page = 0; page < window.Layout().pages.size(); ++page) {
    const double scale = 96 / window.Rendered().pixels_per_inch;  // a 96-dpi picture of the sheet
    QSize size = (painter.PageSize(page) * scale).toSize();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter on(&image);
      on.setRenderHint(QPainter::Antialiasing);
      painter.Paint(on, page, scale);
    }
    if (!image.save(base + QString("-%1.png").arg(page + 1))) return 1;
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
