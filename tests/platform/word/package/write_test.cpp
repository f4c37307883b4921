// Writing to a file is atomic: the target is either the new package or untouched, and no
// temporary is ever left beside it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <functional>
#include <map>
#include <memory>

#include "platform/word/package/package.h"
#include "tests/platform/word/package/fixtures.h"
#include "tests/support/seeded_random.h"

namespace word::package {
namespace {

using testing::Entries;
using testing::MakeZip;
using testing::MinimalDocument;
using testing::ScratchFolder;

Package Minimal() { return Package::ReadBytes(MakeZip(MinimalDocument())); }

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

ErrorReason SaveReason(const Package& package, const std::filesystem::path& path) {
  try {
    package.WriteFile(path);
  } catch (const SaveError& error) {
    EXPECT_EQ(error.path(), path);
    EXPECT_NE(std::string(error.what()).find("Не удаётся сохранить документ «" + path.string()), std::string::npos)
        << error.what();
    return error.reason();
  }
  ADD_FAILURE() << "saved without error";
  return ErrorReason::kPartMissing;
}

TEST(PackageWrite, NewFileInCyrillicFolderReadsBackWithTheUsualMode) {
  ScratchFolder folder;
  std::filesystem::create_directories(folder.path() / "Мои документы");
  const std::filesystem::path path = folder.path() / "Мои документы" / "Записка.docx";
  const Package package = Minimal();
  package.WriteFile(path);

  EXPECT_EQ(testing::ReadAll(path), package.WriteBytes());
  EXPECT_EQ(Package::ReadFile(path).Names(), package.Names());
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~CurrentUmask());
  EXPECT_EQ(folder.Listing(), (std::vector<std::string>{"Мои документы", "Мои документы/Записка.docx"}));
}

TEST(PackageWrite, ReplacingAFileKeepsItsPermissions) {
  ScratchFolder folder;
  const std::filesystem::path path = folder.Write("out.docx", "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  Minimal().WriteFile(path);
  EXPECT_EQ(testing::ReadAll(path), Minimal().WriteBytes());
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(folder.Listing(), std::vector<std::string>{"out.docx"});
}

TEST(PackageWrite, FailuresLeaveTheTargetAndNoTemporary) {
  struct Case {
    const char* name;
    std::function<std::filesystem::path(const ScratchFolder&)> make;
    ErrorReason reason;
  };
  const Case cases[] = {
      {"folder missing", [](const ScratchFolder& f) { return f.path() / "нет такой папки" / "out.docx"; },
       ErrorReason::kFolderMissing},
      {"folder is a file", [](const ScratchFolder& f) { return f.Write("file", "x") / "out.docx"; },
       ErrorReason::kFolderMissing},
      {"target is a folder",
       [](const ScratchFolder& f) {
         f.Write("out.docx/inside.txt", "kept");
         return f.path() / "out.docx";
       },
       ErrorReason::kTargetIsDirectory},
      {"no file name", [](const ScratchFolder& f) { return f.path() / ""; }, ErrorReason::kTargetIsDirectory},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    folder.Write("keep.docx", "old content");
    const std::filesystem::path path = c.make(folder);
    const std::vector<std::string> before = folder.Listing();
    EXPECT_EQ(SaveReason(Minimal(), path), c.reason) << c.name;
    EXPECT_EQ(folder.Listing(), before) << c.name;
    EXPECT_EQ(testing::ReadAll(folder.path() / "keep.docx"), "old content");
  }
}

TEST(PackageWrite, ReadOnlyFolderIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: a read-only folder stays writable";
  ScratchFolder folder;
  const std::filesystem::path path = folder.Write("locked/out.docx", "old content");
  ASSERT_EQ(::chmod(path.parent_path().c_str(), 0555), 0);
  EXPECT_EQ(SaveReason(Minimal(), path), ErrorReason::kReadOnly);
  EXPECT_EQ(testing::ReadAll(path), "old content");
  ASSERT_EQ(::chmod(path.parent_path().c_str(), 0755), 0);
  EXPECT_EQ(folder.Listing(), (std::vector<std::string>{"locked", "locked/out.docx"}));
}

// A write that fails half-way (here: a file size limit, as a full disk would) removes the
// temporary and keeps the old file. Works as root too.
TEST(PackageWrite, WriteFailingHalfWayKeepsTheOldFile) {
  ScratchFolder folder;
  const std::filesystem::path path = folder.Write("out.docx", "old content");
  const Package package = Minimal();
  ASSERT_GT(package.WriteBytes().size(), 200u);

  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &previous), 0);
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit small = old_limit;
  small.rlim_cur = 200;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const ErrorReason reason = SaveReason(package, path);
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_EQ(reason, ErrorReason::kDiskFull);
  EXPECT_EQ(testing::ReadAll(path), "old content");
  EXPECT_EQ(folder.Listing(), std::vector<std::string>{"out.docx"});
}

