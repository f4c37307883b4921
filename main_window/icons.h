#pragma once
// The program's own pictures, built into it: the splash window's logo (32 x 32,
// 16 colours) and the main window's icon (32 x 32, 256 colours). Drawn by
// main_window/icons/draw_icons.py.
#include "platform/forms/picture.h"

namespace dolmet {

forms::Picture LogoPicture();
forms::Picture WindowIcon();

}  // namespace dolmet
