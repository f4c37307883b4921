#pragma once
// The one guard around every action of the document window: whatever fails inside an action
// (the engine's limits, memory, the disk, any other C++ failure) never leaves the Qt slot
// that ran it; the student reads, in Russian, which action failed and why, and goes on.
#include <QFileDevice>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace word::view {

class Prompter;

// Why `failure` happened, in Russian words for the user (no capital, no full stop).
std::u16string FailureReason(const std::exception_ptr& failure);

// What a failed file operation of Qt means, in Russian, from its error code: Qt's own
// texts are the system's English.
std::u16string FileErrorReason(QFileDevice::FileError error);

// The phrase as a sentence of its own: a capital letter first, a full stop at the end.
std::u16string AsSentence(std::u16string_view phrase);

// Runs `action`. When it throws, the user is told "Не удалось <what>." with the reason and,
// when given, what became of the document (`outcome`); false then. Nothing escapes, not even
// a failure to show the message.
bool RunGuarded(QWidget* parent, Prompter& prompter, std::u16string_view what, const std::function<void()>& action,
                std::u16string_view outcome = {});

}  // namespace word::view
