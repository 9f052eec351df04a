#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "src/environment/holemap/HoleMapChannelSO.h"

namespace Talvik::Developer {

// Whether developer mode is on, as the host's "SetGolfSimDevUIEnabled" last said; announced on
// every change and again after every hole load, so panels made with a new scene take it.
// Lives on the persistent interface object beside "Dev", so a switch sent in any scene holds.
class DevModeManager : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Developer.DevModeManager")
 public:
  static constexpr bool DefaultDevModeState = false;

  // Scene data.
  std::shared_ptr<Features::HoleMap::HoleMapChannelSO> _holeMapChannel;

  static bool IsDevModeEnabled() { return _isDevModeEnabled; }
  static engine::Event<bool>& OnDevModeStateChanged();
  // Stores the state and announces it, as the host message does.
  static void OverrideDevMode(bool enabled);
  // Back to the default with nothing announced (a new session of the component).
  static void Reset() { _isDevModeEnabled = DefaultDevModeState; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline bool _isDevModeEnabled = DefaultDevModeState;
  engine::EventToken _devModeToken{};
  engine::EventToken _holeLoadedToken{};
};

}  // namespace Talvik::Developer
