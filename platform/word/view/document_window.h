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

  ViewedDocument& Document() const { return *document_; }
  QTextDocument* TextDocument() const;
  // Page geometry and story positions of the text (its text itself is TextDocument()).
  const RenderedDocument& Rendered() const { return rendered_; }
  QScrollArea* ScrollArea() const { return scroll_; }
  // The white sheet the text is drawn on (its whole height, for snapshots).
  QWidget* Page() const { return page_; }
  QAction* SaveAsAction() const { return save_as_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateTitle();
  void FitPageHeight();
  // True when closing now would lose work: changes not saved (never, or since the last save).
  bool NeedsSaveQuestion() const;

  std::shared_ptr<ViewedDocument> document_;
  WindowServices services_;
  RenderedDocument rendered_;
  QScrollArea* scroll_ = nullptr;
  QWidget* page_ = nullptr;
  QTextEdit* text_ = nullptr;
  QAction* save_as_ = nullptr;
  bool scrolled_once_ = false;
  bool closed_ = false;
};

}  // namespace word::view
