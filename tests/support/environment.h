#pragma once
// Environment variables set or unset for the length of a test, and given back
// their values when it ends.
//
//   dolmet::testing::Environment environment;
//   environment.Set("XDG_CONFIG_HOME", folder.path().string());
//   environment.Unset("XDG_CONFIG_DIRS");
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace dolmet::testing {

class Environment {
 public:
  Environment() = default;
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;
  ~Environment() {
    for (const auto& [name, value] : saved_) Put(name, value);
  }

  void Set(const std::string& name, const std::string& value) {
    Save(name);
    Put(name, value);
  }
  void Unset(const std::string& name) {
    Save(name);
    Put(name, std::nullopt);
  }

 private:
  void Save(const std::string& name) {
    if (saved_.count(name) != 0) return;
    const char* value = std::getenv(name.c_str());
    saved_[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Put(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
    _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
#endif
  }

  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace dolmet::testing
