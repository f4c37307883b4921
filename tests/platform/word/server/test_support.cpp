#include "tests/platform/word/server/test_support.h"

#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include "platform/runtime/runtime_error.h"
#include "platform/runtime/utf16.h"
#include "platform/word/package/xml.h"

namespace word::server::testing {

using automation::Variant;

int32_t ErrorNumber(const std::function<void()>& f, std::u16string* description) {
  try {
    f();
  } catch (const rt::RuntimeError& e) {
    if (description) *description = e.Description();
    return e.Number();
  }
  return 0;
}

std::u16string U(const std::filesystem::path& path) { return rt::FromUtf8(path.string()); }

std::string Xml(const std::string& root) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n" + root;
}

std::string Paragraph(const std::string& text, const std::string& run_properties,
                      const std::string& paragraph_properties) {
  std::string p = "<w:p>";
  if (!paragraph_properties.empty()) p += "<w:pPr>" + paragraph_properties + "</w:pPr>";
  if (!text.empty()) {
    p += "<w:r>";
    if (!run_properties.empty()) p += "<w:rPr>" + run_properties + "</w:rPr>";
    p += "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
  }
  return p + "</w:p>";
}

package::Package MakePackage(const std::string& body, const std::vector<ExtraPart>& parts,
                             const std::vector<MainRelationship>& relationships) {
  package::Package package;
  package.Set(
      "[Content_Types].xml",
      Xml("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
          "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"));
  package.AddRelationship("", std::string(kRel) + "officeDocument", "word/document.xml");
  package.Set("word/document.xml", Xml(std::string("<w:document xmlns:w=\"") + kW + "\" xmlns:r=\"" + kR +
                                       "\"><w:body>" + body + "</w:body></w:document>"));
  for (const ExtraPart& part : parts) {
    package.Set(part.name, part.bytes);
    if (!part.content_type.empty()) package.SetContentTypeOverride(part.name, part.content_type);
  }
  std::vector<package::Relationship> rels;
  rels.reserve(relationships.size());
  for (const MainRelationship& r : relationships) {
    rels.push_back({r.id, std::string(kRel) + r.kind, r.target,
                    r.external ? package::TargetMode::kExternal : package::TargetMode::kInternal});
  }
  if (!rels.empty()) package.SetRelationships("word/document.xml", rels);
  return package;
}

automation::ObjectPtr Obj(const automation::ObjectPtr& object, std::u16string_view member) {
  return object->Get(member).AsObject();
}

Variant Call(const automation::ObjectPtr& object, std::u16string_view member, const automation::Arguments& positional,
             const automation::NamedArguments& named) {
  return object->Call(member, positional, named);
}

Variant L(int32_t value) { return Variant::Long(value); }
Variant S(std::u16string value) { return Variant::String(std::move(value)); }
Variant B(bool value) { return Variant::Boolean(value); }

void ReplacePlaceholder(const automation::ObjectPtr& word, const std::u16string& placeholder,
                        const std::u16string& replacement) {
  Call(Obj(Obj(word, u"Selection"), u"Find"), u"ClearFormatting");
  Call(Obj(Obj(Obj(word, u"Selection"), u"Find"), u"Replacement"), u"ClearFormatting");
  const automation::ObjectPtr find = Obj(Obj(word, u"Selection"), u"Find");
  find->Let(u"Text", S(placeholder));
  Obj(find, u"Replacement")->Let(u"Text", S(replacement));
  find->Let(u"Forward", B(true));
  find->Let(u"Wrap", L(1));
  find->Let(u"Format", B(false));
  find->Let(u"MatchCase", B(false));
  find->Let(u"MatchWholeWord", B(true));
  find->Let(u"MatchWildcards", B(false));
  find->Let(u"MatchSoundsLike", B(false));
  find->Let(u"MatchAllWordForms", B(false));
  Call(Obj(Obj(word, u"Selection"), u"Find"), u"Execute");
  const automation::ObjectPtr selection = Obj(word, u"Selection");
  const bool forward = Obj(selection, u"Find")->Get(u"Forward").AsBoolean();
  Call(selection, u"Collapse", {}, {{u"Direction", L(forward ? 1 : 0)}});
  Call(Obj(selection, u"Find"), u"Execute", {}, {{u"Replace", L(1)}});
  const bool forward_again = Obj(selection, u"Find")->Get(u"Forward").AsBoolean();
  Call(selection, u"Collapse", {}, {{u"Direction", L(forward_again ? 0 : 1)}});
  Call(Obj(selection, u"Find"), u"Execute");
}

pugi::xml_document ParsePart(const package::Package& package, const std::string& part) {
  return package::ParseXml(package.Get(part), part);
}

std::vector<std::string> Texts(const pugi::xml_document& document) {
  std::vector<std::string> texts;
  for (const pugi::xpath_node& p : document.select_nodes("//w:body/w:p")) {
    std::string text;
    for (const pugi::xpath_node& t : p.node().select_nodes(".//w:t")) text += t.node().text().get();
    texts.push_back(text);
  }
  return texts;
}

}  // namespace word::server::testing
