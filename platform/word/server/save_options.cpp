#include "platform/word/server/save_options.h"

#include "platform/word/server/word_errors.h"

namespace word::server {

void CheckSaveOption(int32_t value) {
  if (value != kDoNotSaveChanges && value != kSaveChanges && value != kPromptToSaveChanges) {
    throw errors::ValueOutOfRange();
  }
}

}  // namespace word::server
