#include "platform/word/view/document_windows.h"

#include <algorithm>
#include <vector>

#include <QApplication>

#include "platform/word/view/document_window.h"

namespace word::view {

namespace {

std::vector<DocumentWindow*>& Windows() {
  static std::vector<DocumentWindow*> windows;
  return windows;
}

WindowServices& DefaultServices() {
  static WindowServices services;
  return services;
}

}  // namespace

DocumentWindowsNotifier& Notifier() {
  static DocumentWindowsNotifier* notifier = new DocumentWindowsNotifier;  // lives as long as the process
  return *notifier;
}

void RegisterDocumentWindow(DocumentWindow* window) {
  std::vector<DocumentWindow*>& windows = Windows();
  if (std::find(windows.begin(), windows.end(), window) == windows.end()) windows.push_back(window);
}

void UnregisterDocumentWindow(DocumentWindow* window) {
  std::vector<DocumentWindow*>& windows = Windows();
  auto found = std::find(windows.begin(), windows.end(), window);
  if (found == windows.end()) return;
  windows.erase(found);
  if (windows.empty()) emit Notifier().lastWindowClosed();
}

int OpenWindowCount() { return static_cast<int>(Windows().size()); }

std::vector<DocumentWindow*> OpenDocumentWindows() { return Windows(); }

DocumentWindow* ShowDocumentWindow(std::shared_ptr<ViewedDocument> document) {
  if (!DefaultServices().chooser) DefaultServices() = QtWindowServices();
  return ShowDocumentWindow(std::move(document), DefaultServices());
}

DocumentWindow* ShowDocumentWindow(std::shared_ptr<ViewedDocument> document, WindowServices services) {
  for (DocumentWindow* window : Windows()) {
    if (window->Document().Identity() == document->Identity()) {
      // Shown again after being hidden: the document may have changed meanwhile.
      window->Reload();
      window->ScrollToSelection();
      window->show();
      window->raise();
      window->activateWindow();
      return window;
    }
  }
  auto* window = new DocumentWindow(std::move(document), std::move(services));
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

int RunUntilDocumentWindowsClosed() {
  if (OpenWindowCount() == 0) return 0;
  QMetaObject::Connection quit = QObject::connect(&Notifier(), &DocumentWindowsNotifier::lastWindowClosed, qApp,
                                                  &QCoreApplication::quit, Qt::QueuedConnection);
  // exec() rather than a nested QEventLoop: the forms toolkit's loop ended
  // with quit(), and Qt refuses to start a plain QEventLoop after that until
  // the application's own exec() clears the request.
  int code = QApplication::exec();
  QObject::disconnect(quit);
  return code;
}

}  // namespace word::view
