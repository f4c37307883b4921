#include "platform/word/view/program_name.h"

#include <optional>

#include <QCoreApplication>

namespace word::view {

namespace {
std::optional<std::u16string>& StoredName() {
  static std::optional<std::u16string> name;
  return name;
}
}  // namespace

void SetProgramName(std::u16string name) { StoredName() = std::move(name); }

std::u16string ProgramName() {
  if (StoredName()) return *StoredName();
  return QCoreApplication::applicationName().toStdU16String();
}

std::u16string WindowTitle(const std::u16string& document_name) {
  std::u16string program = ProgramName();
  if (program.empty()) return document_name;
  return document_name + u" - " + program;
}

}  // namespace word::view
