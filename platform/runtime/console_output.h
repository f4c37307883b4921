#pragma once
// Text for the user on the standard output and error streams. The program's texts are UTF-8; a
// Windows console shows bytes through its code page, which mangles Cyrillic unless it happens
// to be 65001, so there the text goes to the console as UTF-16. A pipe or a file gets the UTF-8
// bytes themselves, without a byte-order mark: whatever reads them (a script, a JSON reader,
// the next program in a pipe) wants the text as written, and output joined from several writes
// or several runs must not carry marks in its middle. POSIX writes the bytes everywhere.
#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class StandardStream { kOutput, kError };

// Writes UTF-8 text to the stream, after whatever the C library holds for it, and flushes it.
void WriteStandard(StandardStream stream, std::string_view utf8);

// Where one standard stream leads, as the system reports it.
class StandardSink {
 public:
  virtual ~StandardSink() = default;
  virtual bool IsConsole() = 0;
  // A console's characters, at most the piece's size at a time.
  virtual void WriteUnits(std::u16string_view units) = 0;
  // A pipe's or a file's bytes.
  virtual void WriteBytes(std::string_view bytes) = 0;
};

// A console takes a bounded buffer per call (large writes fail on older Windows).
inline constexpr size_t kConsolePieceUnits = 8192;

// The choice WriteStandard makes, on any sink: a console gets the text as UTF-16 (what is not
// valid UTF-8 reads as U+FFFD) in pieces of at most `piece_units` units that never part a
// surrogate pair; anything else the bytes unchanged.
void WriteTo(StandardSink& sink, std::string_view utf8, size_t piece_units = kConsolePieceUnits);

// The pieces WriteTo hands a console.
std::vector<std::u16string_view> ConsolePieces(std::u16string_view text, size_t piece_units);

// How much of `utf8` ends on a whole character: the rest is the start of one whose bytes have
// not all come yet. Only a short tail is held back; bytes that can never complete are let through.
size_t CompleteUtf8Length(std::string_view utf8);

// A stream buffer for code that writes to a std::ostream: each line, and what is left when it is
// flushed or destroyed, goes through WriteStandard; a character split between writes is held
// until its last byte comes.
class StandardStreamBuffer : public std::streambuf {
 public:
  explicit StandardStreamBuffer(StandardStream stream) : stream_(stream) {}
  ~StandardStreamBuffer() override;
  StandardStreamBuffer(const StandardStreamBuffer&) = delete;
  StandardStreamBuffer& operator=(const StandardStreamBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize count) override;
  int sync() override;

 private:
  void WriteWhole();

  StandardStream stream_;
  std::string pending_;
};

}  // namespace rt
