#pragma once
// What the standard run-time error message says after its number: the
// runtime's and the toolkit's own descriptions in Russian, the user's language.
// Err.Description keeps the original words for the program and automation
// clients; only the message the user reads changes.
#include <string>

#include "platform/runtime/runtime_error.h"

namespace forms {

// The Russian text of a description the runtime, the toolkit or the
// automation layer raises; else the line of the description that is already
// in Russian (a component may add one to its own message); else the
// description as it is, the only account of the error there is.
std::u16string DescriptionForTheUser(const rt::RuntimeError& error);

}  // namespace forms
