#include "platform/word/story/story.h"