// An entry of a zip as libzip sees it, the data as stored in the file and as read.
struct ZipEntry {
  uint16_t method = 0;
  uint32_t crc = 0;
  std::string raw;
  std::string bytes;
};

// Every entry in the order of the directory, libzip checking the whole archive for
// consistency (local headers against the directory) first.
std::vector<std::pair<std::string, ZipEntry>> ZipEntries(const std::string& zip) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(zip.data(), zip.size(), 0, &error);
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  zip_error_fini(&error);
  if (!archive) {
    zip_source_free(source);
    ADD_FAILURE() << "libzip refuses the archive";
    return {};
  }
  std::vector<std::pair<std::string, ZipEntry>> entries;
  const auto read = [&](zip_uint64_t i, zip_flags_t flags, size_t size) {
    std::string bytes(size, '\0');
    zip_file_t* file = zip_fopen_index(archive, i, flags);
    EXPECT_NE(file, nullptr);
    if (!file) return std::string();
    EXPECT_EQ(zip_fread(file, bytes.data(), size), static_cast<zip_int64_t>(size));
    zip_fclose(file);
    return bytes;
  };
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(zip_get_num_entries(archive, 0)); ++i) {
    zip_stat_t st;
    zip_stat_index(archive, i, 0, &st);
    ZipEntry entry;
    entry.method = st.comp_method;
    entry.crc = st.crc;
    entry.raw = read(i, ZIP_FL_COMPRESSED, st.comp_size);
    entry.bytes = read(i, 0, st.size);
    entries.emplace_back(st.name, std::move(entry));
  }
  zip_discard(archive);
  return entries;
}

// Some 20 KB of text that compresses differently at every level of every deflater.
std::string VariedText() {
  std::string text = "<?xml version=\"1.0\"?><notes>";
  dolmet_test::SeededRandom next(12345);
  for (int i = 0; i < 2000; ++i) {
    text += "<n v=\"" + std::to_string(next(977)) + "\">слово" + std::to_string(next(31)) + "</n>";
  }
  return text + "</notes>";
}

TEST(PackageBytes, UnchangedPartsAreWrittenBackAsTheEntriesTheyWereRead) {
  Entries entries = MinimalDocument();
  entries.emplace_back("word/notes.xml", VariedText());
  for (const bool store : {false, true}) {
    const std::string input = MakeZip(entries, store);
    Package package = Package::ReadBytes(input);
    const std::string changed = package.Get("word/document.xml") + "<!-- edited -->";
    package.Set("word/document.xml", changed);
    const auto before = ZipEntries(input);
    const auto after = ZipEntries(package.WriteBytes());
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
      const auto& [name, entry] = after[i];
      SCOPED_TRACE(name + (store ? " stored" : " deflated"));
      ASSERT_EQ(name, before[i].first);
      if (name == "word/document.xml") {
        EXPECT_EQ(entry.bytes, changed);
        EXPECT_EQ(entry.method, ZIP_CM_DEFLATE);
      } else {
        EXPECT_EQ(entry.method, before[i].second.method);
        EXPECT_EQ(entry.crc, before[i].second.crc);
        EXPECT_EQ(entry.raw, before[i].second.raw);
      }
    }
  }
}

TEST(PackageBytes, SettingAPartAgainDropsTheEntryItWasReadFrom) {
  Entries entries = MinimalDocument();
  entries.emplace_back("word/notes.xml", VariedText());
  const std::string input = MakeZip(entries);
  Package package = Package::ReadBytes(input);
  package.Set("word/notes.xml", "<n/>");
  for (const auto& [name, entry] : ZipEntries(package.WriteBytes())) {
    if (name == "word/notes.xml") {
      EXPECT_EQ(entry.bytes, "<n/>");
    }
  }
}

