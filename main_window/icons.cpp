#include "main_window/icons.h"

#include "main_window/icon_bytes.h"  // generated from main_window/icons/*.ico at configure time

namespace dolmet {

forms::Picture LogoPicture() { return forms::Picture::FromBytes(kLogoIco, sizeof kLogoIco); }

forms::Picture WindowIcon() { return forms::Picture::FromBytes(kWindowIco, sizeof kWindowIco); }

}  // namespace dolmet
