#pragma once
// The package that Documents.Add creates: one empty paragraph on an A4 page with Word's Russian
// default margins, a minimal style sheet and settings.
#include "platform/word/package/package.h"

namespace word::server {

package::Package BlankDocument();

}  // namespace word::server
