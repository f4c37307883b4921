#pragma once
// Scripted answers for the window's dialogs, recording what was asked.
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/word/view/window_services.h"

namespace word::view::testing {

class FakeChooser : public FileChooser {
 public:
  std::optional<std::filesystem::path> ChooseSavePath(QWidget*, const std::filesystem::path& suggested) override {
    suggestions.push_back(suggested);
    if (answers.empty()) return std::nullopt;
    std::optional<std::filesystem::path> answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::optional<std::filesystem::path> ChoosePdfPath(QWidget*, const std::filesystem::path& suggested) override {
    pdf_suggestions.push_back(suggested);
    return pdf_answer;
  }
  bool ChoosePrinter(QWidget*, QPrinter& printer) override { return printer_answer && printer_answer(printer); }
  std::deque<std::optional<std::filesystem::path>> answers;
  // Sets up the printer as the user would in the dialog; none: the dialog is cancelled.
  std::function<bool(QPrinter&)> printer_answer;
  std::vector<std::filesystem::path> suggestions;
  std::optional<std::filesystem::path> pdf_answer;
  std::vector<std::filesystem::path> pdf_suggestions;
};

class FakePrompter : public Prompter {
 public:
  Answer AskYesNoCancel(QWidget*, const std::u16string& question) override {
    questions.push_back(question);
    Answer answer = three_way.empty() ? Answer::kCancel : three_way.front();
    if (!three_way.empty()) three_way.pop_front();
    return answer;
  }
  bool AskYesNo(QWidget*, const std::u16string& question) override {
    questions.push_back(question);
    return open_after_save;
  }
  void ShowError(QWidget*, const std::u16string& message) override { errors.push_back(message); }
  void ShowInformation(QWidget*, const std::u16string& message) override { information.push_back(message); }

  std::deque<Answer> three_way;
  bool open_after_save = false;
  std::vector<std::u16string> questions;
  std::vector<std::u16string> errors;
  std::vector<std::u16string> information;
};

class FakeOpener : public FileOpener {
 public:
  bool CanOpen(const std::filesystem::path&) override { return has_application; }
  bool Open(const std::filesystem::path& path) override {
    opened.push_back(path);
    return opens;
  }
  bool has_application = true;
  bool opens = true;
  std::vector<std::filesystem::path> opened;
};

}  // namespace word::view::testing
