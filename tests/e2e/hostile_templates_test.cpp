// Start-up against the real engine with a hostile file in the template's place.
// Each case puts its file at <scratch>/<folder>/templates/template1.doc, makes
// <scratch>/<folder> the program's folder and runs the program's start
// procedure on the headless view, as the entry point does. A file that is not
// a usable template must end start-up with the program's own message naming
// the path and the reason, a non-zero exit status and no wizard; nothing may
// crash, hang (each case is its own CTest test with a time limit) or write a
// file. A template the engine can read, however odd, may start the wizard,
// but then the document made from it must be sound: one answer is written and
// saved, and the saved package must read back with well-formed parts, and
// LibreOffice must open it (one conversion for all such cases, in a test of
// its own). The last cases are templates in unusual places that must work.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "document/replace_placeholder.h"
#include "document/word_instance.h"
#include "main_window/main_window.h"
#include "platform/automation/registry.h"
#include "platform/forms/constants.h"
#include "platform/forms/headless/headless_view.h"
#include "platform/forms/program.h"
#include "platform/forms/screen.h"
#include "platform/runtime/utf16.h"
#include "platform/word/convert/bounded_process.h"
#include "platform/word/package/package.h"
#include "platform/word/package/package_error.h"
#include "platform/word/server/register.h"
#include "tests/e2e/end_the_run.h"
#include "tests/e2e/hostile_fixtures.h"
#include "tests/e2e/story_text.h"
#include "tests/support/no_department_template.h"
#include "tests/support/seeded_random.h"
#include "wizard/next_step.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using word::package::ErrorReason;

// --- hostile contents ---

const char kBillionLaughs[] =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE lolz [\n"
    " <!ENTITY lol \"lol\">\n"
    " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
    " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
    " <!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
    " <!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">\n"
    " <!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">\n"
    " <!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">\n"
    " <!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">\n"
    " <!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">\n"
    "]>\n"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:body><w:p><w:r><w:t>&lol9;</w:t></w:r></w:p></w:body></w:document>";

const char kExternalEntity[] =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE d [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>\n"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:body><w:p><w:r><w:t>&xxe;</w:t></w:r></w:p></w:body></w:document>";

// Only a DTD, no entity: still refused, since the reader never fetches one.
const char kExternalDtd[] =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE w:document SYSTEM \"http://example.org/evil.dtd\">\n"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:body><w:p><w:r><w:t>x</w:t></w:r></w:p></w:body></w:document>";

Entries Without(Entries entries, std::string_view name) {
  std::erase_if(entries, [&](const Entry& e) { return e.name == name; });
  return entries;
}

Entries Replacing(Entries entries, std::string_view name, const std::string& bytes) {
  for (Entry& e : entries) {
    if (e.name == name) e.bytes = bytes;
  }
  return entries;
}

std::string MainRelationshipTo(std::string_view target) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"" +
         std::string(target) + "\"/></Relationships>";
}

// The main part inflates from a quarter of a megabyte to a quarter of a gigabyte
// of zeros (made once: deflating it takes a while).
const std::string& ZipBomb() {
  static const std::string zip = [] {
    Entries entries = MinimalDocument();
    for (Entry& e : entries) {
      if (e.name == "word/document.xml") e.zeros = 256ull << 20;
    }
    return MakeZip(entries);
  }();
  return zip;
}

std::string DeeplyNested(int depth) {
  std::string body;
  for (int i = 0; i < depth; ++i) body += "<w:sdt><w:sdtContent>";
  body += "<w:p><w:r><w:t>x</w:t></w:r></w:p>";
  for (int i = 0; i < depth; ++i) body += "</w:sdtContent></w:sdt>";
  return MainPartXml(body);
}

Entries ManyEntries(int count) {
  Entries entries = MinimalDocument();
  for (int i = 0; i < count; ++i) entries.push_back({"word/media/e" + std::to_string(i) + ".bin", "x", true});
  return entries;
}

// --- templates with parts beside the text: pictures, links, notes ---

// A 1 x 1 PNG.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52"
    "\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4"
    "\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0"
    "\x1f\x00\x05\x00\x01\xff\x89\x99\x3d\x1d\x00\x00\x00\x00\x49\x45"
    "\x4e\x44\xae\x42\x60\x82",
    70);

const char kRelationshipTypes[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

struct Relationship {
  std::string id, type, target;
  bool external = false;
};

std::string DocumentRelationships(const std::vector<Relationship>& relationships) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (const Relationship& r : relationships) {
    xml += "<Relationship Id=\"" + r.id + "\" Type=\"" + kRelationshipTypes + r.type + "\" Target=\"" + r.target +
           "\"" + (r.external ? " TargetMode=\"External\"" : "") + "/>";
  }
  return xml + "</Relationships>";
}

std::string Picture(const std::string& id) {
  return "<w:r><w:drawing><wp:inline><wp:extent cx=\"95250\" cy=\"95250\"/><wp:docPr id=\"1\" name=\"p\"/>"
         "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
         "<pic:nvPicPr><pic:cNvPr id=\"0\" name=\"p.png\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"" +
         id +
         "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/>"
         "<a:ext cx=\"95250\" cy=\"95250\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
         "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
}

// A main part whose root declares the namespaces pictures and links need.
std::string RichMainPart(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
         "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
         "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body>"
         "<w:p><w:r><w:t>Наименование вуза</w:t></w:r></w:p>" +
         body + "</w:body></w:document>";
}

Entries WithParts(const std::string& body, const std::vector<Relationship>& relationships,
                  const std::vector<std::pair<std::string, std::string>>& parts) {
  Entries e = MinimalDocument();
  e[0].bytes.insert(e[0].bytes.find("</Types>"), "<Default Extension=\"png\" ContentType=\"image/png\"/>");
  e[2].bytes = RichMainPart(body);
  e.push_back({"word/_rels/document.xml.rels", DocumentRelationships(relationships)});
  for (const auto& [name, bytes] : parts) e.push_back({name, bytes});
  return e;
}

const char kFootnotes[] =
    "<w:footnotes xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:footnote w:id=\"1\"><w:p><w:r><w:t>сноска &amp; &lt;примечание&gt;</w:t></w:r></w:p></w:footnote></w:footnotes>";

// A template whose main part relates to one more part of the given type, which
// holds `bytes`; `section` goes into the main part's section properties.
Entries WithRelatedPart(const std::string& type, const std::string& name, const std::string& bytes,
                        const std::string& section = "") {
  Entries e = WithParts("<w:p><w:r><w:t>текст</w:t></w:r></w:p><w:sectPr>" + section + "</w:sectPr>",
                        {{"rId9", type, name}}, {{"word/" + name, bytes}});
  return e;
}

// UTF-16LE with its byte order mark.
std::string Utf16Le(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t ch : text) bytes += {static_cast<char>(ch & 0xFF), static_cast<char>(ch >> 8)};
  return bytes;
}

