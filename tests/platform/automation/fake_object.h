#pragma once
// A scriptable stand-in for an automation server in tests: every member
// exists, a Get or Call answers Empty unless configured, and a Let is
// remembered so that a later Get of the same property reads it back.
// Member names match without regard to case.
//
//   auto word = std::make_shared<FakeObject>(u"Application");
//   word->Child(u"Selection")->Child(u"Find");   // objWord.Selection.Find is an object
//   word->SetResult(u"Visible", Variant::Boolean(false));
//   word->Child(u"Documents")->SetError(u"Open", rt::RuntimeError(5174, u"..."));
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/automation/object.h"
#include "platform/automation/variant.h"
#include "platform/runtime/runtime_error.h"

namespace automation {

class FakeObject : public Object {
 public:
  using Handler = std::function<Variant(const Arguments& positional, const NamedArguments& named)>;

  explicit FakeObject(std::u16string class_name = u"FakeObject");

  // Get and Call of `member` answer `value` (a Let replaces it).
  void SetResult(std::u16string_view member, Variant value);
  // Get and Call of `member` answer this child fake, made on first use.
  std::shared_ptr<FakeObject> Child(std::u16string_view member, std::u16string class_name = u"FakeObject");
  // Get and Call of `member` run `handler` (a Get passes no arguments).
  void SetHandler(std::u16string_view member, Handler handler);
  // Every access to `member` (Get, Let or Call) raises `error`.
  void SetError(std::u16string_view member, rt::RuntimeError error);
  // Every access to any member raises `error` (e.g. 462 after the server went away).
  void SetErrorForAll(std::optional<rt::RuntimeError> error);

  // What a Get would answer now: the last Let, the configured result or Empty.
  Variant Value(std::u16string_view member) const;

  Variant Get(std::u16string_view member) override;
  void Let(std::u16string_view member, const Variant& value) override;
  Variant Call(std::u16string_view member, const Arguments& positional, const NamedArguments& named) override;
  std::u16string ClassName() const override { return class_name_; }

 private:
  void ThrowIfFailing(const std::u16string& key) const;

  std::u16string class_name_;
  std::map<std::u16string, Variant> values_;  // keyed by the ASCII-lower-cased name
  std::map<std::u16string, Handler> handlers_;
  std::map<std::u16string, rt::RuntimeError> errors_;
  std::optional<rt::RuntimeError> error_for_all_;
};

}  // namespace automation
