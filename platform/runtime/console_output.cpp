#include "platform/runtime/console_output.h"

#include "platform/runtime/utf16.h"

namespace rt {

std::vector<std::u16string_view> ConsolePieces(std::u16string_view text, size_t piece_units) {
  std::vector<std::u16string_view> pieces;
  if (piece_units < 2) piece_units = 2;  // room for a surrogate pair
  while (!text.empty()) {
    size_t size = text.size() < piece_units ? text.size() : piece_units;
    const char16_t last = text[size - 1];
    if (size < text.size() && last >= 0xD800 && last <= 0xDBFF) --size;
    pieces.push_back(text.substr(0, size));
    text.remove_prefix(size);
  }
  return pieces;
}

void WriteTo(StandardSink& sink, std::string_view utf8, size_t piece_units) {
  if (utf8.empty()) return;
  if (!sink.IsConsole()) {
    sink.WriteBytes(utf8);
    return;
  }
  const std::u16string text = FromUtf8(utf8);
  for (const std::u16string_view piece : ConsolePieces(text, piece_units)) sink.WriteUnits(piece);
}

size_t CompleteUtf8Length(std::string_view utf8) {
  // A character is at most four bytes: look back over at most three continuation bytes to
  // the byte that leads them.
  const size_t size = utf8.size();
  for (size_t back = 1; back <= 4 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(utf8[size - back]);
    if ((byte & 0xC0) == 0x80) continue;
    const size_t needed = byte >= 0xC2 && byte <= 0xDF   ? 2
                          : byte >= 0xE0 && byte <= 0xEF ? 3
                          : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                         : 1;
    return needed > back ? size - back : size;
  }
  return size;
}

StandardStreamBuffer::~StandardStreamBuffer() {
  if (!pending_.empty()) WriteStandard(stream_, pending_);
}

StandardStreamBuffer::int_type StandardStreamBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  xsputn(&ch, 1);
  return c;
}

std::streamsize StandardStreamBuffer::xsputn(const char* s, std::streamsize count) {
  const std::string_view text(s, static_cast<size_t>(count));
  pending_ += text;
  if (text.find('\n') != std::string_view::npos) WriteWhole();
  return count;
}

int StandardStreamBuffer::sync() {
  WriteWhole();
  return 0;
}

void StandardStreamBuffer::WriteWhole() {
  const size_t whole = CompleteUtf8Length(pending_);
  if (whole == 0) return;
  WriteStandard(stream_, std::string_view(pending_).substr(0, whole));
  pending_.erase(0, whole);
}

}  // namespace rt