// libzip takes names as C strings: the NUL goes into the stored name afterwards.
std::string WithEntryNameHoldingNul() {
  Entries e = MinimalDocument();
  e.push_back({"word/media/aQb.png", "x"});
  std::string zip = MakeZip(e);
  for (size_t at = zip.find("aQb.png"); at != std::string::npos; at = zip.find("aQb.png", at)) zip[at + 1] = '\0';
  return zip;
}

Entries TwentyThousandParts() {
  Entries e = MinimalDocument();
  std::string overrides;
  for (size_t i = 0; e.size() < 20000; ++i) {
    const std::string name = "customXml/item" + std::to_string(i) + ".xml";
    e.push_back({name, "<item/>"});
    overrides += "<Override PartName=\"/" + name + "\" ContentType=\"application/xml\"/>";
  }
  for (Entry& entry : e) {
    if (entry.name == "[Content_Types].xml") entry.bytes.insert(entry.bytes.rfind("</Types>"), overrides);
  }
  return e;
}

const char kMalformed[] = "<w:x xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:y";

Entries TwentyThousandPictures() {
  std::string body;
  std::vector<Relationship> relationships;
  std::vector<std::pair<std::string, std::string>> parts;
  for (int i = 0; i < 19990; ++i) {
    const std::string n = std::to_string(i);
    body += "<w:p>" + Picture("rIdP" + n) + "</w:p>";
    relationships.push_back({"rIdP" + n, "image", "media/p" + n + ".png"});
    parts.emplace_back("word/media/p" + n + ".png", kPng);
  }
  return WithParts(body, relationships, parts);
}

// --- the cases ---

enum class Outcome {
  kRefused,              // the program's message, exit status 1, no wizard
  kStarts,               // step 1 on screen, no message
  kEither,               // one of the two, cleanly: the engine may read it as a poor document
  kStartsWhenConverted,  // starts when LibreOffice is installed to convert it, else refused
};

struct Paths {
  fs::path folder;         // the program's folder
  fs::path template_file;  // <folder>/templates/template1.doc
};

struct TemplateCase {
  const char* name;
  std::function<void(const Paths&)> make;
  Outcome outcome;
  // Any one of these reasons may be given (a damaged zip can be read as damaged in
  // more than one way); for kEither, the reasons a refusal may give.
  std::vector<ErrorReason> reasons = {};
  // The program's folder below the scratch folder.
  const char* folder = "dolmet";
  // Root may read any file: run as root, the case starts up in a child that
  // has become an unprivileged user.
  bool needs_unprivileged = false;
  // The document saved from it goes to LibreOffice too (not the huge ones: the
  // peer takes minutes over them, and size is not what they test).
  bool to_libreoffice = true;
  // A file of another kind (Word 97, RTF, an encrypted document): start-up names
  // its kind and says how to save it as .docx in place of the reader's reason.
  bool foreign_format = false;
  // Start-up runs with a PATH on which no LibreOffice is found.
  bool without_libreoffice = false;
};

std::function<void(const Paths&)> Bytes(std::function<std::string()> bytes) {
  return [bytes = std::move(bytes)](const Paths& p) { WriteBytes(p.template_file, bytes()); };
}
std::function<void(const Paths&)> Zip(std::function<Entries()> entries) {
  return Bytes([entries = std::move(entries)] { return MakeZip(entries()); });
}
std::string Document() { return MakeZip(MinimalDocument()); }

std::string ShippedTemplate() { return ReadBytes(DOLMET_TEMPLATE_FILE); }

