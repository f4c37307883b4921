#pragma once
// Word.Application: the object CreateObject("Word.Application") returns.
#include <memory>

#include "platform/automation/dispatch.h"
#include "platform/word/server/engine.h"

namespace word::server {

class Application : public automation::DispatchObject {
 public:
  // A new Word instance with no document open, hidden.
  static std::shared_ptr<Application> Create();

  const std::shared_ptr<Engine>& engine() const { return engine_; }

  // The constructor is public for make_shared; use Create.
  explicit Application(std::shared_ptr<Engine> engine);

 private:
  void SetVisible(bool visible);
  void Quit();

  std::shared_ptr<Engine> engine_;
};

}  // namespace word::server
