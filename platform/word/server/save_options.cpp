#include "platform/word/server/internal/save_options.h"

#include "platform/word/server/internal/word_errors.h"

namespace word::server {

void CheckSaveOption(int32_t value) {
  if (value != kDoNotSaveChanges && value != kSaveChanges && value != kPromptToSaveChanges) {
    throw errors::ValueOutOfRange();
  }
}

}  // namespace word::server
