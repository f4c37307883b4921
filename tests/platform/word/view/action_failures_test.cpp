// Every action of the document window driven into every kind of failure (the engine's size
// limit, memory that runs out, the disk), on the shipped template through the real engine:
// the student reads which action failed and why, in Russian; the document is as it was; and
// Save As then writes the note.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <QAction>
#include <QPrinter>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include "fake_services.h"
#include "platform/runtime/utf16.h"
#include "platform/word/package/package.h"
#include "platform/word/package/package_error.h"
#include "platform/word/server/document.h"
#include "platform/word/server/engine.h"
#include "platform/word/view/document_window.h"
#include "platform/word/view/program_name.h"
#include "platform/word/view/save_path.h"
#include "platform/word/view/server_viewed_document.h"
#include "tests/support/bounded_child.h"

namespace word::view {
namespace {

#ifdef DOLMET_TEMPLATE_FILE

// The engine's document with a seam: the armed call throws, once.
class FailingDocument : public ViewedDocument {
 public:
  enum class Call { kName, kSaveAs, kFirstUpdate, kSecondUpdate };

  explicit FailingDocument(std::shared_ptr<server::Document> document)
      : engine_(std::make_shared<ServerViewedDocument>(std::move(document))) {}

  void Arm(Call call, std::function<void()> failure) {
    armed_ = call;
    failure_ = std::move(failure);
    updates_ = 0;
  }

  std::u16string Name() const override {
    Fail(Call::kName);
    return engine_->Name();
  }
  std::optional<std::string> PartBytes(std::string_view part_name) const override {
    return engine_->PartBytes(part_name);
  }
  std::optional<ParsedPart> Parsed(std::string_view part_name) const override { return engine_->Parsed(part_name); }
  void SaveAs(const std::filesystem::path& path) override {
    Fail(Call::kSaveAs);
    engine_->SaveAs(path);
  }
  bool Saved() const override { return engine_->Saved(); }
  std::filesystem::path FilePath() const override { return engine_->FilePath(); }
  long SelectionStart() const override { return engine_->SelectionStart(); }
  void Close() override { engine_->Close(); }
  int UpdateTablesOfContents(const std::function<std::u16string(long)>& page_of) override {
    Fail(++updates_ == 1 ? Call::kFirstUpdate : Call::kSecondUpdate);
    return engine_->UpdateTablesOfContents(page_of);
  }
  std::unique_ptr<Checkpoint> TakeCheckpoint() const override { return engine_->TakeCheckpoint(); }
  void Restore(std::unique_ptr<Checkpoint> checkpoint) override { engine_->Restore(std::move(checkpoint)); }

 private:
  void Fail(Call call) const {
    if (!failure_ || armed_ != call) return;
    const std::function<void()> failure = std::move(failure_);
    failure_ = nullptr;
    failure();
  }

