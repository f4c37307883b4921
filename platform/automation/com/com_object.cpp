#include "platform/automation/com/com_object.h"

#include <algorithm>

#include "platform/automation/com/hresult_errors.h"
#include "platform/automation/com/variant_conversion.h"
#include "platform/automation/errors.h"
#include "platform/runtime/utf16.h"

namespace automation::com {
namespace {

// What a client asks for when it reads a member or calls it: either may be meant,
// and the server knows which it has.
constexpr WORD kGetOrCall = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

std::u16string ArgumentKey(std::u16string_view member, std::u16string_view argument) {
  return rt::AsciiLower(member) + u'\0' + rt::AsciiLower(argument);
}

}  // namespace

ComObject::ComObject(IUnknown* unknown) : unknown_(unknown) {
  if (!unknown_) return;
  unknown_.As(&dispatch_);
  // COM's proxies, and only they, answer for IClientSecurity.
  Microsoft::WRL::ComPtr<IClientSecurity> security;
  through_proxy_ = SUCCEEDED(unknown_.As(&security));
}

IDispatch& ComObject::Dispatcher() const {
  if (!dispatch_) throw errors::MemberNotFound();
  return *dispatch_.Get();
}

DISPID ComObject::MemberId(std::u16string_view member) {
  if (member.empty()) return DISPID_VALUE;
  const std::u16string key = rt::AsciiLower(member);
  if (const auto it = member_ids_.find(key); it != member_ids_.end()) return it->second;
  std::wstring name = Wide(member);
  LPOLESTR names[] = {name.data()};
  DISPID id = DISPID_UNKNOWN;
  const HRESULT result = Dispatcher().GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(result)) throw ErrorFromHresult(result == DISP_E_UNKNOWNNAME ? DISP_E_MEMBERNOTFOUND : result);
  member_ids_.emplace(key, id);
  return id;
}

std::vector<DISPID> ComObject::NamedIds(std::u16string_view member, const NamedArguments& named) {
  std::vector<DISPID> ids;
  const bool all_known = std::all_of(named.begin(), named.end(), [&](const NamedArgument& argument) {
    return argument_ids_.contains(ArgumentKey(member, argument.name));
  });
  if (!all_known) {
    // Argument names mean something only beside their member's name: COM takes them in one call.
    std::vector<std::wstring> names{Wide(member)};
    for (const NamedArgument& argument : named) names.push_back(Wide(argument.name));
    std::vector<LPOLESTR> pointers;
    for (std::wstring& name : names) pointers.push_back(name.data());
    std::vector<DISPID> found(names.size(), DISPID_UNKNOWN);
    const HRESULT result = Dispatcher().GetIDsOfNames(IID_NULL, pointers.data(), static_cast<UINT>(pointers.size()),
                                                      LOCALE_USER_DEFAULT, found.data());
    if (FAILED(result) && result != DISP_E_UNKNOWNNAME) throw ErrorFromHresult(result);
    if (found[0] == DISPID_UNKNOWN) throw errors::MemberNotFound();
    for (size_t i = 1; i < found.size(); ++i) {
      if (found[i] == DISPID_UNKNOWN) throw errors::NamedArgumentNotFound();
    }
    member_ids_.emplace(rt::AsciiLower(member), found[0]);
    for (size_t i = 0; i < named.size(); ++i) argument_ids_.emplace(ArgumentKey(member, named[i].name), found[i + 1]);
  }
  for (const NamedArgument& argument : named) ids.push_back(argument_ids_.at(ArgumentKey(member, argument.name)));
  return ids;
}

Variant ComObject::Invoke(DISPID id, WORD flags, const Arguments& positional, const NamedArguments& named,
                          const std::vector<DISPID>& named_ids) {
  // COM takes the arguments last to first: the named ones at the start of the
  // array, each beside its DISPID, then the positional ones in reverse.
  std::vector<OwnedVariant> values;
  std::vector<DISPID> ids;
  values.reserve(positional.size() + named.size());
  for (size_t i = named.size(); i-- > 0;) {
    values.emplace_back(named[i].value);
    ids.push_back(named_ids[i]);
  }
  for (size_t i = positional.size(); i-- > 0;) values.emplace_back(positional[i]);
  if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) ids.insert(ids.begin(), DISPID_PROPERTYPUT);

  static_assert(sizeof(OwnedVariant) == sizeof(VARIANT));
  DISPPARAMS parameters{};
  parameters.rgvarg = values.empty() ? nullptr : values.front().get();
  parameters.cArgs = static_cast<UINT>(values.size());
  parameters.rgdispidNamedArgs = ids.empty() ? nullptr : ids.data();
  parameters.cNamedArgs = static_cast<UINT>(ids.size());

  OwnedVariant result;
  EXCEPINFO exception{};
  UINT argument_error = 0;
  const bool wants_result = (flags & kGetOrCall) != 0;
  const HRESULT outcome = Dispatcher().Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters,
                                              wants_result ? result.get() : nullptr, &exception, &argument_error);
  if (FAILED(outcome)) throw ErrorFromHresult(outcome, &exception, !through_proxy_);
  return FromComVariant(*result);
}

Variant ComObject::Get(std::u16string_view member) { return Invoke(MemberId(member), kGetOrCall, {}, {}, {}); }

void ComObject::Let(std::u16string_view member, const Variant& value) {
  Invoke(MemberId(member), DISPATCH_PROPERTYPUT, {value}, {}, {});
}

void ComObject::Set(std::u16string_view member, const Variant& value) {
  Invoke(MemberId(member), DISPATCH_PROPERTYPUTREF, {value}, {}, {});
}

Variant ComObject::Call(std::u16string_view member, const Arguments& positional, const NamedArguments& named) {
  if (named.empty() && positional.empty()) return Get(member);
  const std::vector<DISPID> named_ids = NamedIds(member, named);
  const DISPID id = MemberId(member);
  try {
    return Invoke(id, kGetOrCall, positional, named, named_ids);
  } catch (const rt::RuntimeError& error) {
    // A property without parameters of its own: the arguments go to the default member
    // of the object it holds (`Documents(1)` is `Documents.Item(1)`). Read as a property
    // only, so that a method refusing its arguments is not run again without them; when
    // that read fails too, the first error is the one to report.
    if (error.Number() != errors::kWrongNumberOfArguments || member.empty()) throw;
    Variant held;
    try {
      held = Invoke(id, DISPATCH_PROPERTYGET, {}, {}, {});
    } catch (const rt::RuntimeError&) {
      throw error;
    }
    if (held.GetType() != Variant::Type::kObject || !held.AsObject()) throw error;
    return held.AsObject()->Call(u"", positional, named);
  }
}

std::u16string ComObject::ClassName() const {
  if (!dispatch_) return u"Object";
  Microsoft::WRL::ComPtr<ITypeInfo> type;
  if (FAILED(dispatch_->GetTypeInfo(0, LOCALE_USER_DEFAULT, &type)) || !type) return u"Object";
  BSTR name = nullptr;
  if (FAILED(type->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr)) || name == nullptr) {
    return u"Object";
  }
  std::u16string out(reinterpret_cast<const char16_t*>(name), SysStringLen(name));
  SysFreeString(name);
  return out;
}

ObjectPtr WrapUnknown(IUnknown* unknown) {
  if (unknown == nullptr) return nullptr;
  return std::make_shared<ComObject>(unknown);
}

}  // namespace automation::com
