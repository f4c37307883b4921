#include "platform/word/view/document_window.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "platform/runtime/runtime_error.h"
#include "platform/runtime/utf16.h"
#include "platform/word/package/file_access.h"
#include "platform/word/package/package_error.h"
#include "platform/word/view/document_windows.h"
#include "platform/word/view/internal/action_guard.h"
#include "platform/word/view/internal/pages_view.h"
#include "platform/word/view/program_name.h"
#include "platform/word/view/save_path.h"

namespace word::view {

namespace {

constexpr int kWindowChrome = 40;  // scroll bar and frame, roughly
constexpr double kZoomStep = 1.2;

std::u16string PathText(const std::filesystem::path& path) { return ToQString(path).toStdU16String(); }

// Qt's PDF printer neither reports a write that failed nor removes what it wrote: a file is
// whole when it starts as a PDF and its trailer's end marker is there.
bool IsWholePdf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() < 16) return false;
  if (!file.read(5).startsWith("%PDF-")) return false;
  const qint64 tail = std::min<qint64>(file.size(), 1024);
  return file.seek(file.size() - tail) && file.read(tail).contains("%%EOF");
}

QByteArray WholeFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace

DocumentWindow::DocumentWindow(std::shared_ptr<ViewedDocument> document, WindowServices services, QWidget* parent)
    : QMainWindow(parent), document_(std::move(document)), services_(std::move(services)) {
  setAttribute(Qt::WA_DeleteOnClose);

  QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
  save_as_ = file->addAction(QStringLiteral("Сохранить &как…"));
  // No plain Save: both keys open Save As, with the last file offered once there is one.
  save_as_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_S)});
  connect(save_as_, &QAction::triggered, this, [this] { SaveAs(); });
  pdf_ = file->addAction(QStringLiteral("&Экспорт в PDF…"));
  connect(pdf_, &QAction::triggered, this, [this] { ExportPdf(); });
  print_ = file->addAction(QStringLiteral("&Печать…"));
  print_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  connect(print_, &QAction::triggered, this, [this] { Print(); });
  file->addSeparator();
  QAction* close_action = file->addAction(QStringLiteral("&Закрыть"));
  close_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  connect(close_action, &QAction::triggered, this, &QWidget::close);

  QMenu* view = menuBar()->addMenu(QStringLiteral("&Вид"));
  zoom_in_ = view->addAction(QStringLiteral("&Крупнее"));
  zoom_in_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  connect(zoom_in_, &QAction::triggered, this, [this] { SetZoom(zoom_ * kZoomStep); });
  zoom_out_ = view->addAction(QStringLiteral("&Мельче"));
  zoom_out_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  connect(zoom_out_, &QAction::triggered, this, [this] { SetZoom(zoom_ / kZoomStep); });
  zoom_reset_ = view->addAction(QStringLiteral("&Обычный размер"));
  zoom_reset_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  connect(zoom_reset_, &QAction::triggered, this, [this] { SetZoom(1); });

  QMenu* tools = menuBar()->addMenu(QStringLiteral("&Сервис"));
  update_contents_ = tools->addAction(QStringLiteral("&Обновить оглавление"));
  update_contents_->setShortcut(QKeySequence(Qt::Key_F9));
  connect(update_contents_, &QAction::triggered, this, [this] { UpdateTablesOfContents(); });
  // F10 opens the first menu, where the arrows reach every other.
  auto* menu_key = new QAction(this);
  menu_key->setShortcut(QKeySequence(Qt::Key_F10));
  addAction(menu_key);
  connect(menu_key, &QAction::triggered, this, [this] { menuBar()->setActiveAction(menuBar()->actions().value(0)); });

  pages_ = new PagesView(this);
  pages_->setFocusPolicy(Qt::StrongFocus);
  setCentralWidget(pages_);
  status_ = new QLabel;
  statusBar()->addPermanentWidget(status_);
  connect(pages_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { UpdateStatus(); });

  Reload();
  UpdateTitle();

  // The window shows one whole sheet's width (zoomed out on a narrow screen)
  // and stands in the middle of the screen.
  QRect available = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  int page_width = static_cast<int>(rendered_.page.width * logicalDpiY() / 1440.0 + 0.5);
  double fit = FitZoom(available.width(), page_width);
  if (fit < 1) SetZoom(fit);
  int width = std::min(static_cast<int>(page_width * zoom_) + 2 * PagesView::kGap + kWindowChrome, available.width());
  int height = available.height() * 9 / 10;
  resize(width, height);
  move(available.center() - QPoint(width / 2, height / 2));

  pages_->installEventFilter(this);
  pages_->viewport()->installEventFilter(this);
  pages_->setFocus();
  RegisterDocumentWindow(this);
}

