// The checker's report: Russian sentences for a person, JSON for scripts.
#include <cstdio>

#include "platform/runtime/file_names.h"
#include "platform/runtime/utf16.h"
#include "tools/check_template/template_check.h"

namespace check_template {
namespace {

std::string U8(const std::u16string& text) { return rt::ToUtf8(text); }

std::string Quoted(const std::u16string& text) { return "«" + U8(text) + "»"; }

std::string Times(size_t count) {
  const size_t last = count % 10, last_two = count % 100;
  if (last >= 2 && last <= 4 && (last_two < 12 || last_two > 14)) return std::to_string(count) + " раза";
  return std::to_string(count) + " раз";
}

std::string VerdictName(PlaceholderFinding::Verdict verdict) {
  switch (verdict) {
    case PlaceholderFinding::Verdict::kOnce: return "once";
    case PlaceholderFinding::Verdict::kMissing: return "missing";
    case PlaceholderFinding::Verdict::kSeveral: return "several";
    case PlaceholderFinding::Verdict::kOnlyElsewhere: return "only_elsewhere";
  }
  return "missing";
}

std::string Json(const std::u16string& text) {
  std::string out = "\"";
  for (unsigned char c : U8(text)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string JsonPlaces(const std::vector<Place>& places) {
  std::string out = "[";
  for (size_t i = 0; i < places.size(); ++i) {
    if (i) out += ", ";
    out += "{\"position\": " + std::to_string(places[i].start) + ", \"text\": " + Json(places[i].as_written) +
           ", \"paragraph\": " + Json(places[i].paragraph) + "}";
  }
  return out + "]";
}

std::string JsonStrings(const std::vector<std::u16string>& strings) {
  std::string out = "[";
  for (size_t i = 0; i < strings.size(); ++i) out += (i ? ", " : "") + Json(strings[i]);
  return out + "]";
}

}  // namespace

std::string ReportText(const TemplateReport& report) {
  std::string out = "Шаблон: " + rt::FileNameToBytes(rt::FileNameOfPath(report.file)) + "\n\n";
  size_t good = 0;
  for (const PlaceholderFinding& f : report.findings) {
    out += Quoted(f.placeholder) + " — ";
    switch (f.verdict()) {
      case PlaceholderFinding::Verdict::kOnce:
        ++good;
        out += "найдена один раз, в абзаце " + Quoted(f.places[0].paragraph) + "\n";
        break;
      case PlaceholderFinding::Verdict::kMissing: out += "НЕ НАЙДЕНА в основном тексте\n"; break;
      case PlaceholderFinding::Verdict::kSeveral:
        out += "найдена " + Times(f.places.size()) +
               ", а должна встречаться один раз; ответ попадёт только в одно из мест:\n";
        for (size_t i = 0; i < f.places.size(); ++i) {
          out += "    " + std::to_string(i + 1) + ") в абзаце " + Quoted(f.places[i].paragraph) + "\n";
        }
        break;
      case PlaceholderFinding::Verdict::kOnlyElsewhere:
        out += "НЕ НАЙДЕНА в основном тексте; есть только там, где программа не ищет:\n";
        for (const std::u16string& where : f.other_stories) out += "    " + U8(where) + "\n";
        break;
    }
    // Found in the main text too: the answer goes there, and the other places keep the word.
    if (!f.places.empty()) {
      for (const std::u16string& where : f.other_stories) {
        out += "    внимание: есть и там, где программа не ищет: " + U8(where) + "; там метка останется как есть\n";
      }
    }
    for (const std::u16string& change : f.case_changes) out += "    внимание: " + U8(change) + "\n";
    for (const Place& p : f.inside_longer_words) {
      out += "    внимание: входит в более длинное слово " + Quoted(p.as_written) + " (абзац " + Quoted(p.paragraph) +
             "); там она не будет заменена\n";
    }
  }
  out += "\n";
  if (good == report.findings.size()) {
    out += "Итог: все " + std::to_string(good) + " меток найдены ровно по одному разу, шаблон годится.\n";
  } else {
    out += "Итог: в порядке " + std::to_string(good) + " меток из " + std::to_string(report.findings.size()) +
           "; исправьте шаблон.\n";
  }
  return out;
}

std::string ReportJson(const TemplateReport& report) {
  std::string out = "{\n  \"file\": " + Json(rt::FileNameOfPath(report.file)) +
                    ",\n  \"ok\": " + (report.AllFoundOnce() ? "true" : "false") + ",\n  \"placeholders\": [\n";
  for (size_t i = 0; i < report.findings.size(); ++i) {
    const PlaceholderFinding& f = report.findings[i];
    out += "    {\"placeholder\": " + Json(f.placeholder) + ", \"status\": \"" + VerdictName(f.verdict()) +
           "\", \"places\": " + JsonPlaces(f.places) + ", \"only_elsewhere\": " + JsonStrings(f.other_stories) +
           ", \"case_changes\": " + JsonStrings(f.case_changes) +
           ", \"inside_longer_words\": " + JsonPlaces(f.inside_longer_words) + "}";
    out += i + 1 < report.findings.size() ? ",\n" : "\n";
  }
  return out + "  ]\n}\n";
}

}  // namespace check_template
