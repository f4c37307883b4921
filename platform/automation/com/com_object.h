#pragma once
// A COM object reached through IDispatch as the automation layer's Object:
// members by name (GetIDsOfNames, cached per interface and name), named
// arguments by their DISPIDs, Let as DISPATCH_PROPERTYPUT and Set as
// DISPATCH_PROPERTYPUTREF, the empty name as the default member (DISPID_VALUE).
// Arguments to a property that refuses them (DISP_E_BADPARAMCOUNT) go to the default
// member of the object the property holds, as a late-bound client applies them.
// A failed call raises the run-time error Visual Basic gives (hresult_errors.h).
#include <oaidl.h>
#include <wrl/client.h>

#include <map>
#include <string>
#include <vector>

#include "platform/automation/object.h"

namespace automation::com {

class ComObject final : public Object {
 public:
  // Holds one reference of its own to `unknown` (and one to its IDispatch, when it has one),
  // released when the object goes.
  explicit ComObject(IUnknown* unknown);

  Variant Get(std::u16string_view member) override;
  void Let(std::u16string_view member, const Variant& value) override;
  void Set(std::u16string_view member, const Variant& value) override;
  Variant Call(std::u16string_view member, const Arguments& positional, const NamedArguments& named) override;
  // The name of the object's type as its type information gives it, else "Object".
  std::u16string ClassName() const override;

  // Null for an object that has no IDispatch: every member of it is error 438.
  IDispatch* Dispatch() const { return dispatch_.Get(); }

 private:
  IDispatch& Dispatcher() const;
  DISPID MemberId(std::u16string_view member);
  // The member's id and its named arguments' ids, looked up together as COM requires.
  std::vector<DISPID> NamedIds(std::u16string_view member, const NamedArguments& named);
  Variant Invoke(DISPID id, WORD flags, const Arguments& positional, const NamedArguments& named,
                 const std::vector<DISPID>& named_ids);

  Microsoft::WRL::ComPtr<IUnknown> unknown_;
  Microsoft::WRL::ComPtr<IDispatch> dispatch_;
  bool through_proxy_ = false;                   // in another apartment or process, reached through COM's proxy
  std::map<std::u16string, DISPID> member_ids_;  // keyed by the lower-cased member name
  // Keyed by the lower-cased member name, a NUL and the lower-cased argument name.
  std::map<std::u16string, DISPID> argument_ids_;
};

// The object for an interface pointer a server handed out (null gives null). The
// caller keeps its own reference.
ObjectPtr WrapUnknown(IUnknown* unknown);

}  // namespace automation::com
