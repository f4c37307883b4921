#pragma once
// Mouse pointer codes as Qt cursors.
#include <QCursor>
#include <cstdint>

namespace forms::qt {

QCursor ToCursor(int16_t pointer);

}  // namespace forms::qt