bool DocumentWindow::eventFilter(QObject* watched, QEvent* event) {
  // Ctrl and the wheel zoom; the wheel alone scrolls the sheets (the scroll area does that).
  if (event->type() == QEvent::Wheel && (watched == pages_ || watched == pages_->viewport())) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      if (wheel->angleDelta().y() != 0) SetZoom(wheel->angleDelta().y() > 0 ? zoom_ * kZoomStep : zoom_ / kZoomStep);
      return true;
    }
    if (watched == pages_) {
      QCoreApplication::sendEvent(pages_->viewport(), event);
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress && watched == pages_) {
    keyPressEvent(static_cast<QKeyEvent*>(event));
    return event->isAccepted();
  }
  return QMainWindow::eventFilter(watched, event);
}

void DocumentWindow::keyPressEvent(QKeyEvent* event) {
  QScrollBar* bar = pages_->verticalScrollBar();
  int screen = std::max(1, bar->pageStep());
  bool control = (event->modifiers() & Qt::ControlModifier) != 0;
  switch (event->key()) {
    case Qt::Key_PageDown: bar->setValue(bar->value() + screen); break;
    case Qt::Key_PageUp: bar->setValue(bar->value() - screen); break;
    case Qt::Key_Down: bar->setValue(bar->value() + bar->singleStep()); break;
    case Qt::Key_Up: bar->setValue(bar->value() - bar->singleStep()); break;
    case Qt::Key_Home:
    case Qt::Key_End:
      if (!control) {
        event->ignore();
        return;
      }
      caret_.movePosition(event->key() == Qt::Key_Home ? QTextCursor::Start : QTextCursor::End);
      bar->setValue(event->key() == Qt::Key_Home ? 0 : bar->maximum());
      break;
    default: event->ignore(); return;
  }
  event->accept();
}

DocumentWindow::~DocumentWindow() { UnregisterDocumentWindow(this); }

QWidget* DocumentWindow::Page() const { return pages_; }

QAbstractScrollArea* DocumentWindow::ScrollArea() const { return pages_; }

void DocumentWindow::Reload() {
  int caret = caret_.isNull() ? 0 : caret_.position();
  pages_->SetPages(nullptr, 0, 1);
  painter_.reset();
  // The old text goes before the new one is built: a failure below shows the words alone,
  // never the old view, so keeping it would only double what a long document holds.
  caret_ = QTextCursor();
  layout_ = PageLayout{};
  rendered_ = RenderedDocument{};
  std::exception_ptr failure;
  // Fonts are sized for the screen's density, so the layout's enlargement is
  // taken from it: the layout comes out at kLayoutPixelsPerInch.
  try {
    rendered_ = RenderForPages(*document_, logicalDpiY(), kLayoutPixelsPerInch);
    layout_ = LayOutPagesWithFields(rendered_, MeasureHeadersAndFooters(*document_, rendered_),
                                    MeasureFootnotes(*document_, rendered_));
  } catch (const std::exception&) {
    // Whatever failed, the student still sees the words and can save them.
    try {
      rendered_ = RenderPlainText(*document_, logicalDpiY(), 1);
      layout_ = LayOutPages(rendered_, *rendered_.text);
    } catch (...) {
      // Not even that: an empty sheet, and the failure goes on to the action's guard.
      failure = std::current_exception();
      rendered_ = RenderedDocument{};
      rendered_.text = std::make_unique<QTextDocument>();
      rendered_.sections.emplace_back().end = 1;
      layout_ = LayOutPages(rendered_, *rendered_.text);
    }
  }
  if (!rendered_.problem.empty()) statusBar()->showMessage(QString::fromStdU16String(rendered_.problem));
  painter_ = std::make_unique<PagePainter>(*document_, rendered_, layout_);
  pages_->SetPages(painter_.get(), layout_.pages.size(), ScreenScale());
  caret_ = QTextCursor(rendered_.text.get());
  caret_.setPosition(std::clamp(caret, 0, std::max(0, rendered_.text->characterCount() - 1)));
  UpdateStatus();
  if (failure) std::rethrow_exception(failure);
}

size_t DocumentWindow::PageInView() const {
  return pages_->PageAt(pages_->ScrollY() + pages_->viewport()->height() / 3.0);
}

