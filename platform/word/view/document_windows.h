#pragma once
// The engine's document windows as a whole: showing a document, counting
// the open windows, and running the event loop until the last one closes.
//
// The program's entry point runs the forms toolkit's loop first (it ends
// when the last form unloads), then RunUntilDocumentWindowsClosed(), which
// returns at once when no document window is open. So the process lives while
// a window of the program or of the engine is open.
//
// QApplication::quitOnLastWindowClosed does not matter here: the forms
// toolkit's Qt view turns it off (the toolkit decides when the program ends),
// and RunUntilDocumentWindowsClosed() quits its loop itself when the count
// drops to zero. Were it left on, it would do no harm either: Qt quits only
// when no window at all is visible, forms and document windows alike.
#include <memory>
#include <vector>

#include <QObject>

#include "platform/word/view/viewed_document.h"
#include "platform/word/view/window_services.h"

namespace word::view {

class DocumentWindow;

// Shows `document` in its window: a new one, or the one already showing it
// (the engine may be made visible twice), drawn afresh. Scrolls to the
// selection. Needs a QApplication.
DocumentWindow* ShowDocumentWindow(std::shared_ptr<ViewedDocument> document, WindowServices services);
DocumentWindow* ShowDocumentWindow(std::shared_ptr<ViewedDocument> document);

// Document windows that are open (created and not yet closed).
int OpenWindowCount();
// The open windows, oldest first; a test saves the visible document through
// the window's own SaveAs with these.
std::vector<DocumentWindow*> OpenDocumentWindows();

// Runs the Qt event loop while any document window is open; returns its exit
// code, or 0 at once when none is open.
int RunUntilDocumentWindowsClosed();

// Emits lastWindowClosed() when the count drops to zero.
class DocumentWindowsNotifier : public QObject {
  Q_OBJECT
 signals:
  void lastWindowClosed();
};
DocumentWindowsNotifier& Notifier();

// Kept by DocumentWindow itself.
void RegisterDocumentWindow(DocumentWindow* window);
void UnregisterDocumentWindow(DocumentWindow* window);

}  // namespace word::view
