#include "wizard/step_header.h"

#include <limits>

#include "main_window/main_window.h"
#include "platform/runtime/runtime_error.h"

namespace modMain {

void SetStepHeader(const std::u16string& title, const std::u16string& description) {
  frmMain->lblStepName.SetCaption(title);
  // A description longer than a Long can count would overflow the Long length.
  if (description.size() > static_cast<size_t>(std::numeric_limits<rt::Long>::max())) throw rt::err::Overflow();
  const rt::Long length = static_cast<rt::Long>(description.size());
  const rt::Integer per_line = rt::IntDivInt(intContentWidth, 110);
  const rt::Long lines = rt::AddLng(rt::IntDivLng(length, per_line), 1);
  // Beyond 99 lines the height does not fit an Integer: overflow, error 6. None
  // of the program's own descriptions comes near that.
  const rt::Integer height = rt::CIntFromLong(rt::MulLng(lines, 330));
  frmMain->lblStepDescription.SetCaption(description);
  frmMain->lblStepDescription.SetHeight(height);
}

}  // namespace modMain
