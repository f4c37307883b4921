#pragma once
// An automation Object served to COM as an IDispatch, with a hand-made name table:
// what a late-bound automation server looks like from the client's side of COM.
// The tests put the recorded fake Word behind it, so that the program's calls
// cross IDispatch (names to DISPIDs, VARIANTs, named arguments) before they are
// recorded. A run-time error the object raises goes back as DISP_E_EXCEPTION with
// its number (FACILITY_CONTROL) and description, as Word raises its errors.
#include <memory>
#include <set>

#include "platform/automation/object.h"
#include "tests/platform/automation/com/counted_dispatch.h"

namespace automation::com::testing {

struct MemberTable {
  std::vector<NameEntry> names;
  std::set<DISPID> methods;  // the rest are properties: read with no arguments, a Get
};

class ObjectDispatch final : public CountedDispatch {
 public:
  // `members` must outlive every ObjectDispatch made with it.
  ObjectDispatch(ObjectPtr object, const MemberTable& members);

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                                   EXCEPINFO* exception, UINT* argument_error) override;

 private:
  void OnLastRelease() override { object_ = nullptr; }
  ObjectPtr object_;
  const MemberTable& members_;
};

// The members of Word's objects that the program calls, with their parameters in Word's
// order (one table for every object: the program never sends a member to an object
// that does not have it).
const MemberTable& WordMembers();
// The ids Word's table leaves free, for members a test adds to it.
inline constexpr DISPID kFirstTestMemberId = 1000;

// An Object reached through COM (ComObject) over `object` served as above.
ObjectPtr ThroughDispatch(ObjectPtr object, const MemberTable& members);

}  // namespace automation::com::testing
