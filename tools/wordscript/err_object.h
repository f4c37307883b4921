#pragma once
// The script's Err object: the number and description of the last error
// trapped under On Error Resume Next, with Clear, as in VB.
#include <cstdint>
#include <string>

#include "platform/automation/dispatch.h"

namespace wordscript {

class ErrObject : public automation::DispatchObject {
 public:
  ErrObject();

  void Raise(int32_t number, std::u16string description);
  void Clear();

 private:
  int32_t number_ = 0;
  std::u16string description_;
};

}  // namespace wordscript
