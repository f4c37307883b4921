#pragma once
// The window in which a visible document of the engine is read and saved.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <QMainWindow>

#include <QTextCursor>

#include "platform/word/view/page_layout.h"
#include "platform/word/view/page_painter.h"
#include "platform/word/view/rendered_document.h"
#include "platform/word/view/viewed_document.h"
#include "platform/word/view/window_services.h"

class QAction;
class QPrinter;
class QLabel;
class QAbstractScrollArea;

namespace word::view {

class DocumentWindow : public QMainWindow {
  Q_OBJECT

 public:
  DocumentWindow(std::shared_ptr<ViewedDocument> document, WindowServices services, QWidget* parent = nullptr);
  ~DocumentWindow() override;

  // Every action below runs inside one guard (action_guard.h): whatever fails in it is told
  // to the student in Russian and leaves the window and the document as they were.

  // The whole of "Сохранить как…": choose a path, write through the
  // document's own atomic SaveAs, report a failure, offer to open the file.
  // True when the document was written.
  bool SaveAs();
  // Renders the document again from its parts (it may have changed since)
  // and lays it out as pages.
  void Reload();
  // "Экспорт в PDF…": choose a path, write the pages there atomically. True when written.
  bool ExportPdf();
  // Writes the pages to `path` (through a temporary beside it, then renamed);
  // false, with the reason in `error`, when it could not.
  bool WritePdf(const std::filesystem::path& path, QString* error = nullptr);
  // "Печать…": the print dialog, then the same pages on the printer; a failure
  // reported with its reason.
  void Print();
  // Prints pages `from` to `to` (1-based; 0 or out of range means the document's ends)
  // on `printer`, each sheet in its own size, and checks the printer's state after
  // drawing. A PDF printer's file is written whole (through a temporary, checked, then
  // put in place atomically) or not at all. False, with the reason in Russian in
  // `error`, when the printing failed.
  bool PrintPages(QPrinter& printer, int from, int to, std::u16string* error = nullptr);
  // "Обновить оглавление": fills the tables of contents with this layout's
  // page numbers, twice so that the numbers stay right after the contents grew.
  // A failure in either pass (the update's own limits among them) puts the
  // document back as it was before the first.
  void UpdateTablesOfContents();
  // Brings the selection into view and puts the caret there.
  void ScrollToSelection();
  // The sheet enlarged (2.0) or reduced (0.5); kept between kMinZoom and kMaxZoom.
  void SetZoom(double zoom);
  double Zoom() const { return zoom_; }
  // The text is laid out at this density, whatever the screen's: a twip is a
  // pixel, and fonts are 15 times their screen size, so that rounding a line
  // height to a whole pixel costs nothing and the pages break where they break
  // in print. The sheets are drawn scaled down to the screen and the zoom.
  static constexpr double kLayoutPixelsPerInch = 1440;
  // Layout pixels to screen pixels at the current zoom.
  double ScreenScale() const;
  static constexpr double kMinZoom = 0.5;
  // The most pages one PDF export or one printing draws. Qt's PDF writer takes some tens of
  // microseconds a page, so that past this a document's pages could not be written in a
  // couple of seconds; no note comes near it. A longer range is refused (PageRangeRefusal).
  static constexpr size_t kMaxDrawnPages = 20000;
  static constexpr double kMaxZoom = 3.0;

  ViewedDocument& Document() const { return *document_; }
  QTextDocument* TextDocument() const { return rendered_.text.get(); }
  // Page geometry and story positions of the text (its text itself is TextDocument()).
  const RenderedDocument& Rendered() const { return rendered_; }
  const PageLayout& Layout() const { return layout_; }
  // The view of the sheets, with the scroll bars.
  QAbstractScrollArea* ScrollArea() const;
  // The view the sheets are drawn in (those in view; snapshots draw them from PagePainter).
  QWidget* Page() const;
  // The page most of the view shows (0 for the first), as "Страница N из M" tells it.
  size_t PageInView() const;
  QString StatusText() const;
  // Where the caret stands in the text (the selection, or a document end).
  const QTextCursor& Caret() const { return caret_; }
  // The printed page number of the paragraph that starts at a story position.
  std::u16string PageNumberOf(long story_position) const;
  QAction* PdfAction() const { return pdf_; }
  QAction* PrintAction() const { return print_; }
  QAction* UpdateContentsAction() const { return update_contents_; }
  QAction* SaveAsAction() const { return save_as_; }
  QAction* ZoomInAction() const { return zoom_in_; }
  QAction* ZoomOutAction() const { return zoom_out_; }
  QAction* ZoomResetAction() const { return zoom_reset_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs one action inside the window's guard (RunGuarded); false when it failed.
  bool Guarded(std::u16string_view what, const std::function<void()>& action, std::u16string_view outcome = {});
  bool SaveAsUnguarded();
  // Draws the pages on the printer; false when it would not start or take a page.
  bool DrawPages(QPrinter& printer, int from, int to);
  void UpdateTitle();
  void UpdateStatus();
  // Scrolls so that `text_position` is a third down the view.
  void ScrollToText(int text_position);
  // True when closing now would lose work: never saved to a file, or changed since.
  bool NeedsSaveQuestion() const;

  std::shared_ptr<ViewedDocument> document_;
  WindowServices services_;
  RenderedDocument rendered_;
  PageLayout layout_;
  std::unique_ptr<PagePainter> painter_;
  QTextCursor caret_;
  class PagesView* pages_ = nullptr;
  QLabel* status_ = nullptr;
  QAction* pdf_ = nullptr;
  QAction* print_ = nullptr;
  QAction* update_contents_ = nullptr;
  QAction* save_as_ = nullptr;
  QAction* zoom_in_ = nullptr;
  QAction* zoom_out_ = nullptr;
  QAction* zoom_reset_ = nullptr;
  double zoom_ = 1;
  bool scrolled_once_ = false;
  bool closed_ = false;
};

// Why `count` pages are not drawn into one PDF or one printing, in Russian; empty when they may be.
std::u16string PageRangeRefusal(size_t count);

// The zoom at which a sheet `page_width` pixels wide (at 100 %), with the grey
// around it, fits `available_width`: 1 when it fits as it is, never below
// the window's smallest zoom, in steps of 5 %.
double FitZoom(int available_width, int page_width);

}  // namespace word::view
