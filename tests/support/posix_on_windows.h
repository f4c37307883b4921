#pragma once
// mkdtemp and setenv for the tests' helpers when they are built for Windows, whose C library
// (msvcrt, through MinGW) has neither. Included into every test source of a Windows build;
// the tests of POSIX behaviour itself (signals, rlimits, FIFOs, modes) are not built there.
#include <direct.h>
#include <stdlib.h>
#include <string.h>

#include <random>

inline char* mkdtemp(char* pattern) {
  const size_t length = strlen(pattern);
  if (length < 6 || strcmp(pattern + length - 6, "XXXXXX") != 0) return nullptr;
  static std::random_device device;
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (size_t i = length - 6; i < length; ++i) pattern[i] = kLetters[device() % 36];
    if (_mkdir(pattern) == 0) return pattern;
  }
  return nullptr;
}

inline int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && getenv(name) != nullptr) return 0;
  return _putenv_s(name, value);
}

inline int unsetenv(const char* name) { return _putenv_s(name, ""); }
