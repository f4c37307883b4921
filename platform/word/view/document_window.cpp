#include "platform/word/view/document_window.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QCloseEvent>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/runtime/runtime_error.h"
#include "platform/runtime/utf16.h"
#include "platform/word/view/document_windows.h"
#include "platform/word/view/program_name.h"
#include "platform/word/view/save_path.h"

namespace word::view {

namespace {

constexpr int kPageGap = 24;  // grey around the sheet, in pixels
constexpr int kWindowChrome = 40;  // scroll bar and frame, roughly
constexpr double kZoomStep = 1.2;

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

std::u16string PathText(const std::filesystem::path& path) { return ToQString(path).toStdU16String(); }

}  // namespace

DocumentWindow::DocumentWindow(std::shared_ptr<ViewedDocument> document, WindowServices services, QWidget* parent)
    : QMainWindow(parent), document_(std::move(document)), services_(std::move(services)) {
  setAttribute(Qt::WA_DeleteOnClose);

  QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
  save_as_ = file->addAction(QStringLiteral("Сохранить как…"));
  // No plain Save: both keys open Save As, with the last file offered once there is one.
  save_as_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_S)});
  connect(save_as_, &QAction::triggered, this, [this] { SaveAs(); });
  file->addSeparator();
  QAction* close_action = file->addAction(QStringLiteral("Закрыть"));
  close_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  connect(close_action, &QAction::triggered, this, &QWidget::close);

  QMenu* view = menuBar()->addMenu(QStringLiteral("Вид"));
  zoom_in_ = view->addAction(QStringLiteral("Крупнее"));
  zoom_in_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  connect(zoom_in_, &QAction::triggered, this, [this] { SetZoom(zoom_ * kZoomStep); });
  zoom_out_ = view->addAction(QStringLiteral("Мельче"));
  zoom_out_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  connect(zoom_out_, &QAction::triggered, this, [this] { SetZoom(zoom_ / kZoomStep); });
  zoom_reset_ = view->addAction(QStringLiteral("Обычный размер"));
  zoom_reset_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  connect(zoom_reset_, &QAction::triggered, this, [this] { SetZoom(1); });

  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setWidgetResizable(false);
  QPalette grey = scroll_->palette();
  grey.setColor(QPalette::Window, QColor(0xA0, 0xA0, 0xA0));
  scroll_->setPalette(grey);
  scroll_->setBackgroundRole(QPalette::Window);
  setCentralWidget(scroll_);

  QWidget* sheet_holder = new QWidget;
  sheet_holder->setAutoFillBackground(false);
  auto* holder_layout = new QVBoxLayout(sheet_holder);
  holder_layout->setContentsMargins(kPageGap, kPageGap, kPageGap, kPageGap);
  page_ = new QWidget;
  page_->setAutoFillBackground(true);
  QPalette white = page_->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  white.setColor(QPalette::Text, Qt::black);
  page_->setPalette(white);
  auto* page_layout = new QVBoxLayout(page_);
  page_layout->setContentsMargins(0, 0, 0, 0);
  text_ = new QTextEdit;
  text_->setReadOnly(true);
  // Read-only, but the caret shows where the selection is and text can be copied.
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->setFrameShape(QFrame::NoFrame);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text_->setPalette(white);
  page_layout->addWidget(text_);
  // The text edit is as tall as the text, so the sheet's scroll area has to
  // follow the caret when it is moved with the keyboard.
  connect(text_, &QTextEdit::cursorPositionChanged, this, [this] {
    QPoint caret = text_->mapTo(scroll_->widget(), text_->cursorRect().center());
    scroll_->ensureVisible(caret.x(), caret.y(), 20, 40);
  });
  holder_layout->addWidget(page_);
  scroll_->setWidget(sheet_holder);

  Reload();
  UpdateTitle();

  // On a screen narrower than the sheet the window starts zoomed out to fit.
  QSize available = screen() ? screen()->availableGeometry().size() : QSize(1024, 768);
  double fit = FitZoom(available.width(), page_->width());
  if (fit < 1) SetZoom(fit);
  int width = page_->width() + 2 * kPageGap + kWindowChrome;
  resize(std::min(width, available.width()), available.height() * 9 / 10);

  text_->viewport()->installEventFilter(this);
  scroll_->viewport()->installEventFilter(this);
  text_->setFocus();
  RegisterDocumentWindow(this);
}

