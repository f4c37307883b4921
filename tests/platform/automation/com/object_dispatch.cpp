#include "tests/platform/automation/com/object_dispatch.h"

#include "platform/automation/com/com_object.h"
#include "platform/automation/com/variant_conversion.h"
#include "platform/runtime/runtime_error.h"

namespace automation::com::testing {
namespace {

MemberTable MakeWordMembers() {
  MemberTable table;
  DISPID next = 1;
  auto add = [&](const wchar_t* name, bool is_method, std::vector<std::wstring> arguments = {}) {
    if (is_method) table.methods.insert(next);
    table.names.push_back({name, next++, std::move(arguments)});
  };
  for (const wchar_t* property : {L"DisplayAlerts", L"Documents", L"ActiveDocument", L"Selection", L"Visible", L"Saved",
                                  L"Find", L"Replacement", L"Text", L"Forward", L"Wrap", L"Format", L"MatchCase",
                                  L"MatchWholeWord", L"MatchWildcards", L"MatchSoundsLike", L"MatchAllWordForms"}) {
    add(property, false);
  }
  add(L"Open", true, {L"FileName", L"ConfirmConversions", L"ReadOnly", L"AddToRecentFiles"});
  add(L"Add", true, {L"Template", L"NewTemplate", L"DocumentType", L"Visible"});
  add(L"Close", true, {L"SaveChanges", L"OriginalFormat", L"RouteDocument"});
  add(L"Quit", true, {L"SaveChanges", L"OriginalFormat", L"RouteDocument"});
  add(L"WholeStory", true);
  add(L"Copy", true);
  add(L"PasteAndFormat", true, {L"Type"});
  add(L"HomeKey", true, {L"Unit", L"Extend"});
  add(L"Collapse", true, {L"Direction"});
  add(L"ClearFormatting", true);
  add(L"Execute", true,
      {L"FindText", L"MatchCase", L"MatchWholeWord", L"MatchWildcards", L"MatchSoundsLike", L"MatchAllWordForms",
       L"Forward", L"Wrap", L"Format", L"ReplaceWith", L"Replace"});
  return table;
}

VARIANT Served(const Variant& value, const MemberTable& members) {
  if (value.GetType() != Variant::Type::kObject || !value.AsObject()) return ToComVariant(value);
  VARIANT out;
  VariantInit(&out);
  V_VT(&out) = VT_DISPATCH;
  V_DISPATCH(&out) = new ObjectDispatch(value.AsObject(), members);
  return out;
}

}  // namespace

const MemberTable& WordMembers() {
  static const MemberTable members = MakeWordMembers();
  return members;
}

ObjectDispatch::ObjectDispatch(ObjectPtr object, const MemberTable& members)
    : CountedDispatch(&members.names), object_(std::move(object)), members_(members) {}

HRESULT STDMETHODCALLTYPE ObjectDispatch::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                                                 VARIANT* result, EXCEPINFO* exception, UINT*) {
  const NameEntry* member = nullptr;
  for (const NameEntry& entry : members_.names) {
    if (entry.id == id) member = &entry;
  }
  if (member == nullptr && id != DISPID_VALUE) return DISP_E_MEMBERNOTFOUND;
  const std::u16string name = member ? std::u16string(member->name.begin(), member->name.end()) : u"";
  try {
    const DISPPARAMS& p = *parameters;
    if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) {
      if (p.cArgs != 1 || p.cNamedArgs != 1 || p.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) {
        return DISP_E_PARAMNOTFOUND;
      }
      const Variant value = FromComVariant(p.rgvarg[0]);
      if ((flags & DISPATCH_PROPERTYPUTREF) != 0) {
        object_->Set(name, value);
      } else {
        object_->Let(name, value);
      }
      return S_OK;
    }
    Arguments positional;
    for (UINT i = p.cArgs; i-- > p.cNamedArgs;) positional.push_back(FromComVariant(p.rgvarg[i]));
    NamedArguments named;
    // Named arguments in the order the client wrote them: COM delivers them last first.
    for (UINT i = p.cNamedArgs; i-- > 0;) {
      const DISPID argument = p.rgdispidNamedArgs[i];
      if (member == nullptr || argument < 0 || static_cast<size_t>(argument) >= member->arguments.size()) {
        return DISP_E_PARAMNOTFOUND;
      }
      const std::wstring& argument_name = member->arguments[static_cast<size_t>(argument)];
      named.push_back({std::u16string(argument_name.begin(), argument_name.end()), FromComVariant(p.rgvarg[i])});
    }
    const bool is_method = members_.methods.contains(id);
    const Variant answer = (!is_method && positional.empty() && named.empty()) ? object_->Get(name)
                                                                               : object_->Call(name, positional, named);
    if (result != nullptr) *result = Served(answer, members_);
    return S_OK;
  } catch (const rt::RuntimeError& error) {
    if (exception != nullptr) {
      *exception = EXCEPINFO{};
      exception->scode = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, error.Number() & 0xFFFF);
      exception->bstrDescription = Bstr(std::wstring(error.Description().begin(), error.Description().end()));
    }
    return DISP_E_EXCEPTION;
  }
}

ObjectPtr ThroughDispatch(ObjectPtr object, const MemberTable& members) {
  auto* served = new ObjectDispatch(std::move(object), members);
  ObjectPtr client = WrapUnknown(served);
  served->Release();
  return client;
}

}  // namespace automation::com::testing
