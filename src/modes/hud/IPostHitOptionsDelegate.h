#pragma once

#include <functional>

namespace Talvik::GameModes::Hud {

// Called with true when the options timed out, false when the player dismissed them.
using OnPostHitOptionsDismissed = std::function<void(bool)>;

// What a scene answers the post-hit options with. Implemented by a scene component, so the
// panels can hold it weakly.
class IPostHitOptionsDelegate {
 public:
  virtual ~IPostHitOptionsDelegate() = default;
  virtual void OnMetricsSelected() = 0;
  virtual void OnReplaySelected() = 0;
  virtual void OnContinueSelected(OnPostHitOptionsDismissed onDismissed) = 0;
};

enum class UIShotOptionsType { PostHitOptions = 0, LastShotOptions = 1, Unspecified = 2 };

}  // namespace Talvik::GameModes::Hud