std::string Repeated(std::string_view piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

Entries StoredMainPart(std::string_view body_xml) {
  Entries entries = WithMainPart(MainPartXml(body_xml));
  for (Entry& entry : entries) entry.store = entry.name == "word/document.xml";
  return entries;
}

const TemplateCase kCases[] = {
    // --- the file is not there ---
    {"Missing",
     [](const Paths& p) { fs::create_directories(p.template_file.parent_path()); },
     Outcome::kRefused,
     {ErrorReason::kNotFound}},
    {"TemplatesFolderMissing",
     [](const Paths& p) { fs::create_directories(p.folder); },
     Outcome::kRefused,
     {ErrorReason::kNotFound}},
    {"DanglingSymlink",
     [](const Paths& p) {
       fs::create_directories(p.template_file.parent_path());
       fs::create_symlink(p.folder / "gone.docx", p.template_file);
     },
     Outcome::kRefused,
     {ErrorReason::kNotFound}},
    // --- not a file one can read as a document ---
    {"Directory",
     [](const Paths& p) { fs::create_directories(p.template_file); },
     Outcome::kRefused,
     {ErrorReason::kIsDirectory}},
    {"Fifo",
     [](const Paths& p) {
       fs::create_directories(p.template_file.parent_path());
       ASSERT_EQ(::mkfifo(p.template_file.c_str(), 0644), 0);
     },
     Outcome::kRefused,
     {ErrorReason::kNotRegularFile}},
    {"SymlinkToEndlessDevice",
     [](const Paths& p) {
       fs::create_directories(p.template_file.parent_path());
       fs::create_symlink("/dev/zero", p.template_file);
     },
     Outcome::kRefused,
     {ErrorReason::kNotRegularFile}},
    {"SymlinkLoop",
     [](const Paths& p) {
       fs::create_directories(p.template_file.parent_path());
       fs::create_symlink(p.template_file, p.template_file);
     },
     Outcome::kRefused,
     {ErrorReason::kReadFailed, ErrorReason::kNotFound}},
    {"Unreadable",
     [](const Paths& p) {
       WriteBytes(p.template_file, Document());
       fs::permissions(p.template_file, fs::perms::none);
     },
     Outcome::kRefused,
     {ErrorReason::kPermissionDenied},
     "dolmet",
     true},
    {"FolderThatMayNotBeEntered",
     [](const Paths& p) {
       WriteBytes(p.template_file, Document());
       fs::permissions(p.template_file.parent_path(), fs::perms::owner_read);
     },
     Outcome::kRefused,
     {ErrorReason::kPermissionDenied},
     "dolmet",
     true},
    // Folder names over the system's limit, and a path over its limit too: the
    // file cannot even be looked for.
    {"PathLongerThanTheSystemTakes",
     [](const Paths&) {},
     Outcome::kRefused,
     {ErrorReason::kNotFound, ErrorReason::kReadFailed},
     "долгий/путь/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/"
     "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb/"
     "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc/"
     "ddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd/"
     "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee/"
     "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff/"
     "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg/"
     "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh/"
     "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii/"
     "jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjj/"
     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk/"
     "llllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllll/"
     "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm/"
     "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn/"
     "oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo/"
     "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"NotAZipInCyrillicFolders",
     Bytes([] { return std::string("Наименование вуза"); }),
     Outcome::kRefused,
     {ErrorReason::kNotZip},
     "Мои документы/Дипломный помощник"},
    {"HugeSparseFile",
     [](const Paths& p) {
       WriteBytes(p.template_file, "PK\x03\x04");
       fs::resize_file(p.template_file, 300ull << 20);
     },
     Outcome::kRefused,
     {ErrorReason::kTooLarge}},
    {"LargeFileOfZeros",
     [](const Paths& p) {
       WriteBytes(p.template_file, "PK\x03\x04");
       fs::resize_file(p.template_file, 100ull << 20);
     },
     Outcome::kRefused,
     {ErrorReason::kNotZip, ErrorReason::kDamaged}},
    // --- not a zip ---
    {"Empty", Bytes([] { return std::string(); }), Outcome::kRefused, {ErrorReason::kEmpty}},
    {"PlainText", Bytes([] { return std::string("Наименование вуза"); }), Outcome::kRefused, {ErrorReason::kNotZip}},
    {"RichText",
     Bytes([] { return std::string("{\\rtf1 Наименование вуза}"); }),
     Outcome::kStartsWhenConverted,
     {ErrorReason::kNotZip},
     "dolmet",
     false,
     true,
     true},
    {"RichTextWithoutLibreOffice",
     Bytes([] { return std::string("{\\rtf1 Наименование вуза}"); }),
     Outcome::kRefused,
     {ErrorReason::kNotZip},
     "dolmet",
     false,
     true,
     true,
     true},
    {"OpenDocumentWithoutLibreOffice",
     Bytes([] {
       return MakeZip({{"mimetype", "application/vnd.oasis.opendocument.text", true},
                       {"content.xml", "<office:document-content/>"}});
     }),
     Outcome::kRefused,
     {ErrorReason::kNotWordDocument},
     "dolmet",
     false,
     true,
     true,
     true},
    {"OneByte", Bytes([] { return std::string("P"); }), Outcome::kRefused, {ErrorReason::kNotZip}},
    {"ZipSignatureOnly",
     Bytes([] { return std::string("PK\x03\x04", 4); }),
     Outcome::kRefused,
     {ErrorReason::kNotZip, ErrorReason::kDamaged}},
    // --- a damaged zip ---
    {"TruncatedZip",
     Bytes([] {
       const std::string zip = Document();
       return zip.substr(0, zip.size() / 2);
     }),
     Outcome::kRefused,
     {ErrorReason::kDamaged, ErrorReason::kNotZip}},
    {"CentralDirectoryCut",
     Bytes([] {
       const std::string zip = Document();
       return zip.substr(0, zip.size() - 30);
     }),
     Outcome::kRefused,
     {ErrorReason::kDamaged, ErrorReason::kNotZip}},
    {"WrongCrc",
     Bytes([] { return PatchZip(Document(), "word/document.xml", ZipField::kCrc, 0x12345678); }),
     Outcome::kRefused,
     {ErrorReason::kCrcError}},
    {"UnsupportedCompression",
     Bytes([] { return PatchZip(Document(), "word/document.xml", ZipField::kMethod, 14 /* LZMA */); }),
     Outcome::kRefused,
     {ErrorReason::kUnsupportedCompression}},
    // The deflated data ends where it should and its checksum holds, so reading it
    // as it is is as sound as refusing the lie.
    {"CompressedSizeBeyondTheFile",
     Bytes([] { return PatchZip(Document(), "word/document.xml", ZipField::kCompressedSize, 0x7FFFFFF0); }),
     Outcome::kEither,
     {ErrorReason::kDamaged, ErrorReason::kTooLarge}},
    // --- sizes meant to exhaust memory or time ---
    {"ZipBomb", Bytes([] { return ZipBomb(); }), Outcome::kRefused, {ErrorReason::kTooLarge}},
    {"ZipBombDeclaringASmallSize",
     // The zeros declare 4 KiB: the reader must stop at what was declared.
     Bytes([] { return PatchZip(ZipBomb(), "word/document.xml", ZipField::kUncompressedSize, 4096); }),
     Outcome::kRefused,
     {ErrorReason::kDamaged, ErrorReason::kTooLarge, ErrorReason::kCrcError}},
    {"HugeDeclaredSize",
     Bytes([] { return PatchZip(Document(), "word/document.xml", ZipField::kUncompressedSize, 0xFFFFFF00u); }),
     Outcome::kRefused,
     {ErrorReason::kTooLarge, ErrorReason::kDamaged}},
    {"TooManyEntries", Zip([] { return ManyEntries(20001); }), Outcome::kRefused, {ErrorReason::kTooLarge}},
    // --- entry names: repeated, or meant to escape a folder on unpacking ---
    {"RepeatedMainPart",
     Bytes([] {
       Entries e = MinimalDocument();
       e.push_back({"word/document.xmX", MainPartXml("<w:p><w:r><w:t>второй</w:t></w:r></w:p>")});
       std::string zip = MakeZip(e);
       for (size_t at = zip.find("word/document.xmX"); at != std::string::npos; at = zip.find("word/document.xmX", at))
         zip[at + 16] = 'l';
       return zip;
     }),
     Outcome::kRefused,
     {ErrorReason::kDamaged}},
    {"PartNamesDifferingOnlyInCase",
     Zip([] {
       Entries e = MinimalDocument();
       e.push_back({"WORD/DOCUMENT.XML", MainPartXml("<w:p><w:r><w:t>второй</w:t></w:r></w:p>")});
       return e;
     }),
     Outcome::kEither,
     {ErrorReason::kDamaged}},
    {"EntryNamesThatEscapeTheFolder",
     Zip([] {
       Entries e = MinimalDocument();
       e.push_back({"../../../../tmp/evil.xml", "<x/>"});
       e.push_back({"/etc/evil.xml", "<x/>"});
       e.push_back({"word\\..\\..\\evil.xml", "<x/>"});
       e.push_back({"C:/evil.xml", "<x/>"});
       return e;
     }),
     Outcome::kRefused,
     {ErrorReason::kBadPartName}},
    {"EmptyEntryName",
     Zip([] {
       Entries e = MinimalDocument();
       e.push_back({"", "<x/>"});
       return e;
     }),
     Outcome::kRefused,
     {ErrorReason::kBadPartName}},
    {"EntryNameHoldingNul",
     Bytes([] { return WithEntryNameHoldingNul(); }),
     Outcome::kRefused,
     {ErrorReason::kBadPartName}},
    // Each part too small to count as a bomb; together a thousand times the file.
    {"ManySmallPartsInflatingFarBeyondTheFile",
     Zip([] {
       Entries e = MinimalDocument();
       for (int i = 0; i < 64; ++i)
         e.push_back({"word/media/z" + std::to_string(i) + ".bin", "", false, nullptr, 1u << 20});
       return e;
     }),
     Outcome::kRefused,
     {ErrorReason::kTooLarge}},
    // As many parts as a package may hold, each with its own content type: start-up reads,
    // checks and drops them all (bench/many_parts_bench measures how fast).
    {"TwentyThousandPartsWithContentTypes",
     Zip([] { return TwentyThousandParts(); }),
     Outcome::kStarts,
     {},
     "dolmet",
     false,
     false},
    // As many pictures as parts may be, each shown in the text: they all travel with the copy.
    {"TwentyThousandPictures",
     Zip([] { return TwentyThousandPictures(); }),
     Outcome::kStarts,
     {},
     "dolmet",
     false,
     false},
    // Repetitive text compresses some hundreds to one and is still a document.
    {"WellCompressedMainPart",
     Zip([] {
       std::string body;
       while (body.size() < (3u << 20)) body += "<w:p><w:r><w:t>Наименование вуза</w:t></w:r></w:p>";
       return WithMainPart(MainPartXml(body));
     }),
     Outcome::kStarts,
     {},
     "dolmet",
     false,
     false},
    // --- a zip, but not a Word document ---
    {"ZipOfSomethingElse",
     Zip([] {
       return Entries{{"readme.txt", "Наименование вуза"}};
     }),
     Outcome::kRefused,
     {ErrorReason::kNotWordDocument}},
    {"EmptyZip",
     Bytes([] { return std::string("PK\x05\x06", 4) + std::string(18, '\0'); }),
     Outcome::kRefused,
     {ErrorReason::kNotWordDocument, ErrorReason::kNotZip, ErrorReason::kDamaged}},
    {"MainPartMissing",
     Zip([] { return Without(MinimalDocument(), "word/document.xml"); }),
     Outcome::kRefused,
     {ErrorReason::kMainPartMissing}},
    {"NoMainRelationship",
     Zip([] {
       return Replacing(MinimalDocument(), "_rels/.rels",
                        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>");
     }),
     Outcome::kRefused,
     {ErrorReason::kMainPartMissing}},
    {"MainRelationshipOutsideThePackage",
     Zip([] { return Replacing(MinimalDocument(), "_rels/.rels", MainRelationshipTo("../../../../etc/passwd")); }),
     Outcome::kRefused,
     {ErrorReason::kMainPartMissing, ErrorReason::kDamaged}},
    {"MainPartOfASpreadsheet",
     Zip([] {
       Entries e = MinimalDocument();
       e[0].bytes =
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Override PartName=\"/word/document.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/></Types>";
       return e;
     }),
     Outcome::kRefused,
     {ErrorReason::kNotWordDocument}},
    {"NoContentTypes",
     Zip([] { return Without(MinimalDocument(), "[Content_Types].xml"); }),
     Outcome::kRefused,
     {ErrorReason::kNotWordDocument}},
    // --- hostile XML ---
    {"InvalidXml",
     Zip([] { return WithMainPart("<w:document><w:body><w:p></w:body>"); }),
     Outcome::kRefused,
     {ErrorReason::kInvalidXml}},
    {"InvalidContentTypesXml",
     Zip([] { return Replacing(MinimalDocument(), "[Content_Types].xml", "<Types"); }),
     Outcome::kRefused,
     {ErrorReason::kInvalidXml}},
    {"MainPartNotXml",
     Zip([] { return WithMainPart("\xFF\xFE\x00garbage"); }),
     Outcome::kRefused,
     {ErrorReason::kInvalidXml}},
    {"BillionLaughs", Zip([] { return WithMainPart(kBillionLaughs); }), Outcome::kRefused, {ErrorReason::kXmlDtd}},
    {"ExternalEntity", Zip([] { return WithMainPart(kExternalEntity); }), Outcome::kRefused, {ErrorReason::kXmlDtd}},
    {"ExternalDtd", Zip([] { return WithMainPart(kExternalDtd); }), Outcome::kRefused, {ErrorReason::kXmlDtd}},
    {"EntitiesInTheRelationships",
     Zip([] {
       return Replacing(MinimalDocument(), "_rels/.rels",
                        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY t \"word/document.xml\">]>"
                        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                        "relationships/officeDocument\" Target=\"&t;\"/></Relationships>");
     }),
     Outcome::kRefused,
     {ErrorReason::kXmlDtd}},
    {"DeeplyNestedMainPart",
     Zip([] { return WithMainPart(DeeplyNested(100000)); }),
     Outcome::kEither,
     {ErrorReason::kInvalidXml, ErrorReason::kTooLarge}},
    // Short as text, far larger as a tree: stored, so that the bomb ratio lets them through.
    {"MillionsOfEmptyParagraphs",
     Zip([] { return StoredMainPart(Repeated("<w:p/>", 4'500'000)); }),
     Outcome::kRefused,
     {ErrorReason::kTooLarge}},
    {"MillionsOfOneLetterRuns",
     Zip([] { return StoredMainPart("<w:p>" + Repeated("<w:r><w:t>a</w:t></w:r>", 1'100'000) + "</w:p>"); }),
     Outcome::kRefused,
     {ErrorReason::kTooLarge}},
    // A prefix declared again on every paragraph: past what one part may declare.
    {"ManyNamespaceDeclarations",
     Zip([] { return WithMainPart(MainPartXml(Repeated("<w:p xmlns:o=\"urn:o\"/>", 150'001))); }),
     Outcome::kRefused,
     {ErrorReason::kTooManyNamespaces}},
    {"RootIsNotADocument",
     Zip([] { return WithMainPart("<?xml version=\"1.0\"?><html><body/></html>"); }),
     Outcome::kEither,
     {ErrorReason::kNotWordDocument, ErrorReason::kInvalidXml, ErrorReason::kMainPartMissing, ErrorReason::kDamaged}},
    {"MainPartUnderAnotherName", Zip([] {
       Entries e = MinimalDocument();
       e[0].bytes.replace(e[0].bytes.find("/word/document.xml"), 18, "/word/main part.xml");
       e[1].bytes = MainRelationshipTo("word/sub/../main%20part.xml");
       e[2].name = "word/main part.xml";
       return e;
     }),
     Outcome::kStarts},
    // Bytes that are not UTF-8 in a part the engine does not rewrite (a main part
    // declared windows-1251, a paragraph no answer touches, a style name) would go
    // verbatim into a working document declared UTF-8, which LibreOffice refuses:
    // such a template is refused at start-up as invalid XML, naming the part.
    {"MainPartInWindows1251", Zip([] {
       // "Наименование вуза" in windows-1251, declared as such: well-formed XML
       // that a reader may not decode.
       return WithMainPart(
           "<?xml version=\"1.0\" encoding=\"windows-1251\"?>"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
           "<w:p><w:r><w:t>\xCD\xE0\xE8\xEC\xE5\xED\xEE\xE2\xE0\xED\xE8\xE5 \xE2\xF3\xE7\xE0</w:t></w:r></w:p>"
           "</w:body></w:document>");
     }),
     Outcome::kRefused},
    {"InvalidUtf8InText", Zip([] {
       return WithMainPart(
           MainPartXml("<w:p><w:r><w:t>Наименование вуза \xC3\x28 \xFF \xED\xA0\x80 \xC0\xAF</w:t></w:r></w:p>"));
     }),
     Outcome::kEither},
    // Refused: see MainPartInWindows1251.
    {"InvalidUtf8InAnotherParagraph", Zip([] {
       return WithMainPart(
           MainPartXml("<w:p><w:r><w:t>Наименование вуза</w:t></w:r></w:p>"
                       "<w:p><w:r><w:t>текст \xC3\x28 \xFF \xED\xA0\x80 \xC0\xAF</w:t></w:r></w:p>"));
     }),
     Outcome::kRefused},
    // Character references to characters XML 1.0 cannot hold (&#1; &#x1F; &#xFFFE;)
    // would be written back as such and make the saved document one LibreOffice
    // refuses: the template is refused as invalid XML.
    {"CharacterReferencesXmlCannotHold", Zip([] {
       return WithMainPart(
           MainPartXml("<w:p><w:r><w:t>Наименование вуза</w:t></w:r></w:p>"
                       "<w:p><w:r><w:t>текст &#1; &#x1F; &#xFFFE; &#0;</w:t></w:r></w:p>"));
     }),
     Outcome::kRefused},
    // As CharacterReferencesXmlCannotHold, with the control characters written raw
    // in the text and in an attribute.
    {"RawControlCharactersInTheTemplate", Zip([] {
       return WithMainPart(MainPartXml(
           "<w:p><w:r><w:t>Наименование вуза</w:t></w:r></w:p>"
           "<w:p><w:pPr><w:pStyle w:val=\"a\x01b\"/></w:pPr><w:r><w:t>текст \x01\x02\x1F конец</w:t></w:r></w:p>"));
     }),
     Outcome::kRefused},
    {"BodyWithoutParagraphs", Zip([] { return WithMainPart(MainPartXml("")); }), Outcome::kStarts},
    // --- well-formed, but shapes a story reader may not expect: read or refused, never a crash ---
    {"TableWithoutRows", Zip([] { return WithMainPart(MainPartXml("<w:tbl><w:tblPr/></w:tbl><w:p/>")); }),
     Outcome::kEither},
    {"RowWithoutCells", Zip([] { return WithMainPart(MainPartXml("<w:tbl><w:tr/></w:tbl><w:p/>")); }),
     Outcome::kEither},
    {"CellWithoutParagraph", Zip([] { return WithMainPart(MainPartXml("<w:tbl><w:tr><w:tc/></w:tr></w:tbl>")); }),
     Outcome::kEither},
    {"CellOutsideARow",
     Zip([] { return WithMainPart(MainPartXml("<w:tbl><w:tc><w:p><w:r><w:t>x</w:t></w:r></w:p></w:tc></w:tbl>")); }),
     Outcome::kEither},
    {"TablesNestedDeeply",
     Zip([] {
       std::string body;
       for (int i = 0; i < 2000; ++i) body += "<w:tbl><w:tr><w:tc>";
       body += "<w:p/>";
       for (int i = 0; i < 2000; ++i) body += "</w:tc></w:tr></w:tbl><w:p/>";
       return WithMainPart(MainPartXml(body));
     }),
     Outcome::kEither,
     {},
     "dolmet",
     false,
     false},
    {"ParagraphInsideAParagraph",
     Zip([] { return WithMainPart(MainPartXml("<w:p><w:r><w:p><w:r><w:t>x</w:t></w:r></w:p></w:r></w:p>")); }),
     Outcome::kEither},
    {"TextOutsideARun", Zip([] { return WithMainPart(MainPartXml("<w:p><w:t>x</w:t>y<w:tab/></w:p>")); }),
     Outcome::kEither},
    {"FieldThatNeverEnds", Zip([] {
       return WithMainPart(
           MainPartXml("<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
                       "<w:r><w:instrText>TOC \\o</w:instrText></w:r></w:p><w:p><w:r><w:t>x</w:t></w:r></w:p>"));
     }),
     Outcome::kEither},
    {"FieldEndsWithoutBeginning", Zip([] {
       return WithMainPart(
           MainPartXml("<w:p><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>x</w:t></w:r>"
                       "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:r><w:fldChar "
                       "w:fldCharType=\"end\"/></w:r></w:p>"));
     }),
     Outcome::kEither},
    {"ContentControlWithoutContent", Zip([] { return WithMainPart(MainPartXml("<w:sdt><w:sdtPr/></w:sdt><w:p/>")); }),
     Outcome::kEither},
    {"TwoBodies", Zip([] {
       return WithMainPart(
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
           "<w:body><w:p><w:r><w:t>a</w:t></w:r></w:p></w:body><w:body><w:p><w:r><w:t>b</w:t></w:r></w:p></w:body>"
           "</w:document>");
     }),
     Outcome::kEither},
    {"OtherNamespacePrefix", Zip([] {
       return WithMainPart(
           "<x:document xmlns:x=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
           "<x:body><x:p><x:r><x:t>Наименование вуза</x:t></x:r></x:p></x:body></x:document>");
     }),
     Outcome::kEither},
    {"MainPartInUtf16", Zip([] {
       const std::u16string xml =
           u"\uFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?>" +
           rt::FromUtf8(MainPartXml("<w:p><w:r><w:t>Наименование вуза</w:t></w:r></w:p>").substr(56));
       std::string bytes;
       for (char16_t ch : xml) bytes += {static_cast<char>(ch & 0xFF), static_cast<char>(ch >> 8)};
       return WithMainPart(bytes);
     }),
     Outcome::kEither},
    // A malformed part beside the main one (styles, numbering, settings, notes,
    // comments, font table, theme, footer) must not reach the working document:
    // carried verbatim, it made LibreOffice refuse the saved file (and settings
    // made the paste throw past the program's message). Refused at start-up or
    // left out, either is sound; the saved document is checked either way.
    {"InvalidStylesPart", Zip([] {
       Entries e = MinimalDocument();
       e.push_back({"word/_rels/document.xml.rels",
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                    "relationships/styles\" Target=\"styles.xml\"/></Relationships>"});
       e.push_back({"word/styles.xml",
                    "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:style"});
       return e;
     }),
     Outcome::kEither},
    {"StylesPartWithEntities",
     Zip([] {
       Entries e = MinimalDocument();
       e.push_back({"word/_rels/document.xml.rels",
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                    "relationships/styles\" Target=\"styles.xml\"/></Relationships>"});
       std::string styles = kBillionLaughs;
       styles.replace(
           styles.find("<w:document"), std::string::npos,
           "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">&lol9;</w:styles>");
       e.push_back({"word/styles.xml", styles});
       return e;
     }),
     Outcome::kRefused,
     {ErrorReason::kXmlDtd}},
    // A section's footer reference to a part the template lacks must not reach
    // the working document: LibreOffice refuses a file with one.
    {"RelationshipsToMissingParts", Zip([] {
       Entries e = MinimalDocument();
       e.push_back({"word/_rels/document.xml.rels",
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                    "relationships/styles\" Target=\"styles.xml\"/>"
                    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                    "relationships/numbering\" Target=\"../../numbering.xml\"/>"
                    "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                    "relationships/footer\" Target=\"/word/footer9.xml\"/></Relationships>"});
       e[2].bytes = MainPartXml(
           "<w:p><w:r><w:t>x</w:t></w:r></w:p><w:sectPr><w:footerReference w:type=\"default\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
           "r:id=\"rId3\"/></w:sectPr>");
       return e;
     }),
     Outcome::kEither},
    // About 2,000 pages. The words vary, as a real text's do: a hundred thousand
    // identical paragraphs deflate beyond the reader's bomb ratio and are refused.
    // The same fault for other parts a template may carry (see InvalidStylesPart).
    // Refused: see MainPartInWindows1251.
    {"InvalidUtf8InStyles", Zip([] {
       return WithRelatedPart(
           "styles", "styles.xml",
           "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
           "<w:style w:type=\"paragraph\" w:styleId=\"a\"><w:name w:val=\"\xCE\xE1\xFB\xF7\xED\xFB\xE9\"/>"
           "</w:style></w:styles>");
     }),
     Outcome::kRefused},
    // UTF-16 parts meet the checks of UTF-8 ones: a control character would make the
    // saved document one LibreOffice cannot load.
    {"Utf16StylesWithAControlCharacter",
     Zip([] {
       return WithRelatedPart(
           "styles", "styles.xml",
           Utf16Le(
               u"<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:style w:styleId=\"a\"><w:name w:val=\"&#1;\"/></w:style></w:styles>"));
     }),
     Outcome::kRefused,
     {ErrorReason::kInvalidXml}},
    {"InvalidNumberingPart", Zip([] { return WithRelatedPart("numbering", "numbering.xml", kMalformed); }),
     Outcome::kEither},
    {"InvalidSettingsPart", Zip([] { return WithRelatedPart("settings", "settings.xml", kMalformed); }),
     Outcome::kEither},
    {"InvalidFootnotesPart", Zip([] { return WithRelatedPart("footnotes", "footnotes.xml", kMalformed); }),
     Outcome::kEither},
    {"InvalidEndnotesPart", Zip([] { return WithRelatedPart("endnotes", "endnotes.xml", kMalformed); }),
     Outcome::kEither},
    {"InvalidCommentsPart", Zip([] { return WithRelatedPart("comments", "comments.xml", kMalformed); }),
     Outcome::kEither},
    {"InvalidFontTablePart", Zip([] { return WithRelatedPart("fontTable", "fontTable.xml", kMalformed); }),
     Outcome::kEither},
    {"InvalidThemePart", Zip([] { return WithRelatedPart("theme", "theme/theme1.xml", kMalformed); }),
     Outcome::kEither},
    {"InvalidFooterPart", Zip([] {
       return WithRelatedPart("footer", "footer1.xml", kMalformed,
                              "<w:footerReference w:type=\"default\" r:id=\"rId9\"/>");
     }),
     Outcome::kEither},
    // The same for a header reference with no relationship at all.
    {"HeaderReferenceWithoutRelationship", Zip([] {
       return WithRelatedPart("footer", "footer1.xml",
                              "<w:ftr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>",
                              "<w:headerReference w:type=\"default\" r:id=\"rId77\"/>");
     }),
     Outcome::kEither},
    {"HundredThousandParagraphs",
     Zip([] {
       std::string body;
       dolmet::testing::SeededRandom next(12345);
       for (int i = 0; i < 100000; ++i) {
         body += "<w:p><w:r><w:t>Абзац " + std::to_string(i);
         for (int w = 0; w < 6; ++w) body += " слово" + std::to_string(next(100000));
         body += "</w:t></w:r></w:p>";
       }
       return WithMainPart(MainPartXml(body));
     }),
     Outcome::kStarts,
     {},
     "dolmet",
     false,
     false},
    // --- encryption ---
    {"EncryptedZipEntry",
     Zip([] {
       Entries e = MinimalDocument();
       e[2].password = "secret";
       return e;
     }),
     Outcome::kRefused,
     {ErrorReason::kEncryptedEntry}},
    {"PasswordProtectedDocument",
     Bytes([] {
       return MakeCompoundFile({u"EncryptionInfo", u"EncryptedPackage", u"\u0006DataSpaces"}, 4096);
     }),
     Outcome::kRefused,
     {ErrorReason::kPasswordProtected},
     "dolmet",
     false,
     true,
     true},
    // --- other formats ---
    {"BinaryWord97Document",
     Bytes([] {
       return MakeCompoundFile({u"WordDocument", u"1Table", u"\u0005SummaryInformation"}, 4096);
     }),
     Outcome::kRefused,
     {ErrorReason::kLegacyWordDocument},
     "dolmet",
     false,
     true,
     true},
    {"OtherCompoundFile",
     Bytes([] { return MakeCompoundFile({u"Workbook"}, 4096); }),
     Outcome::kRefused,
     {ErrorReason::kNotWordDocument},
     "dolmet",
     false,
     true,
     true},
    // --- parts beside the text: the working document saved from these must be sound ---
    {"PictureWithOddPartName", Zip([] {
       return WithParts("<w:p>" + Picture("rId5") + "</w:p>", {{"rId5", "image", "media/../media/a%20b.png"}},
                        {{"word/media/a b.png", kPng}});
     }),
     Outcome::kEither},
    {"PictureWithAbsoluteTarget", Zip([] {
       return WithParts("<w:p>" + Picture("rId5") + "</w:p>", {{"rId5", "image", "/word/media/img.png"}},
                        {{"word/media/img.png", kPng}});
     }),
     Outcome::kStarts},
    {"PictureWhosePartIsMissing", Zip([] {
       return WithParts("<w:p>" + Picture("rId5") + "</w:p>", {{"rId5", "image", "media/gone.png"}}, {});
     }),
     Outcome::kEither},
    {"PictureWithoutRelationship", Zip([] { return WithParts("<w:p>" + Picture("rId404") + "</w:p>", {}, {}); }),
     Outcome::kEither},
    {"PicturesWhosePartNamesDifferInCase", Zip([] {
       return WithParts("<w:p>" + Picture("rId5") + Picture("rId6") + "</w:p>",
                        {{"rId5", "image", "media/IMG.png"}, {"rId6", "image", "media/img.png"}},
                        {{"word/media/IMG.png", kPng}, {"word/media/img.png", kPng}});
     }),
     Outcome::kEither},
    {"PictureOutsideThePackage", Zip([] {
       return WithParts("<w:p>" + Picture("rId5") + "</w:p>", {{"rId5", "image", "../../../../etc/passwd"}}, {});
     }),
     Outcome::kEither},
    {"ExternalLinkWithHostileAddress", Zip([] {
       return WithParts("<w:p><w:hyperlink r:id=\"rId7\"><w:r><w:t>ссылка</w:t></w:r></w:hyperlink></w:p>",
                        {{"rId7", "hyperlink", "javascript:alert(&quot;x&quot;)&amp;&lt;/Relationship&gt;", true}}, {});
     }),
     Outcome::kStarts},
    {"DuplicateRelationshipIds", Zip([] {
       return WithParts("<w:p>" + Picture("rId5") + "</w:p>",
                        {{"rId5", "image", "media/a.png"}, {"rId5", "image", "media/b.png"}},
                        {{"word/media/a.png", kPng}, {"word/media/b.png", kPng}});
     }),
     Outcome::kEither},
    {"FootnoteWithMarkup", Zip([] {
       return WithParts(
           "<w:p><w:r><w:t>текст</w:t></w:r><w:r><w:footnoteReference w:id=\"1\"/></w:r></w:p>"
           "<w:p><w:r><w:footnoteReference w:id=\"99\"/></w:r></w:p>",
           {{"rId8", "footnotes", "footnotes.xml"}}, {{"word/footnotes.xml", kFootnotes}});
     }),
     Outcome::kStarts},
    // --- templates that must work ---
    {"MinimalDocument", Zip([] { return MinimalDocument(); }), Outcome::kStarts},
    {"CyrillicFolders", Bytes(ShippedTemplate), Outcome::kStarts, {}, "Мои документы/Дипломный помощник"},
    {"FolderNamesWithSpacesQuotesAndAmpersand",
     Bytes(ShippedTemplate),
     Outcome::kStarts,
     {},
     "O'Brien & \"Co\" <1>/ёлка №2"},
};

void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.name; }

// --- running start-up ---

// The program's folder for a case below a scratch folder, and the App that names it.
Paths PlaceProgram(const fs::path& scratch, const TemplateCase& c) {
  Paths paths;
  paths.folder = scratch / fs::path(std::u8string(reinterpret_cast<const char8_t*>(c.folder)));
  paths.template_file = paths.folder / "templates" / "template1.doc";
  word::server::RegisterWordApplication();
  dolmet::testing::LookForNoDepartmentTemplate();
  forms::App.SetPath(rt::FromUtf8(reinterpret_cast<const char*>(paths.folder.u8string().c_str())));
  forms::App.SetTitle(u"Dolmet");
  return paths;
}

const std::u16string kAnswer = u"Университет & <Ко> ^p";

// Writes one answer into the working document and saves it; returns whether the
// document held the answer's placeholder. A Word error is returned as text.
bool WriteAnswerAndSave(const fs::path& file, std::string& error) {
  bool holds_placeholder = false;
  try {
    const automation::ObjectPtr selection = modMain::objWord->Get(u"Selection").AsObject();
    selection->Call(u"WholeStory", {}, {});
    const std::u16string text = selection->Get(u"Text").AsString();
    holds_placeholder = text.find(u"Наименование вуза") != std::u16string::npos ||
                        text.find(u"наименование вуза") != std::u16string::npos;
    selection->Call(u"HomeKey", {}, {{u"Unit", automation::Variant::Long(6)}});
    modMain::ReplacePlaceholder(u"Наименование вуза", kAnswer);
    modMain::objWord->Get(u"ActiveDocument")
        .AsObject()
        ->Call(u"SaveAs2", {automation::Variant::String(rt::FromUtf8(file.string()))}, {});
  } catch (const rt::RuntimeError& e) {
    error =
        "writing an answer or saving failed: error " + std::to_string(e.Number()) + ": " + rt::ToUtf8(e.Description());
  }
  return holds_placeholder;
}

class HostileTemplate : public ::testing::TestWithParam<TemplateCase> {
 protected:
  void SetUp() override {
    paths = PlaceProgram(scratch.path(), GetParam());
    // The temporary folder and the working folder lie inside the scratch folder
    // too, so that a stray temporary or relative write shows in the listing.
    fs::create_directories(scratch.path() / "tmp");
    fs::create_directories(scratch.path() / "cwd");
    const char* tmpdir = std::getenv("TMPDIR");
    saved_tmpdir = tmpdir ? std::optional<std::string>(tmpdir) : std::nullopt;
    ::setenv("TMPDIR", (scratch.path() / "tmp").c_str(), 1);
    saved_cwd = fs::current_path();
    fs::current_path(scratch.path() / "cwd");
  }

  void TearDown() override {
    EndTheRun();
    fs::current_path(saved_cwd);
    if (saved_tmpdir) {
      ::setenv("TMPDIR", saved_tmpdir->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }

  std::optional<std::string> saved_tmpdir;
  fs::path saved_cwd;

  TemporaryFolder scratch;
  // Where a started case saves its working document: outside `scratch`, made
  // before TMPDIR points into it.
  TemporaryFolder output;
  Paths paths;
  forms::headless::HeadlessView view;
};

bool Contains(const std::u16string& text, const std::u16string& part) {
  return text.find(part) != std::u16string::npos;
}

// In a child process: hands the scratch folder to an unprivileged user, becomes
// that user, runs start-up and exits 0 if the program's message names the path
// and one of the case's reasons (the message goes to stderr for the record).
[[noreturn]] void StartUpWithoutRoot(const fs::path& scratch, const TemplateCase& c,
                                     const forms::headless::HeadlessView& view) {
  constexpr uid_t kNobody = 65534;
  bool handed = ::lchown(scratch.c_str(), kNobody, kNobody) == 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scratch)) {
    handed &= ::lchown(entry.path().c_str(), kNobody, kNobody) == 0;
  }
  if (!handed || ::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) std::_Exit(3);
  const int status = forms::RunProgram(modMain::Main);
  const auto& boxes = view.MessageBoxes();
  bool sound = status == 1 && boxes.size() == 1 && modMain::frmMain == nullptr &&
               Contains(boxes[0].prompt, modMain::TemplatePath(forms::App.Path()));
  bool reason_named = false;
  for (ErrorReason reason : c.reasons)
    reason_named |= !boxes.empty() && Contains(boxes[0].prompt, rt::FromUtf8(word::package::ReasonText(reason)));
  if (!boxes.empty()) std::fprintf(stderr, "%s\n", rt::ToUtf8(boxes[0].prompt).c_str());
  std::fflush(stderr);
  std::_Exit(sound && reason_named ? 0 : 1);
}

TEST_P(HostileTemplate, EndsStartUpClearlyOrStartsTheWizard) {
  const TemplateCase& c = GetParam();
  const bool converts = !word::convert::FindOnPath("soffice").empty();
  const Outcome outcome = c.outcome != Outcome::kStartsWhenConverted ? c.outcome
                          : converts                                 ? Outcome::kStarts
                                                                     : Outcome::kRefused;
  if (c.needs_unprivileged && ::geteuid() == 0) {
    // Root reads every file: start-up runs in a child that has given root up.
    c.make(paths);
    const Listing before = ListFiles(scratch.path());
    EXPECT_EXIT(StartUpWithoutRoot(scratch.path(), c, view), ::testing::ExitedWithCode(0),
                word::package::ReasonText(c.reasons.at(0)));
    EXPECT_EQ(ListFiles(scratch.path()), before);
    return;
  }
  c.make(paths);
  if (HasFatalFailure()) return;
  const Listing before = ListFiles(scratch.path());
  // The template's bytes as well, when they are few enough to keep (the listing
  // has the size and time of the large ones).
  std::error_code ignored;
  const bool small_file = fs::is_regular_file(fs::symlink_status(paths.template_file, ignored)) &&
                          fs::file_size(paths.template_file, ignored) < (16u << 20);
  const std::string template_bytes = small_file ? ReadBytes(paths.template_file) : "";

  std::optional<std::string> saved_path;
  if (c.without_libreoffice) {
    if (const char* path = std::getenv("PATH")) saved_path = path;
    fs::create_directories(output.path() / "no-programs");
    ::setenv("PATH", (output.path() / "no-programs").c_str(), 1);
  }
  const int status = forms::RunProgram(modMain::Main);
  if (c.without_libreoffice) ::setenv("PATH", saved_path.value_or("").c_str(), 1);

  const auto& boxes = view.MessageBoxes();
  const bool refused = status != 0 || !boxes.empty();
  const std::string shown = boxes.empty() ? "(no message)" : rt::ToUtf8(boxes[0].prompt);
  RecordProperty("message", shown);
  if (outcome == Outcome::kRefused) {
    EXPECT_TRUE(refused) << "start-up went on with this template";
  }
  if (outcome == Outcome::kStarts) {
    EXPECT_FALSE(refused) << shown;
  }

  if (refused) {
    EXPECT_EQ(status, 1);
    ASSERT_EQ(boxes.size(), 1u);
    const std::u16string& prompt = boxes[0].prompt;
    EXPECT_EQ(boxes[0].title, u"Dolmet");
    EXPECT_EQ(boxes[0].style & forms::vbCritical, forms::vbCritical);
    // The program's own message, not the toolkit's run-time error.
    EXPECT_TRUE(Contains(prompt, u"Не удалось открыть шаблон\n")) << shown;
    EXPECT_TRUE(Contains(prompt, modMain::TemplatePath(forms::App.Path()))) << shown;
    EXPECT_TRUE(Contains(prompt, u"Работа программы будет завершена.")) << shown;
    // The reason, in the user's language.
    // A case that need not be refused names no reason of its own: any of the
    // reader's reasons will do.
    std::vector<ErrorReason> reasons = c.reasons;
    if (reasons.empty()) {
      for (int r = 0; r <= static_cast<int>(ErrorReason::kWriteFailed); ++r)
        reasons.push_back(static_cast<ErrorReason>(r));
    }
    bool reason_named = false;
    for (ErrorReason reason : reasons)
      reason_named |= Contains(prompt, rt::FromUtf8(word::package::ReasonText(reason)));
    if (c.foreign_format) reason_named = Contains(prompt, u"Файл ▸ Сохранить как ▸ Документ Word (*.docx)");
    EXPECT_TRUE(reason_named) << "expected the reason \"" << word::package::ReasonText(reasons.at(0)) << "\" in:\n"
                              << shown;
    // The wizard never starts without a working document, and Word was quit.
    EXPECT_EQ(modMain::frmMain, nullptr);
    EXPECT_EQ(modMain::objWord, nullptr);
  } else {
    ASSERT_NE(modMain::frmMain, nullptr);
    EXPECT_TRUE(modMain::frmMain->Visible());
    EXPECT_EQ(modMain::intStep, 1);
    EXPECT_FALSE(modMain::objWord->Get(u"Visible").AsBoolean());
    // What starts must give a sound document: one answer written, saved
    // elsewhere, and read back by the engine's strict reader and by a reader of
    // this test's own.
    const fs::path saved = output.path() / "saved.docx";
    std::string error;
    const bool holds_placeholder = WriteAnswerAndSave(saved, error);
    EXPECT_EQ(error, "");
    if (fs::exists(saved)) {
      EXPECT_NO_THROW(word::package::Package::ReadFile(saved));
      EXPECT_EQ(MalformedXmlParts(saved), std::vector<std::string>()) << "the saved document is corrupt";
      EXPECT_EQ(DanglingHeaderFooterReferences(saved), std::vector<std::string>()) << "the saved document is corrupt";
      EXPECT_EQ(UnsafeEntryNames(saved), std::vector<std::string>()) << "the saved document is unsafe to unpack";
      try {
        const std::u16string text = ReadSavedStory(saved).text;
        if (holds_placeholder) {
          EXPECT_NE(text.find(kAnswer), std::u16string::npos) << rt::ToUtf8(text.substr(0, 200));
        }
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
    }
  }

  // Nothing written, created, removed or touched; the template's bytes as they were.
  Listing after = ListFiles(scratch.path());
  // A conversion makes its private folder in the temporary folder and removes it again,
  // which dates the temporary folder itself; what is in it must be as it was.
  if (after.contains("tmp") && before.contains("tmp")) after["tmp"].modified = before.at("tmp").modified;
  EXPECT_EQ(after, before) << "before:\n" << Describe(before) << "after:\n" << Describe(after);
  if (!template_bytes.empty()) {
    EXPECT_EQ(ReadBytes(paths.template_file), template_bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Templates, HostileTemplate, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TemplateCase>& info) {
                           return std::string(info.param.name);
                         });

// LibreOffice opens the document saved from every template that starts, and
// shows the answer written into it. One conversion for all of them.
TEST(StartedTemplatesInLibreOffice, OpenTheDocumentsSavedFromThem) {
  const std::optional<fs::path> soffice = FindSoffice();
  if (!soffice && !ExitIfSkipRequested()) GTEST_SKIP() << "soffice is not installed";
  TemporaryFolder work;
  std::vector<fs::path> files;
  std::vector<bool> answered;
  // DOLMET_E2E_KEEP names a folder that keeps the saved documents for a look.
  const char* keep = std::getenv("DOLMET_E2E_KEEP");
  for (const TemplateCase& c : kCases) {
    if (c.outcome == Outcome::kRefused || c.needs_unprivileged || !c.to_libreoffice) continue;
    SCOPED_TRACE(c.name);
    TemporaryFolder scratch;
    forms::headless::HeadlessView view;
    const Paths paths = PlaceProgram(scratch.path(), c);
    c.make(paths);
    if (forms::RunProgram(modMain::Main) == 0 && modMain::objWord) {
      const fs::path file = work.path() / (std::string(c.name) + ".docx");
      std::string error;
      answered.push_back(WriteAnswerAndSave(file, error));
      EXPECT_EQ(error, "");
      files.push_back(file);
    }
    EndTheRun();
  }
  ASSERT_FALSE(files.empty());
  if (keep) {
    for (const fs::path& f : files)
      fs::copy_file(f, fs::path(keep) / f.filename(), fs::copy_options::overwrite_existing);
  }
  ASSERT_EQ(ConvertToText(*soffice, files, work.path()), "");
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].filename().string());
    const fs::path txt = work.path() / "txt" / files[i].filename().replace_extension(".txt");
    if (!fs::exists(txt)) {
      ADD_FAILURE() << "LibreOffice did not open it";
      continue;
    }
    if (answered[i]) {
      EXPECT_NE(ReadBytes(txt).find(rt::ToUtf8(kAnswer)), std::string::npos) << ReadBytes(txt).substr(0, 300);
    }
  }
}

}  // namespace
}  // namespace e2e
