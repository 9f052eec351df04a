#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"

namespace Talvik::Features::HoleMap {

class HoleMap;

// A one-shot completion signal carrying a boolean: the first TrySetResult wins.
class TaskCompletionSource {
 public:
  bool TrySetResult(bool result) {
    if (_result) return false;
    _result = result;
    return true;
  }
  bool IsCompleted() const { return _result.has_value(); }
  std::optional<bool> Result() const { return _result; }

 private:
  std::optional<bool> _result;
};

// A step run after every successful hole load; it completes its signal exactly once, at
// once or later. The load looks only at whether it completed, not at the value.
class HoleMapExtension : public engine::Behaviour {
 public:
  virtual void Execute(HoleMap* holeMap, std::shared_ptr<TaskCompletionSource> taskCompletionSource) = 0;
};

}  // namespace Talvik::Features::HoleMap