QString DocumentWindow::StatusText() const {
  return QStringLiteral("Страница %1 из %2").arg(PageInView() + 1).arg(layout_.pages.size());
}

void DocumentWindow::UpdateStatus() { status_->setText(StatusText()); }

std::u16string DocumentWindow::PageNumberOf(long story_position) const {
  int page = layout_.PageOf(*rendered_.text, rendered_.TextPosition(story_position, *rendered_.text));
  return PageFields(rendered_, layout_, static_cast<size_t>(page)).page.toStdU16String();
}

double DocumentWindow::ScreenScale() const { return zoom_ * logicalDpiY() / rendered_.pixels_per_inch; }

void DocumentWindow::SetZoom(double zoom) {
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  if (std::abs(zoom - zoom_) < 1e-9) return;
  const double before = zoom_;
  Guarded(u"изменить масштаб", [&] {
    try {
      // The same part of the text stays in view; the layout is kept, only the drawing is scaled.
      QScrollBar* bar = pages_->verticalScrollBar();
      double share = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0;
      zoom_ = zoom;
      pages_->SetZoom(ScreenScale());
      bar->setValue(static_cast<int>(share * bar->maximum() + 0.5));
      UpdateStatus();
    } catch (...) {
      zoom_ = before;
      pages_->SetZoom(ScreenScale());
      throw;
    }
  });
}

bool DocumentWindow::Guarded(std::u16string_view what, const std::function<void()>& action,
                             std::u16string_view outcome) {
  return RunGuarded(this, *services_.prompter, what, action, outcome);
}

std::u16string PageRangeRefusal(size_t count) {
  if (count <= DocumentWindow::kMaxDrawnPages) return {};
  return u"страниц слишком много: " + QString::number(count).toStdU16String() + u" за один раз, а можно не больше " +
         QString::number(DocumentWindow::kMaxDrawnPages).toStdU16String() +
         u"; напечатайте документ частями, указав номера страниц в окне печати";
}

double FitZoom(int available_width, int page_width) {
  int needed = page_width + 2 * PagesView::kGap + kWindowChrome;
  if (page_width <= 0 || needed <= available_width) return 1;
  double fit = std::floor(double(available_width) / needed * 20) / 20;
  return std::max(DocumentWindow::kMinZoom, fit);
}

void DocumentWindow::UpdateTitle() { setWindowTitle(QString::fromStdU16String(WindowTitle(document_->Name()))); }

void DocumentWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!scrolled_once_) {
    scrolled_once_ = true;
    ScrollToSelection();
  }
}

void DocumentWindow::ScrollToSelection() {
  int position = rendered_.TextPosition(document_->SelectionStart(), *rendered_.text);
  caret_.setPosition(position);
  ScrollToText(position);
}

void DocumentWindow::ScrollToText(int position) {
  if (position == 0) {
    // The document start is the top of the first sheet, margin included.
    pages_->verticalScrollBar()->setValue(0);
    pages_->horizontalScrollBar()->setValue(0);
    return;
  }
  size_t page = static_cast<size_t>(layout_.PageOf(*rendered_.text, position));
  QTextBlock block = rendered_.text->findBlock(position);
  double y = rendered_.text->documentLayout()->blockBoundingRect(block).top();
  const LaidOutPage& laid = layout_.pages.at(page);
  double in_page = (laid.margin_top + laid.RepeatedHeight() + std::max(0.0, y - laid.top)) * ScreenScale();
  pages_->ScrollToY(pages_->SheetRect(page).top() + in_page - pages_->viewport()->height() / 3.0);
}

bool DocumentWindow::ExportPdf() {
  bool written = false;
  Guarded(u"сохранить документ в формате PDF", [&] {
    std::filesystem::path suggested = SuggestedSavePath(*document_).replace_extension(".pdf");
    std::optional<std::filesystem::path> chosen = services_.chooser->ChoosePdfPath(this, suggested);
    if (!chosen) return;
    std::filesystem::path path = *chosen;
    if (ToQString(path.extension()).toLower() != QStringLiteral(".pdf")) path += ".pdf";
    QString error;
    if (!WritePdf(path, &error)) {
      services_.prompter->ShowError(
          this, u"Не удалось сохранить документ в файл\n" + PathText(path) + u"\n\n" + error.toStdU16String());
      return;
    }
    written = true;
  });
  return written;
}