  std::shared_ptr<ServerViewedDocument> engine_;
  Call armed_ = Call::kName;
  mutable std::function<void()> failure_;
  int updates_ = 0;
};

struct Failure {
  const char* name;
  std::function<void()> raise;
  std::u16string reason;  // as the message gives it
};

const Failure kFailures[] = {
    {"the engine's size limit",
     [] { throw package::PackageError(package::ErrorReason::kTooLarge, {}, "word/document.xml"); },
     u"Документ слишком велик или подозрительно сильно сжат."},
    {"memory ran out", [] { throw std::bad_alloc(); }, u"Недостаточно памяти."},
    {"the disk is full",
     [] { throw std::filesystem::filesystem_error("write", std::make_error_code(std::errc::no_space_on_device)); },
     u"На диске недостаточно места."},
};

// Every letter of the message is Russian, but in the names given (paths, "PDF").
bool ReadsInRussian(std::u16string message, const std::u16string& path) {
  for (const std::u16string& name : {path, std::u16string(u"PDF")}) {
    for (size_t at = message.find(name); !name.empty() && at != std::u16string::npos; at = message.find(name))
      message.erase(at, name.size());
  }
  for (char16_t c : message) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return false;
  }
  return true;
}

class ActionFailuresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    SetProgramName(u"Dolmet");
    engine_document_ =
        server::Document::Create(engine_, package::Package::ReadFile(DOLMET_TEMPLATE_FILE), u"Документ1", {});
    document_ = std::make_shared<FailingDocument>(engine_document_);
    window_ = std::make_unique<DocumentWindow>(document_, WindowServices{chooser_, prompter_, opener_});
  }
  std::filesystem::path InFolder(const char* name) const {
    return FromQString(folder_.path()) / std::filesystem::path(name);
  }
  // Save As to a new file now works and writes a document the engine reads back.
  void ExpectSaveAsWorks(const char* name) {
    const size_t errors = prompter_->errors.size();
    chooser_->answers.push_back(InFolder(name));
    window_->SaveAsAction()->trigger();
    EXPECT_EQ(prompter_->errors.size(), errors) << rt::ToUtf8(prompter_->errors.back());
    EXPECT_NO_THROW(package::Package::ReadFile(InFolder(name)));
  }

  QTemporaryDir folder_;
  std::shared_ptr<server::Engine> engine_ = std::make_shared<server::Engine>();
  std::shared_ptr<server::Document> engine_document_;
  std::shared_ptr<FailingDocument> document_;
  std::shared_ptr<testing::FakeChooser> chooser_ = std::make_shared<testing::FakeChooser>();
  std::shared_ptr<testing::FakePrompter> prompter_ = std::make_shared<testing::FakePrompter>();
  std::shared_ptr<testing::FakeOpener> opener_ = std::make_shared<testing::FakeOpener>();
  std::unique_ptr<DocumentWindow> window_;
};

TEST_F(ActionFailuresTest, EachActionReportsEachFailureAndLeavesTheDocumentToSave) {
  struct Action {
    const char* name;
    FailingDocument::Call call;
    std::function<void(DocumentWindow&)> run;
    std::u16string head;  // how the message begins
    std::u16string tail;  // and how it ends, after the reason
  };
  const Action actions[] = {
      {"F9, its first pass", FailingDocument::Call::kFirstUpdate,
       [](DocumentWindow& w) { w.UpdateContentsAction()->trigger(); }, u"Не удалось обновить оглавление.\n\n",
       u"\n\nДокумент остался таким, каким был до обновления."},
      // The first pass has changed the document when the second fails.
      {"F9, its second pass", FailingDocument::Call::kSecondUpdate,
       [](DocumentWindow& w) { w.UpdateContentsAction()->trigger(); }, u"Не удалось обновить оглавление.\n\n",
       u"\n\nДокумент остался таким, каким был до обновления."},
      {"PDF export", FailingDocument::Call::kName, [](DocumentWindow& w) { w.PdfAction()->trigger(); },
       u"Не удалось сохранить документ в формате PDF.\n\n", u""},
      {"print", FailingDocument::Call::kName, [](DocumentWindow& w) { w.PrintAction()->trigger(); },
       u"Не удалось напечатать документ.\n\n", u""},
      {"Save As", FailingDocument::Call::kSaveAs, [](DocumentWindow& w) { w.SaveAsAction()->trigger(); },
       u"Не удалось сохранить документ в файл\n", u"\n\nДокумент не сохранён и остаётся открытым."},
  };
  chooser_->pdf_answer = InFolder("Записка.pdf");
  chooser_->printer_answer = [this](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(ToQString(InFolder("печать.pdf")));
    return true;
  };
  int saves = 0;
  for (const Action& action : actions) {
    for (const Failure& failure : kFailures) {
      SCOPED_TRACE(std::string(action.name) + ", " + failure.name);
      const std::string story_before = engine_document_->story().ToXml();
      const bool saved_before = engine_document_->Saved();
      chooser_->answers.push_back(InFolder("неудача.docx"));
      document_->Arm(action.call, failure.raise);
      prompter_->errors.clear();

      action.run(*window_);

      ASSERT_EQ(prompter_->errors.size(), 1u);
      const std::u16string& message = prompter_->errors[0];
      EXPECT_TRUE(message.starts_with(action.head)) << rt::ToUtf8(message);
      EXPECT_TRUE(message.ends_with(failure.reason + action.tail)) << rt::ToUtf8(message);
      EXPECT_TRUE(ReadsInRussian(message, ToQString(InFolder("неудача.docx")).toStdU16String())) << rt::ToUtf8(message);
      EXPECT_TRUE(engine_document_->story().ToXml() == story_before) << "the document changed";
      EXPECT_EQ(engine_document_->Saved(), saved_before);
      chooser_->answers.clear();
      ExpectSaveAsWorks(("записка" + std::to_string(++saves) + ".docx").c_str());
    }
  }
  // Nothing was printed or exported halfway.
  EXPECT_FALSE(std::filesystem::exists(InFolder("Записка.pdf")));
  EXPECT_FALSE(std::filesystem::exists(InFolder("печать.pdf")));
  EXPECT_FALSE(std::filesystem::exists(InFolder("неудача.docx")));
}

