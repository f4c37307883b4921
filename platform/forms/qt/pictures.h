#pragma once
// Decoding of the toolkit's pictures (.ico, .png, .bmp ...) for Qt.
#include <QIcon>
#include <QPixmap>

#include "platform/forms/picture.h"

namespace forms::qt {

QPixmap ToPixmap(const Picture& picture);
QIcon ToIcon(const Picture& picture);

}  // namespace forms::qt
