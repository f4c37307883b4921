#include "platform/word/story/replacement.h"
