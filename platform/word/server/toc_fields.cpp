#include "platform/word/server/internal/toc_fields.h"

#include <optional>
#include <string>

#include "platform/runtime/utf16.h"
#include "platform/word/story/dom_edit.h"
#include "platform/word/wml/run.h"

namespace word::server {
namespace {

// Markup nested deeper than this is not searched for fields (the story reader stops there too).
constexpr int kMaxDepth = 100;

class FieldFinder {
 public:
  explicit FieldFinder(const wml::Names& names) : names_(names) {}

  std::vector<TocField> Find(const pugi::xml_node& body) {
    Walk(body, 0);
    return std::move(found_);
  }

 private:
  struct Open {
    pugi::xml_node begin_run, last_code_run, separate_run;
    std::u16string code;
  };

  void Walk(const pugi::xml_node& node, int depth) {
    if (depth > kMaxDepth) return;
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (names_.Is(child, "r")) {
        Run(child);
      } else if (!names_.Is(child, "del") && !names_.Is(child, "moveFrom") && !names_.Is(child, "pPr") &&
                 !names_.Is(child, "sectPr")) {
        Walk(child, depth + 1);
      }
    }
  }

  void Run(const pugi::xml_node& run) {
    for (pugi::xml_node child : run.children()) {
      if (names_.Is(child, "fldChar")) {
        const std::string_view type = names_.Value(child, "fldCharType");
        if (type == "begin") {
          open_.push_back(Open{run, run, {}, {}});
        } else if (type == "separate" && !open_.empty()) {
          open_.back().separate_run = run;
        } else if (type == "end" && !open_.empty()) {
          Open field = std::move(open_.back());
          open_.pop_back();
          if (!open_.empty()) continue;
          if (std::optional<TocSwitches> switches = ReadTocSwitches(field.code)) {
            found_.push_back(TocField{field.begin_run, field.last_code_run, field.separate_run, run, *switches});
          }
        }
      } else if (names_.Is(child, "instrText") && !open_.empty() && !open_.back().separate_run) {
        open_.back().code += wml::GetText(child);
        open_.back().last_code_run = run;
      }
    }
  }

  const wml::Names& names_;
  std::vector<Open> open_;
  std::vector<TocField> found_;
};

}  // namespace

std::vector<TocField> FindContentsFields(const wml::Names& names, const pugi::xml_node& body) {
  return FieldFinder(names).Find(body);
}

void AppendFieldChar(wml::Names& names, pugi::xml_node run, const char* type) {
  names.SetAttribute(names.AppendChild(run, "fldChar"), "fldCharType", type);
}

void AppendFieldCode(wml::Names& names, pugi::xml_node run, std::string_view code) {
  pugi::xml_node text = names.AppendChild(run, "instrText");
  text.append_attribute(wml::kXmlSpace) = "preserve";
  text.append_child(pugi::node_pcdata).set_value(std::string(code).c_str());
}

void MakeContentsFieldsComplex(wml::Names& names, const pugi::xml_node& body) {
  std::vector<pugi::xml_node> simple;
  story::detail::ForEachElement(body, [&](const pugi::xml_node& node) {
    if (names.Is(node, "fldSimple") && ReadTocSwitches(rt::FromUtf8(names.Value(node, "instr")))) {
      simple.push_back(node);
    }
  });
  for (pugi::xml_node field : simple) {
    pugi::xml_node parent = field.parent();
    AppendFieldChar(names, names.InsertChildBefore(parent, "r", field), "begin");
    AppendFieldCode(names, names.InsertChildBefore(parent, "r", field), names.Value(field, "instr"));
    AppendFieldChar(names, names.InsertChildBefore(parent, "r", field), "separate");
    while (field.first_child()) parent.insert_move_before(field.first_child(), field);
    AppendFieldChar(names, names.InsertChildBefore(parent, "r", field), "end");
    parent.remove_child(field);
  }
}

}  // namespace word::server