bool DocumentWindow::WritePdf(const std::filesystem::path& path, QString* error) {
  // QSaveFile writes beside the target and renames it over the target on commit.
  QSaveFile file(ToQString(path));
  auto failed = [&](std::u16string_view reason) {
    if (error) *error = QString::fromStdU16String(SaveFailureReason(path, AsSentence(reason)));
    return false;
  };
  if (const std::u16string refusal = PageRangeRefusal(layout_.pages.size()); !refusal.empty()) return failed(refusal);
  if (!file.open(QIODevice::WriteOnly)) return failed(FileErrorReason(file.error()));
  {
    QPdfWriter writer(&file);
    writer.setTitle(QString::fromStdU16String(document_->Name()));
    writer.setCreator(QString::fromStdU16String(ProgramName()));
    writer.setResolution(1200);
    QPainter painter;
    for (size_t page = 0; page < layout_.pages.size(); ++page) {
      QSizeF size = painter_->PageSize(page) / rendered_.pixels_per_inch * 25.4;
      QPageLayout layout(QPageSize(size, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF());
      writer.setPageLayout(layout);
      if (page == 0) {
        if (!painter.begin(&writer)) {
          file.cancelWriting();
          return failed(u"не удалось начать запись PDF");
        }
      } else if (!writer.newPage()) {
        painter.end();
        file.cancelWriting();
        return failed(u"не удалось начать новую страницу PDF");
      }
      painter_->Paint(painter, page, writer.resolution() / rendered_.pixels_per_inch);
    }
    if (painter.isActive()) painter.end();
  }
  if (!file.commit()) return failed(FileErrorReason(file.error()));
  return true;
}

void DocumentWindow::Print() {
  Guarded(u"напечатать документ", [&] {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdU16String(document_->Name()));
    printer.setFromTo(1, static_cast<int>(layout_.pages.size()));
    if (!services_.chooser->ChoosePrinter(this, printer)) return;
    std::u16string reason;
    if (PrintPages(printer, printer.fromPage(), printer.toPage(), &reason)) return;
    const bool to_file = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    const std::u16string where = to_file ? u" в файл\n" + printer.outputFileName().toStdU16String()
                                         : u" на принтере «" + printer.printerName().toStdU16String() + u"»";
    services_.prompter->ShowError(this, u"Не удалось напечатать документ" + where + u"\n\n" + reason);
  });
}

bool DocumentWindow::PrintPages(QPrinter& printer, int from, int to, std::u16string* error) {
  auto failed = [&](std::u16string_view reason) {
    if (error) *error = AsSentence(reason);
    return false;
  };
  // The dialog gives 0 for both when the whole document is to be printed.
  const int count = static_cast<int>(layout_.pages.size());
  const int first = std::max(from, 1), last = to < 1 || to > count ? count : to;
  if (const std::u16string refusal = PageRangeRefusal(static_cast<size_t>(std::max(0, last - first + 1)));
      !refusal.empty()) {
    return failed(refusal);
  }
  // Printing to a file goes to a temporary first: Qt writes its PDF straight to the named
  // file and says nothing when a write fails, so only a whole file, checked, takes the
  // target's place, and a failure leaves an earlier file as it was.
  const QString target = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
  QTemporaryFile temporary;
  if (!target.isEmpty()) {
    if (!temporary.open()) return failed(u"не удалось создать временный файл: " + FileErrorReason(temporary.error()));
    temporary.close();
    printer.setOutputFileName(temporary.fileName());
  }
  const bool drawn = DrawPages(printer, from, to);
  const bool printer_failed = printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted;
  if (!target.isEmpty()) printer.setOutputFileName(target);
  if (!drawn) return failed(u"не удалось начать печать");
  if (printer_failed) return failed(u"принтер сообщил об ошибке");
  if (target.isEmpty()) return true;
  if (!IsWholePdf(temporary.fileName())) {
    return failed(u"файл PDF записан не полностью: на диске могло не хватить места");
  }
  try {
    package::WriteFileAtomically(FromQString(target), WholeFile(temporary.fileName()).toStdString());
  } catch (const package::PackageError& write_error) {
    return failed(SaveFailureReason(FromQString(target), rt::FromUtf8(package::ReasonText(write_error.reason()))));
  }
  return true;
}

