#pragma once

#include "engine/core/Event.h"

namespace Talvik::Features::HoleMap {

// The shared channel that tells listeners a hole load started, finished or failed. It
// outlives scenes; the engine's events already swap their handler list on every change,
// so a raise is never disturbed by handlers added or removed during it.
class HoleMapChannelSO {
 public:
  engine::Event<> OnLoadHoleMapStarted;
  engine::Event<> OnLoadHoleMapFinished;
  engine::Event<> OnLoadHoleMapFailed;

  void RaiseOnLoadHoleMapStarted() const { RaiseIfHeard(OnLoadHoleMapStarted); }
  void RaiseOnLoadHoleMapFinished() const { RaiseIfHeard(OnLoadHoleMapFinished); }
  void RaiseOnLoadHoleMapFailed() const { RaiseIfHeard(OnLoadHoleMapFailed); }

 private:
  static void RaiseIfHeard(const engine::Event<>& event) {
    if (event.HasListeners()) event.Raise();
  }
};

}  // namespace Talvik::Features::HoleMap
