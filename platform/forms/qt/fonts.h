#pragma once
// The toolkit's fonts as Qt fonts, matched by name through fontconfig.
#include <QFont>

#include "platform/forms/font.h"

namespace forms::qt {

QFont ToQFont(const Font& font);

}  // namespace forms::qt
