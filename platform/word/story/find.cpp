#include "platform/word/story/find.h"
