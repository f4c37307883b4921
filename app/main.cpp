// The entry point: the one place that knows every piece. It puts the Qt view
// under the forms toolkit, the system clipboard under the Word engine, joins
// the engine to the class registry as Word.Application (behind Word itself where
// the system has it, unless --embedded-word or the EmbeddedWord setting), gives App the
// program's folder, title and version, takes the template the command line
// names, and runs Main and the event loop.
#include <QApplication>
#include <QCoreApplication>
#include <QSettings>
#include <memory>
#include <thread>
#include <vector>

#include "app/command_line.h"
#include "app/start_up.h"
#include "document/template_location.h"
#include "document/word_instance.h"
#include "platform/automation/system_servers.h"
#include "platform/clipboard/clipboard.h"
#include "platform/clipboard/qt/qt_clipboard.h"
#include "platform/forms/program.h"
#include "platform/forms/qt/qt_view.h"
#include "platform/forms/screen.h"
#include "platform/forms/view.h"
#include "platform/runtime/console_output.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/utf16.h"
#include "platform/word/convert/libreoffice_converter.h"
#include "platform/word/server/file_paths.h"
#include "platform/word/server/register.h"
#include "platform/word/view/document_windows.h"
#include "platform/word/view/install_document_windows.h"
#include "platform/word/view/program_name.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  std::vector<std::u16string> arguments;
  for (const QString& argument : QCoreApplication::arguments().mid(1)) arguments.push_back(argument.toStdU16String());
  const modMain::CommandLine command_line = modMain::ParseCommandLine(arguments);
  if (!command_line.error.empty()) {
    rt::WriteStandard(rt::StandardStream::kError,
                      rt::ToUtf8(command_line.error) + "\n" + rt::ToUtf8(modMain::kUsage) + "\n");
    return 2;
  }
  if (command_line.help) {
    rt::WriteStandard(rt::StandardStream::kOutput, rt::ToUtf8(modMain::kUsage) + "\n");
    return 0;
  }
  modMain::UseTemplateFromCommandLine(command_line.template_file);
  const std::u16string title = rt::FromUtf8(DOLMET_TITLE);
  QCoreApplication::setApplicationName(QString::fromStdU16String(title));

  forms::qt::QtView view;
  forms::SetView(&view);
  const auto system_clipboard = std::make_shared<clipboard::QtClipboard>();
  word::server::RegisterWordApplication();
  const bool embedded_word = command_line.embedded_word ||
                             QSettings(QSettings::UserScope, DOLMET_TITLE, DOLMET_TITLE).value("EmbeddedWord").toBool();
  if (!embedded_word) automation::PreferSystemServer(u"Word.Application");
  word::view::SetProgramName(title);
  word::view::InstallDocumentWindows();
  // A template in another format is converted behind the splash window, which says so and
  // can cancel it. What a killed earlier run left of its conversion is removed beside the
  // start-up rather than in its way (a long temporary folder takes a while to list): only
  // folders no run holds go, so this run's own is safe, and the removal ends before this run
  // starts a conversion of its own.
  std::jthread leftovers([] { word::convert::RemoveLeftoverConversionFolders(); });
  word::convert::SetConversionWatch({[&leftovers] {
                                       if (leftovers.joinable()) leftovers.join();
                                       modMain::ConversionStarted(word::convert::kConversionTimeBound.count());
                                     },
                                     modMain::KeepConverting, modMain::ConversionEnded});

  // The folder's name as bytes: Qt's decoding would put U+FFFD for what is not UTF-8.
  forms::App.SetPath(rt::FileNameOfPath(word::server::ProgramFolder(argv[0])));
  forms::App.SetTitle(title);
  forms::App.SetVersion(DOLMET_VERSION_MAJOR, DOLMET_VERSION_MINOR, DOLMET_VERSION_REVISION);

  // Main, then the toolkit's loop until the last window of the program is unloaded.
  int status = forms::RunProgram([&] {
    // Start-up copies the template's text and pastes it at once: that copy stays in the
    // process, so the student's clipboard still holds what it held. Putting it back after
    // a round trip through the desktop would not do: formats Qt cannot read would be lost,
    // and on X11 the restored content would vanish with the program that then owns it.
    // The document window's copy and paste use the desktop's clipboard.
    const clipboard::PrivateClipboard start_up(system_clipboard);
    modMain::Main();
  });
  // After the hand-over the document lives on in the engine's window; the
  // process lives as long as that window is open.
  if (status == 0) status = word::view::RunUntilDocumentWindowsClosed();
  // Word goes before the windowing system it may still hold windows of.
  modMain::objWord = nullptr;
  forms::SetView(nullptr);
  return status;
}
