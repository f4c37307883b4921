#pragma once
// The window in which a visible document of the engine is read and saved.
#include <memory>

#include <QMainWindow>

#include "platform/word/view/rendered_document.h"
#include "platform/word/view/viewed_document.h"
#include "platform/word/view/window_services.h"

class QAction;
class QScrollArea;
class QTextEdit;

namespace word::view {

class DocumentWindow : public QMainWindow {
  Q_OBJECT

 public:
  DocumentWindow(std::shared_ptr<ViewedDocument> document, WindowServices services, QWidget* parent = nullptr);
  ~DocumentWindow() override;

  // The whole of "Сохранить как…": choose a path, write through the
  // document's own atomic SaveAs, report a failure, offer to open the file.
  // True when the document was written.
  bool SaveAs();
  // Renders the document again from its parts (it may have changed since).
  void Reload();
  // Brings the selection into view and puts the caret there.
  void ScrollToSelection();
  // The sheet enlarged (2.0) or reduced (0.5); kept between kMinZoom and kMaxZoom.
  void SetZoom(double zoom);
  double Zoom() const { return zoom_; }
  static constexpr double kMinZoom = 0.5;
  static constexpr double kMaxZoom = 3.0;

  ViewedDocument& Document() const { return *document_; }
  QTextDocument* TextDocument() const;
  // Page geometry and story positions of the text (its text itself is TextDocument()).
  const RenderedDocument& Rendered() const { return rendered_; }
  QScrollArea* ScrollArea() const { return scroll_; }
  // The white sheet the text is drawn on (its whole height, for snapshots).
  QWidget* Page() const { return page_; }
  QAction* SaveAsAction() const { return save_as_; }
  QAction* ZoomInAction() const { return zoom_in_; }
  QAction* ZoomOutAction() const { return zoom_out_; }
  QAction* ZoomResetAction() const { return zoom_reset_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateTitle();
  void FitPageHeight();
  // True when closing now would lose work: never saved to a file, or changed since.
  bool NeedsSaveQuestion() const;

  std::shared_ptr<ViewedDocument> document_;
  WindowServices services_;
  RenderedDocument rendered_;
  QScrollArea* scroll_ = nullptr;
  QWidget* page_ = nullptr;
  QTextEdit* text_ = nullptr;
  QAction* save_as_ = nullptr;
  QAction* zoom_in_ = nullptr;
  QAction* zoom_out_ = nullptr;
  QAction* zoom_reset_ = nullptr;
  double zoom_ = 1;
  bool scrolled_once_ = false;
  bool closed_ = false;
};

// The zoom at which a sheet `page_width` pixels wide (at 100 %), with the grey
// around it, fits `available_width`: 1 when it fits as it is, never below
// the window's smallest zoom, in steps of 5 %.
double FitZoom(int available_width, int page_width);

}  // namespace word::view
