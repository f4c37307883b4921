#pragma once
// Compound files (the container of binary Word documents and of password-protected OOXML)
// recognised by their bytes: the signature, and the streams the directory names.
#include <string>
#include <string_view>

namespace word::package {

inline constexpr std::string_view kCompoundFileMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

bool IsCompoundFile(std::string_view bytes);
// A stream name as the directory stores it: UTF-16LE, so that a byte search finds it.
std::string CompoundStreamName(std::string_view ascii);
// Whether the file names a stream of that name ("WordDocument", "EncryptionInfo").
bool CompoundFileNamesStream(std::string_view bytes, std::string_view ascii_name);

}  // namespace word::package