bool DocumentWindow::eventFilter(QObject* watched, QEvent* event) {
  // The text edit never scrolls itself (it is as tall as the text) but would
  // swallow the wheel: the sheet's scroll area takes it instead.
  if (event->type() == QEvent::Wheel && (watched == text_->viewport() || watched == scroll_->viewport())) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      if (wheel->angleDelta().y() != 0) SetZoom(wheel->angleDelta().y() > 0 ? zoom_ * kZoomStep : zoom_ / kZoomStep);
      return true;
    }
    if (watched == text_->viewport()) {
      QCoreApplication::sendEvent(scroll_->viewport(), event);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

DocumentWindow::~DocumentWindow() { UnregisterDocumentWindow(this); }

QTextDocument* DocumentWindow::TextDocument() const { return text_->document(); }

void DocumentWindow::Reload() {
  rendered_ = RenderDocument(*document_, text_->logicalDpiX(), zoom_);
  // The text edit owns the text from here (and deletes the one it replaces).
  QTextDocument* text = rendered_.text.release();
  text->setParent(text_);
  text_->setDocument(text);
  int page_width = static_cast<int>(rendered_.PagePixels(rendered_.page.width) + 0.5);
  page_->setFixedWidth(page_width);
  text_->setFixedWidth(page_width);
  connect(text->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          [this] { FitPageHeight(); });
  FitPageHeight();
}

void DocumentWindow::FitPageHeight() {
  QTextDocument* text = text_->document();
  int page_height = static_cast<int>(rendered_.PagePixels(rendered_.page.height) + 0.5);
  int height = std::max(page_height, static_cast<int>(text->size().height() + 0.5));
  text_->setFixedHeight(height);
  page_->setFixedHeight(height);
  scroll_->widget()->adjustSize();
}

void DocumentWindow::SetZoom(double zoom) {
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  if (std::abs(zoom - zoom_) < 1e-9) return;
  // Keep the caret, and the same part of the text in view.
  int caret = text_->textCursor().position();
  QScrollBar* bar = scroll_->verticalScrollBar();
  double share = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0;
  zoom_ = zoom;
  Reload();
  QTextCursor cursor(text_->document());
  cursor.setPosition(std::min(caret, text_->document()->characterCount() - 1));
  {
    QSignalBlocker quiet(text_);  // no scrolling to the caret: the view keeps its place
    text_->setTextCursor(cursor);
  }
  bar->setValue(static_cast<int>(share * bar->maximum() + 0.5));
}

double FitZoom(int available_width, int page_width) {
  int needed = page_width + 2 * kPageGap + kWindowChrome;
  if (page_width <= 0 || needed <= available_width) return 1;
  double fit = std::floor(double(available_width) / needed * 20) / 20;
  return std::max(DocumentWindow::kMinZoom, fit);
}

void DocumentWindow::UpdateTitle() { setWindowTitle(Q(WindowTitle(document_->Name()))); }

void DocumentWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!scrolled_once_) {
    scrolled_once_ = true;
    ScrollToSelection();
  }
}

void DocumentWindow::ScrollToSelection() {
  int position = rendered_.TextPosition(document_->SelectionStart(), *text_->document());
  QTextCursor cursor(text_->document());
  cursor.setPosition(position);
  text_->setTextCursor(cursor);
  FitPageHeight();
  if (position == 0) {
    // The document start is the top of the sheet, margin included.
    scroll_->verticalScrollBar()->setValue(0);
    scroll_->horizontalScrollBar()->setValue(0);
    return;
  }
  QRect caret = text_->cursorRect(cursor);
  QPoint in_holder = text_->mapTo(scroll_->widget(), caret.center());
  scroll_->ensureVisible(in_holder.x(), in_holder.y(), 50, scroll_->viewport()->height() / 3);
}

bool DocumentWindow::SaveAs() {
  std::optional<std::filesystem::path> chosen = services_.chooser->ChooseSavePath(this, SuggestedSavePath(*document_));
  if (!chosen) return false;
  std::filesystem::path path = WithDocxExtension(*chosen);
  std::optional<std::u16string> failure;
  try {
    document_->SaveAs(path);
  } catch (const rt::RuntimeError& error) {
    failure = SaveFailureReason(path, error.Description());
  } catch (const std::exception& error) {
    failure = SaveFailureReason(path, rt::FromUtf8(error.what()));
  } catch (...) {
    failure = SaveFailureReason(path, u"неизвестная ошибка");
  }
  if (failure) {
    services_.prompter->ShowError(this, u"Не удалось сохранить документ в файл\n" + PathText(path) + u"\n\n" + *failure +
                                            u"\n\nДокумент не сохранён и остаётся открытым.");
    return false;
  }
  UpdateTitle();
  if (services_.prompter->AskYesNo(this, u"Документ сохранён в файл\n" + PathText(path) +
                                             u"\n\nОткрыть его в программе, которая открывает документы Word?")) {
    if (!services_.opener->Open(path)) {
      services_.prompter->ShowError(this, u"Не удалось открыть файл\n" + PathText(path) +
                                              u"\n\nНа компьютере нет программы, которая открывает документы Word.");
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
  if (NeedsSaveQuestion()) {
    Answer answer = services_.prompter->AskYesNoCancel(
        this, u"Сохранить изменения в документе «" + document_->Name() + u"»?");
    if (answer == Answer::kCancel || (answer == Answer::kYes && !SaveAs())) {
      event->ignore();
      return;
    }
  }
  closed_ = true;
  event->accept();
  UnregisterDocumentWindow(this);
  document_->Close();
}

}  // namespace word::view