// Fresh parts, read parts and parts that deflate would only make larger, each way of writing:
// libzip finds local headers that agree with the directory, every part reads back, and the
// same package gives the same bytes.
TEST(PackageBytes, WrittenZipsAreConsistentAndTheSameEveryTime) {
  Package fresh;
  fresh.Set("[Content_Types].xml", "<Types/>");
  fresh.Set("word/document.xml", std::string(5000, 'a'));
  fresh.Set("word/media/пустой.bin", "");
  fresh.Set("word/media/one.bin", "x");
  fresh.Set("word/media/noise.bin", std::string("\x8f\x11\xa3\x57\x02\xe9\x6c\x3d", 8));
  // Long XML parts: one that deflates to a small fraction, one (random hex digits) that
  // deflates only to about half, more than the room a long XML part is tried in first.
  std::string repeated, hex;
  for (int i = 0; i < 20000; ++i) repeated += "<w:t>абзац</w:t>";
  uint32_t seed = 12345;
  for (int i = 0; i < 200000; ++i) {
    seed = seed * 1103515245u + 12345u;
    hex += "0123456789abcdef"[(seed >> 16) & 15];
  }
  fresh.Set("word/long.xml", repeated);
  fresh.Set("word/hex.xml", hex);
  Package read = Minimal();
  read.Set("word/extra.xml", "<x/>");

  struct Case {
    const char* name;
    const Package* package;
    Package::Compression compression;
  };
  const Case cases[] = {
      {"fresh, deflated", &fresh, Package::Compression::kDeflate},
      {"fresh, stored", &fresh, Package::Compression::kStore},
      {"read, deflated", &read, Package::Compression::kDeflate},
      {"read, stored", &read, Package::Compression::kStore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string zip = c.package->WriteBytes(c.compression);
    EXPECT_EQ(c.package->WriteBytes(c.compression), zip);
    const auto entries = ZipEntries(zip);
    ASSERT_EQ(entries.size(), c.package->size());
    EXPECT_EQ(entries.front().first, "[Content_Types].xml");
    for (const auto& [name, entry] : entries) {
      EXPECT_EQ(entry.bytes, c.package->Get(name)) << name;
      if (c.compression == Package::Compression::kStore) {
        EXPECT_EQ(entry.method, ZIP_CM_STORE) << name;
      }
      // (An entry kept as read is whatever its writer made it.)
      if (c.package == &fresh && entry.method == ZIP_CM_DEFLATE) {
        EXPECT_LT(entry.raw.size(), entry.bytes.size()) << name;
      }
    }
    if (c.package == &read) {
      EXPECT_EQ(Package::ReadBytes(zip).Names(), c.package->Names());
    }
  }
  // Parts deflate shrinks are deflated; the others are stored.
  std::map<std::string, uint16_t> methods;
  for (const auto& [name, entry] : ZipEntries(fresh.WriteBytes())) methods[name] = entry.method;
  EXPECT_EQ(methods["word/document.xml"], ZIP_CM_DEFLATE);
  EXPECT_EQ(methods["word/long.xml"], ZIP_CM_DEFLATE);
  EXPECT_EQ(methods["word/hex.xml"], ZIP_CM_DEFLATE);
  EXPECT_EQ(methods["word/media/пустой.bin"], ZIP_CM_STORE);
  EXPECT_EQ(methods["word/media/one.bin"], ZIP_CM_STORE);
  EXPECT_EQ(methods["word/media/noise.bin"], ZIP_CM_STORE);
  // A name beyond ASCII is marked as UTF-8 in its directory record (the name's last
  // occurrence; the general purpose flags are 8 bytes into the record).
  const std::string zip = fresh.WriteBytes();
  const size_t record = zip.rfind("word/media/пустой.bin") - 46;
  ASSERT_EQ(zip.compare(record, 4, "PK\x01\x02"), 0);
  EXPECT_EQ(static_cast<unsigned char>(zip[record + 9]) & 0x08, 0x08);
  EXPECT_EQ(static_cast<unsigned char>(zip[zip.rfind("word/media/one.bin") - 46 + 9]) & 0x08, 0);
}

}  // namespace
}  // namespace word::package
