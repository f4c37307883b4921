#include "tests/platform/automation/recorder.h"

#include <ostream>

#include "platform/runtime/utf16.h"

namespace automation {
namespace {

std::u16string Quote(const std::u16string& text) {
  // VB-style: "" for a quote; control characters as Chr(n) joined with &.
  std::u16string out;
  bool in_quotes = false;
  for (char16_t c : text) {
    if (c < 32) {
      if (in_quotes) out += u'"';
      in_quotes = false;
      if (!out.empty()) out += u" & ";
      out += u"Chr(" + rt::DecimalString(c) + u")";
      continue;
    }
    if (!in_quotes) {
      if (!out.empty()) out += u" & ";
      out += u'"';
      in_quotes = true;
    }
    out += c;
    if (c == u'"') out += u'"';
  }
  if (in_quotes) out += u'"';
  if (out.empty()) out = u"\"\"";
  return out;
}

std::u16string DescribeArguments(const Arguments& positional, const NamedArguments& named) {
  std::u16string out;
  for (const Variant& value : positional) {
    if (!out.empty()) out += u", ";
    out += DescribeValue(value);
  }
  for (const NamedArgument& argument : named) {
    if (!out.empty()) out += u", ";
    out += argument.name + u":=" + DescribeValue(argument.value);
  }
  return out;
}

class Recorder;

// A recorded object handed back to the target as an argument goes as the
// target's own object, so a server that looks at its arguments' types still works.
Variant Unwrap(const Variant& value);

Arguments Unwrap(const Arguments& positional) {
  Arguments out;
  for (const Variant& value : positional) out.push_back(Unwrap(value));
  return out;
}

NamedArguments Unwrap(const NamedArguments& named) {
  NamedArguments out;
  for (const NamedArgument& argument : named) out.push_back({argument.name, Unwrap(argument.value)});
  return out;
}

class Recorder : public Object {
 public:
  Recorder(ObjectPtr target, std::u16string path, CallLog& log)
      : target_(std::move(target)), path_(std::move(path)), log_(log) {}

  Variant Get(std::u16string_view member) override {
    CallLogEntry entry{path_, std::u16string(member), CallLogEntry::Kind::kGet, {}, {}, {}, {}};
    return Forward(std::move(entry), std::u16string(member), [&] { return target_->Get(member); });
  }

  void Let(std::u16string_view member, const Variant& value) override {
    CallLogEntry entry{path_, std::u16string(member), CallLogEntry::Kind::kLet, {value}, {}, {}, {}};
    try {
      target_->Let(member, Unwrap(value));
    } catch (const rt::RuntimeError& error) {
      entry.error = error;
      log_.Add(std::move(entry));
      throw;
    }
    log_.Add(std::move(entry));
  }

  Variant Call(std::u16string_view member, const Arguments& positional, const NamedArguments& named) override {
    CallLogEntry entry{path_, std::u16string(member), CallLogEntry::Kind::kCall, positional, named, {}, {}};
    std::u16string step(member);
    if (!positional.empty() || !named.empty()) step += u"(" + DescribeArguments(positional, named) + u")";
    return Forward(std::move(entry), step, [&] { return target_->Call(member, Unwrap(positional), Unwrap(named)); });
  }

  std::u16string ClassName() const override { return target_->ClassName(); }
  const ObjectPtr& Target() const { return target_; }

 private:
  template <typename Invoke>
  Variant Forward(CallLogEntry entry, const std::u16string& step, Invoke invoke) {
    Variant result;
    try {
      result = invoke();
    } catch (const rt::RuntimeError& error) {
      entry.error = error;
      log_.Add(std::move(entry));
      throw;
    }
    entry.result = result;
    log_.Add(std::move(entry));
    if (result.GetType() == Variant::Type::kObject && result.AsObject()) {
      return Variant::Object(std::make_shared<Recorder>(result.AsObject(), path_ + u"." + step, log_));
    }
    return result;
  }

  ObjectPtr target_;
  std::u16string path_;
  CallLog& log_;
};

Variant Unwrap(const Variant& value) {
  if (value.GetType() != Variant::Type::kObject) return value;
  const auto recorder = std::dynamic_pointer_cast<Recorder>(value.AsObject());
  return recorder ? Variant::Object(recorder->Target()) : value;
}

}  // namespace

void PrintTo(const Variant& value, std::ostream* os) { *os << rt::ToUtf8(DescribeValue(value)); }

std::u16string DescribeValue(const Variant& value) {
  switch (value.GetType()) {
    case Variant::Type::kEmpty: return u"Empty";
    case Variant::Type::kString: return u"String " + Quote(value.AsString());
    case Variant::Type::kObject: return value.AsObject() ? u"Object" : u"Object Nothing";
    case Variant::Type::kNull: return u"Null";
    case Variant::Type::kMissing: return u"Missing";
    default: return value.TypeName() + u" " + value.AsString();
  }
}

std::u16string CallLogEntry::Text() const {
  std::u16string out;
  switch (kind) {
    case Kind::kGet: out = u"Get " + path + u"." + member; break;
    case Kind::kLet:
      out = u"Let " + path + u"." + member + u" = " + (positional.empty() ? u"Empty" : DescribeValue(positional[0]));
      break;
    case Kind::kCall: out = u"Call " + path + u"." + member + u"(" + DescribeArguments(positional, named) + u")"; break;
  }
  if (error) {
    out += u" -> Error " + rt::DecimalString(error->Number());
  } else if (kind == Kind::kGet && result) {
    out += u" -> " + DescribeValue(*result);
  }
  return out;
}

std::vector<std::string> CallLog::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(entries_.size());
  for (const CallLogEntry& entry : entries_) lines.push_back(rt::ToUtf8(entry.Text()));
  return lines;
}

ObjectPtr Record(ObjectPtr target, std::u16string root_name, CallLog& log) {
  return std::make_shared<Recorder>(std::move(target), std::move(root_name), log);
}

}  // namespace automation