// A failure while closing keeps the window open, with the work in it.
TEST_F(ActionFailuresTest, AFailedSaveOnClosingKeepsTheWindowOpen) {
  prompter_->three_way = {Answer::kYes};
  chooser_->answers.push_back(InFolder("записка.docx"));
  document_->Arm(FailingDocument::Call::kSaveAs, [] { throw std::bad_alloc(); });
  window_->UpdateContentsAction()->trigger();  // a change, so closing asks
  window_->show();
  EXPECT_FALSE(window_->close());
  EXPECT_TRUE(window_->isVisible());
  ASSERT_EQ(prompter_->errors.size(), 1u);
  EXPECT_TRUE(prompter_->errors[0].ends_with(u"Недостаточно памяти.\n\nДокумент не сохранён и остаётся открытым."));
  ExpectSaveAsWorks("потом.docx");
}

// A disk that fills up under the PDF export and under printing to a file (a child whose
// files may not grow past a few kilobytes): each says so, in Russian, and leaves the file
// it was to replace as it was; once there is room again, Save As writes the note.
TEST_F(ActionFailuresTest, AFullDiskFailsThePdfAndThePrintoutAndSaveAsWorksAfterwards) {
  const dolmet::testing::ChildEnd end = dolmet::testing::RunInChild([&]() -> std::string {
    { std::ofstream(InFolder("печать.pdf")) << "old"; }
    chooser_->pdf_answer = InFolder("Записка.pdf");
    chooser_->printer_answer = [this](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(ToQString(InFolder("печать.pdf")));
      return true;
    };
    rlimit small{8192, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &small);
    window_->PdfAction()->trigger();
    window_->PrintAction()->trigger();
    rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &unlimited);

    if (prompter_->errors.size() != 2) return "errors: " + std::to_string(prompter_->errors.size());
    const std::u16string pdf = ToQString(InFolder("Записка.pdf")).toStdU16String();
    // Past a file-size limit a write fails as EFBIG, which Qt tells from a full disk's ENOSPC
    // only as a write error.
    if (prompter_->errors[0] != u"Не удалось сохранить документ в файл\n" + pdf + u"\n\nОшибка записи файла.") {
      return "PDF: " + rt::ToUtf8(prompter_->errors[0]);
    }
    const std::u16string printout = ToQString(InFolder("печать.pdf")).toStdU16String();
    if (!prompter_->errors[1].starts_with(u"Не удалось напечатать документ в файл\n" + printout + u"\n\n") ||
        !ReadsInRussian(prompter_->errors[1], printout)) {
      return "print: " + rt::ToUtf8(prompter_->errors[1]);
    }
    if (std::filesystem::exists(InFolder("Записка.pdf"))) return "a PDF was left";
    std::ifstream old(InFolder("печать.pdf"));
    if (std::string(std::istreambuf_iterator<char>(old), {}) != "old") return "the old printout was replaced";
    ExpectSaveAsWorks("записка.docx");
    return HasFailure() ? "Save As failed" : "";
  });
  EXPECT_TRUE(end.Succeeded()) << end.Describe();
}

#endif

}  // namespace
}  // namespace word::view
