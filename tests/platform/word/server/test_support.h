#pragma once
// Small documents built in code, a temporary folder, and late-bound calls
// written the way a client makes them.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/automation/object.h"
#include "platform/word/package/package.h"
#include "tests/support/utf8_path.h"

namespace word::server::testing {

inline constexpr const char* kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char* kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

struct ExtraPart {
  std::string name;          // "word/header1.xml"
  std::string content_type;  // "" for a part covered by a Default
  std::string bytes;
};

struct MainRelationship {
  std::string id;
  std::string kind;    // "header", "image", "hyperlink"...
  std::string target;  // relative to word/
  bool external = false;
};

// A package whose word/document.xml holds `body` (the w:body content) with w: and r: declared.
package::Package MakePackage(const std::string& body, const std::vector<ExtraPart>& parts = {},
                             const std::vector<MainRelationship>& relationships = {});
std::string Xml(const std::string& root);  // the XML declaration, then `root`
std::string Paragraph(const std::string& text, const std::string& run_properties = {},
                      const std::string& paragraph_properties = {});

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  // `name` is UTF-8 on every system (Windows would read a narrow name in its code page).
  std::filesystem::path operator/(const std::string& name) const { return path_ / dolmet::testing::Utf8Path(name); }

 private:
  std::filesystem::path path_;
};

// The error number `f` raises, 0 when it raises none; `description`, when given, receives its text.
int32_t ErrorNumber(const std::function<void()>& f, std::u16string* description = nullptr);
// A path as a client passes it.
std::u16string U(const std::filesystem::path& path);

// Late-bound calls.
automation::ObjectPtr Obj(const automation::ObjectPtr& object, std::u16string_view member);
automation::Variant Call(const automation::ObjectPtr& object, std::u16string_view member,
                         const automation::Arguments& positional = {}, const automation::NamedArguments& named = {});
automation::Variant L(int32_t value);
automation::Variant S(std::u16string value);
automation::Variant B(bool value);

// The program's replacement sequence, call for call.
void ReplacePlaceholder(const automation::ObjectPtr& word, const std::u16string& placeholder,
                        const std::u16string& replacement);

pugi::xml_document ParsePart(const package::Package& package, const std::string& part);
std::vector<std::string> Texts(const pugi::xml_document& document);  // each paragraph's text

}  // namespace word::server::testing
