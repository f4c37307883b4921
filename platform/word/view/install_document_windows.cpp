#include "platform/word/view/install_document_windows.h"

#include <QApplication>

#include "platform/word/server/show_document.h"
#include "platform/word/view/document_windows.h"
#include "platform/word/view/server_viewed_document.h"

namespace word::view {

void InstallDocumentWindows() { InstallDocumentWindows(QtWindowServices()); }

void InstallDocumentWindows(const WindowServices& services) {
  server::SetShowDocumentHandler([services](std::shared_ptr<server::Document> document) {
    // Without a widget application (a script run, a headless test) there is
    // nothing to draw on, and being visible shows nothing.
    if (!document || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    ShowDocumentWindow(std::make_shared<ServerViewedDocument>(std::move(document)), services);
  });
}

}  // namespace word::view
