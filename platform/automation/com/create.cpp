#include "platform/automation/com/create.h"

#include <objbase.h>
#include <wrl/client.h>

#include <string>

#include "platform/automation/com/com_object.h"
#include "platform/automation/errors.h"

namespace automation::com {
namespace {

bool ClassOf(std::u16string_view prog_id, CLSID& id) {
  const std::wstring name(prog_id.begin(), prog_id.end());
  return SUCCEEDED(CLSIDFromProgID(name.c_str(), &id));
}

}  // namespace

bool HasProgId(std::u16string_view prog_id) {
  CLSID id;
  return ClassOf(prog_id, id);
}

ObjectPtr CreateComObject(std::u16string_view prog_id) {
  CLSID id;
  if (!ClassOf(prog_id, id)) throw errors::CannotCreateObject();
  Microsoft::WRL::ComPtr<IDispatch> dispatch;
  // Whatever the reason the server does not start, a client sees 429.
  if (FAILED(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                              reinterpret_cast<void**>(dispatch.GetAddressOf()))) ||
      !dispatch) {
    throw errors::CannotCreateObject();
  }
  return WrapUnknown(dispatch.Get());
}

}  // namespace automation::com
