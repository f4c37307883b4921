#pragma once
// Compound files (the container of binary Word documents and of password-protected OOXML):
// the signature, and the streams of the root storage as its directory lists them. Only the
// header, the FAT sectors the directory's chain passes through and the directory itself are
// read; every chain is bounded by the file's own sector count, so a hostile file (chains that
// loop or point past the end, sibling trees that cycle) gives no streams rather than a hang.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace word::package {

inline constexpr std::string_view kCompoundFileMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

bool IsCompoundFile(std::string_view bytes);

// The names of the streams in the root storage (UTF-16, in directory order), or nothing when
// the bytes are no compound file whose directory can be read. Streams of inner storages (an
// embedded object's) are not listed.
std::optional<std::vector<std::u16string>> RootStreamNames(std::string_view bytes);

// Whether the root storage holds a stream of that name ("WordDocument", "EncryptionInfo").
// Names compare as the format does, without regard to the case of ASCII letters.
bool HoldsRootStream(const std::vector<std::u16string>& names, std::u16string_view name);

}  // namespace word::package
