#pragma once
// A recording wrapper around an automation object: every Get, Let and Call is
// forwarded to the target and logged with the object's path, so that tests can
// compare a client's whole call sequence with the one it must make.
//
// One line per entry, e.g.
//   Let objWord.DisplayAlerts = Long 0
//   Get objWord.Selection.Find.Forward -> Boolean True
//   Call objWord.Documents.Open(String "x/templates/template1.doc")
//   Call objWord.Selection.Find.Execute(Replace:=Long 1)
//   Call objWord.Quit() -> Error 462
// A Call line leaves out the result (the entry still holds it); a Get line shows
// it. Strings are quoted VB-style with "" for a quote, and control characters
// appear as & Chr(n) &, e.g. String "abc" & Chr(13).
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/object.h"
#include "platform/automation/variant.h"
#include "platform/runtime/runtime_error.h"

namespace automation {

struct CallLogEntry {
  enum class Kind { kGet, kLet, kCall };

  std::u16string path;    // the object's path: "objWord.Selection.Find"
  std::u16string member;  // as the client spelled it
  Kind kind = Kind::kGet;
  Arguments positional;  // a Let holds the assigned value here
  NamedArguments named;
  std::optional<Variant> result;          // Get and Call that returned
  std::optional<rt::RuntimeError> error;  // whatever the target raised

  std::u16string Text() const;
};

class CallLog {
 public:
  void Add(CallLogEntry entry) { entries_.push_back(std::move(entry)); }
  void Clear() { entries_.clear(); }
  const std::vector<CallLogEntry>& Entries() const { return entries_; }
  // The entries' text forms, UTF-8 so that tests can write them as plain literals.
  std::vector<std::string> Lines() const;

 private:
  std::vector<CallLogEntry> entries_;
};

// The value's text form as a log line shows it: `Long 0`, `Boolean True`,
// `String "a ""b"""`, `Empty`, `Object`, `Object Nothing`.
std::u16string DescribeValue(const Variant& value);

// Wraps `target`; object results are wrapped too, their path extended by the
// member (and by the arguments in parentheses when there were any). The log
// must outlive every wrapper.
ObjectPtr Record(ObjectPtr target, std::u16string root_name, CallLog& log);

}  // namespace automation