bool DocumentWindow::DrawPages(QPrinter& printer, int from, int to) {
  const int count = static_cast<int>(layout_.pages.size());
  // The dialog gives 0 for both when the whole document is to be printed.
  if (from < 1) from = 1;
  if (to < 1 || to > count) to = count;
  QPainter painter;
  for (int page = from; page <= to; ++page) {
    size_t index = static_cast<size_t>(page - 1);
    // Each sheet in its own size, so a landscape section prints landscape.
    QSizeF size = painter_->PageSize(index) / rendered_.pixels_per_inch * 25.4;
    printer.setPageLayout(QPageLayout(QPageSize(size, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
    if (page == from) {
      if (!painter.begin(&printer)) return false;
    } else if (!printer.newPage()) {
      painter.end();
      return false;
    }
    painter_->Paint(painter, index, printer.resolution() / rendered_.pixels_per_inch);
  }
  if (painter.isActive()) painter.end();
  return true;
}

void DocumentWindow::UpdateTablesOfContents() {
  Guarded(
      u"обновить оглавление",
      [&] {
        std::vector<std::u16string> numbers;  // the page numbers a pass wrote, in order
        auto page_of = [this, &numbers](long story_position) {
          numbers.push_back(PageNumberOf(story_position));
          return numbers.back();
        };
        // One pass changes the document whole or not at all; the second runs on what the
        // first made, so the first is undone when anything after it fails.
        std::unique_ptr<ViewedDocument::Checkpoint> before = document_->TakeCheckpoint();
        if (document_->UpdateTablesOfContents(page_of) == 0) return;
        try {
          Reload();
          // The filled contents may take more pages than the old ones did: the second
          // pass writes the page numbers of the layout with the contents in it.
          const std::vector<std::u16string> first = std::exchange(numbers, {});
          document_->UpdateTablesOfContents(page_of);
          // The same numbers make the same contents: the layout shown is already theirs.
          if (numbers != first) Reload();
        } catch (...) {
          document_->Restore(std::move(before));
          Reload();
          throw;
        }
      },
      u"Документ остался таким, каким был до обновления.");
}

bool DocumentWindow::SaveAs() {
  bool saved = false;
  Guarded(
      u"сохранить документ", [&] { saved = SaveAsUnguarded(); }, u"Документ не сохранён и остаётся открытым.");
  return saved;
}

bool DocumentWindow::SaveAsUnguarded() {
  std::optional<std::filesystem::path> chosen = services_.chooser->ChooseSavePath(this, SuggestedSavePath(*document_));
  if (!chosen) return false;
  std::filesystem::path path = WithDocxExtension(*chosen);
  std::optional<std::u16string> failure;
  try {
    document_->SaveAs(path);
  } catch (const rt::RuntimeError& error) {
    failure = SaveFailureReason(path, error.Description());
  } catch (...) {
    // Memory, the disk, the engine's limits: in the student's words, not the library's.
    failure = SaveFailureReason(path, AsSentence(FailureReason(std::current_exception())));
  }
  if (failure) {
    services_.prompter->ShowError(this, u"Не удалось сохранить документ в файл\n" + PathText(path) + u"\n\n" +
                                            *failure + u"\n\nДокумент не сохранён и остаётся открытым.");
    return false;
  }
  UpdateTitle();
  const std::u16string saved = u"Документ сохранён в файл\n" + PathText(path);
  // Opening is offered only where the desktop has a program for it.
  if (!services_.opener->CanOpen(path)) {
    services_.prompter->ShowInformation(this, saved);
    return true;
  }
  if (services_.prompter->AskYesNo(this, saved + u"\n\nОткрыть его в программе, которая открывает документы Word?")) {
    if (!services_.opener->Open(path)) {
      services_.prompter->ShowError(this, u"Не удалось открыть файл\n" + PathText(path) +
                                              u"\n\nПрограмма для документов Word не запустилась. Документ сохранён: "
                                              u"откройте этот файл сами из его папки.");
    }
  }
  return true;
}

// A document that has never had a file of its own is work that closing would lose,
// whatever its Saved says: the student is asked before the note is gone.
bool DocumentWindow::NeedsSaveQuestion() const { return !document_->Saved() || document_->FilePath().empty(); }

void DocumentWindow::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  bool close = false;
  // A failure keeps the window open: the student's work stays on screen, unsaved but not lost.
  Guarded(u"закрыть документ", [&] {
    if (NeedsSaveQuestion()) {
      Answer answer =
          services_.prompter->AskYesNoCancel(this, u"Сохранить изменения в документе «" + document_->Name() + u"»?");
      if (answer == Answer::kCancel || (answer == Answer::kYes && !SaveAs())) return;
    }
    close = true;
  });
  if (!close) {
    event->ignore();
    return;
  }
  closed_ = true;
  event->accept();
  UnregisterDocumentWindow(this);
  // The engine lets the document go; nothing of it can fail the closing any more.
  Guarded(u"закрыть документ", [&] { document_->Close(); });
}

}  // namespace word::view
