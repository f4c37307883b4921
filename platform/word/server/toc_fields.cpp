#include "platform/word/server/internal/toc_fields.h"

#include <optional>
#include <string>

#include "platform/runtime/utf16.h"
#include "platform/word/story/dom_edit.h"
#include "platform/word/wml/blocks.h"
#include "platform/word/wml/fields.h"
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
      if (wml::IsRun(names_, child)) {
        Run(child);
      } else if (!wml::IsDeletedContent(names_, child) && !wml::IsParagraphProperties(names_, child) &&
                 !wml::IsSectionProperties(names_, child)) {
        Walk(child, depth + 1);
      }
    }
  }

  void Run(const pugi::xml_node& run) {
    for (pugi::xml_node child : run.children()) {
      const wml::FieldChar field_char = wml::FieldCharOf(names_, child);
      if (field_char != wml::FieldChar::kNone) {
        if (field_char == wml::FieldChar::kBegin) {
          open_.push_back(Open{run, run, {}, {}});
        } else if (field_char == wml::FieldChar::kSeparate && !open_.empty()) {
          open_.back().separate_run = run;
        } else if (field_char == wml::FieldChar::kEnd && !open_.empty()) {
          Open field = std::move(open_.back());
          open_.pop_back();
          if (!open_.empty()) continue;
          if (std::optional<TocSwitches> switches = ReadTocSwitches(field.code)) {
            found_.push_back(TocField{field.begin_run, field.last_code_run, field.separate_run, run, *switches});
          }
        }
      } else if (wml::IsFieldCode(names_, child) && !open_.empty() && !open_.back().separate_run) {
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

void MakeContentsFieldsComplex(wml::Names& names, const pugi::xml_node& body) {
  std::vector<pugi::xml_node> simple;
  story::detail::ForEachElement(body, [&](const pugi::xml_node& node) {
    if (wml::IsSimpleField(names, node) && ReadTocSwitches(rt::FromUtf8(wml::SimpleFieldCode(names, node)))) {
      simple.push_back(node);
    }
  });
  for (pugi::xml_node field : simple) {
    pugi::xml_node parent = field.parent();
    const auto run_before = [&] { return wml::InsertRun(names, parent, field, {}); };
    wml::AppendFieldChar(names, run_before(), wml::FieldChar::kBegin);
    wml::AppendFieldCode(names, run_before(), wml::SimpleFieldCode(names, field));
    wml::AppendFieldChar(names, run_before(), wml::FieldChar::kSeparate);
    while (field.first_child()) parent.insert_move_before(field.first_child(), field);
    wml::AppendFieldChar(names, run_before(), wml::FieldChar::kEnd);
    parent.remove_child(field);
  }
}

}  // namespace word::server
