#include "app/icons.h"

#include "app/icon_bytes.h"  // generated from app/icons/*.ico at configure time

namespace dolmet {

forms::Picture LogoPicture() { return forms::Picture::FromBytes(kLogoIco, sizeof kLogoIco); }

forms::Picture WindowIcon() { return forms::Picture::FromBytes(kWindowIco, sizeof kWindowIco); }

}  // namespace dolmet
