#include "document/start_up_failure.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "document/word_instance.h"
#include "platform/forms/constants.h"
#include "platform/forms/program.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/utf16.h"
#include "platform/word/package/compound_file.h"

namespace modMain {

namespace {

// What the template file turns out to be when Word would not open it.
enum class TemplateKind { kMissing, kWord97, kEncrypted, kOldOrEncrypted, kRtf, kOpenDocument, kOther };

// Enough of a compound file to hold its directory in any template of sensible
// size; beyond it the stream names are not looked for.
constexpr std::streamsize kSniffLimit = 16 << 20;

uint16_t LittleEndian16(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                               (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// An OpenDocument file is a zip whose first entry is "mimetype", stored, naming its type.
bool IsOpenDocumentText(std::string_view bytes) {
  if (bytes.size() < 30 || bytes.substr(0, 4) != std::string_view("PK\x03\x04", 4)) return false;
  const size_t name_length = LittleEndian16(bytes, 26);
  const size_t extra_length = LittleEndian16(bytes, 28);
  if (bytes.substr(30, name_length) != "mimetype") return false;
  const std::string_view type = "application/vnd.oasis.opendocument.text";
  const size_t data = 30 + name_length + extra_length;
  return data < bytes.size() && bytes.substr(data, type.size()) == type;
}

TemplateKind SniffTemplate(const std::u16string& path) {
  const std::filesystem::path file = rt::PathOfFileName(path);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return TemplateKind::kMissing;
  // A folder that may not be entered, a pipe or a device: Word's reason stands,
  // and nothing is read that could block.
  if (error || status.type() != std::filesystem::file_type::regular) return TemplateKind::kOther;
  const std::streamsize size = static_cast<std::streamsize>(
      std::min<std::uintmax_t>(std::filesystem::file_size(file, error), static_cast<std::uintmax_t>(kSniffLimit)));
  if (error) return TemplateKind::kOther;
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), size);
  bytes.resize(static_cast<size_t>(in.gcount()));
  const std::string_view head(bytes);
  if (word::package::IsCompoundFile(head)) {
    // The streams are entries of the file's directory, not words of its text.
    const std::vector<std::u16string> streams =
        word::package::RootStreamNames(head).value_or(std::vector<std::u16string>{});
    const auto holds = [&](std::u16string_view name) { return word::package::HoldsRootStream(streams, name); };
    if (holds(u"EncryptionInfo") || holds(u"EncryptedPackage")) return TemplateKind::kEncrypted;
    if (holds(u"WordDocument")) return TemplateKind::kWord97;
    return TemplateKind::kOldOrEncrypted;
  }
  if (head.starts_with("{\\rtf")) return TemplateKind::kRtf;
  if (IsOpenDocumentText(head)) return TemplateKind::kOpenDocument;
  return TemplateKind::kOther;
}

struct Reason {
  std::u16string text;
  std::u16string advice;  // what the user can do, or empty
};

constexpr char16_t kSaveAsDocx[] =
    u"Откройте шаблон в Word или LibreOffice Writer и сохраните его как документ .docx: "
    u"Файл ▸ Сохранить как ▸ Документ Word (*.docx).";

// Why the engine did not turn the file into a .docx, when its reason says so:
// the clause of it that names LibreOffice (not installed, too slow, failed).
std::u16string ConversionClauseOf(const std::u16string& reason) {
  size_t start = 0;
  while (start < reason.size()) {
    size_t end = reason.find(u"; ", start);
    if (end == std::u16string::npos) end = reason.size();
    const std::u16string clause = reason.substr(start, end - start);
    if (clause.find(u"LibreOffice") != std::u16string::npos) return clause;
    start = end + 2;
  }
  return u"";
}

Reason ForeignFormat(const std::u16string& what, const std::u16string& engine_reason) {
  std::u16string why = ConversionClauseOf(engine_reason);
  if (why.empty())
    why = u"сам преобразовать его в .docx программа может только с помощью LibreOffice Writer, и это не удалось";
  return Reason{what + u"; " + why, kSaveAsDocx};
}

// The template's own state explains Word's refusal better than Word's words.
bool ReasonFromTheFile(const std::u16string& path, const std::u16string& engine_reason, Reason& reason) {
  switch (SniffTemplate(path)) {
    case TemplateKind::kMissing: reason = Reason{u"файл не найден", u""}; return true;
    case TemplateKind::kWord97: reason = ForeignFormat(u"это документ Word 97–2003 (.doc)", engine_reason); return true;
    case TemplateKind::kEncrypted:
      reason = Reason{u"это документ Word, защищённый паролем",
                      u"Откройте шаблон в Word, снимите пароль и сохраните его как документ .docx: "
                      u"Файл ▸ Сохранить как ▸ Документ Word (*.docx)."};
      return true;
    case TemplateKind::kOldOrEncrypted:
      reason = ForeignFormat(u"это зашифрованный или старый документ Word", engine_reason);
      return true;
    case TemplateKind::kRtf: reason = ForeignFormat(u"это документ RTF", engine_reason); return true;
    case TemplateKind::kOpenDocument:
      reason = ForeignFormat(u"это документ OpenDocument (.odt)", engine_reason);
      return true;
    case TemplateKind::kOther: return false;
  }
  return false;
}

std::u16string ReasonOfNumber(int32_t number) {
  switch (number) {
    case 429: return u"Word не установлен или не зарегистрирован";
    case 5174: return u"файл не найден";
    case 5121: return u"Word не смог прочитать файл";
    default: return u"Word сообщил об ошибке " + rt::DecimalString(number);
  }
}

Reason ReasonOf(StartUpStage stage, const std::u16string& path, const rt::RuntimeError& error) {
  // The engine puts a reason in the user's language after its English message
  // and the path (for a damaged file, say); the message names the path once
  // already.
  const std::u16string line = rt::ReasonIn(error.Description(), path);
  Reason reason;
  if (stage == StartUpStage::kOpeningTemplate && ReasonFromTheFile(path, line, reason)) return reason;
  if (!line.empty()) return Reason{line, u""};
  return Reason{ReasonOfNumber(error.Number()), u""};
}

std::u16string Sentence(std::u16string text) {
  if (!text.empty() && text.back() != u'.') text += u'.';
  return text;
}

}  // namespace

std::u16string StartUpFailureMessage(StartUpStage stage, const std::u16string& template_path,
                                     const rt::RuntimeError& error) {
  std::u16string what;
  switch (stage) {
    case StartUpStage::kStartingWord:
      what = u"Не удалось запустить Word, поэтому рабочий документ по шаблону\n" + template_path + u"\nне создан.";
      break;
    case StartUpStage::kOpeningTemplate: what = u"Не удалось открыть шаблон\n" + template_path; break;
    case StartUpStage::kBuildingDocument:
      what = u"Не удалось создать рабочий документ по шаблону\n" + template_path;
      break;
  }
  const Reason reason = ReasonOf(stage, template_path, error);
  std::u16string message = what + u"\n\nПричина: " + Sentence(reason.text);
  if (!reason.advice.empty()) message += u"\n\n" + reason.advice;
  return message + u"\n\nРабота программы будет завершена.";
}

TemplateProblem TemplateOpeningProblem(const std::u16string& template_path, const rt::RuntimeError& error) {
  const Reason reason = ReasonOf(StartUpStage::kOpeningTemplate, template_path, error);
  return TemplateProblem{Sentence(reason.text), reason.advice};
}

void AbandonStartUp(StartUpStage stage, const std::u16string& template_path, const rt::RuntimeError& error) {
  forms::MsgBox(StartUpFailureMessage(stage, template_path, error), forms::vbCritical);
  if (objWord) {
    // Whatever document is open is thrown away unsaved, each statement tried on
    // its own: the template was only read, and a half-built working document
    // must not make Word ask.
    try {
      MarkWorkingDocumentSaved();
    } catch (const rt::RuntimeError&) {
    }
    try {
      QuitWord();
    } catch (const rt::RuntimeError&) {
    }
    objWord = nullptr;
  }
  forms::EndProgram(1);
  // Main must not go on to build the wizard.
  throw forms::ProgramEndedSignal();
}

}  // namespace modMain
