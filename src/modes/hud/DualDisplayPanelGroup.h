#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "src/shared/ui/UIAnimatedPanelBehavior.h"

namespace Talvik::GameModes::Hud {

// One subscription made on both copies of a panel.
struct PanelPairToken {
  engine::EventToken main, dual;
};

// Drives the two copies of one panel, the main display's and the launch monitor's second
// display's, together. An end callback goes to the main display's copy only.
template <class Panel>
class DualDisplayPanelGroup : public engine::Behaviour {
 public:
  using Callback = Shared::UIAnimatedPanelBehavior::Callback;

  virtual Panel* MainPanel() const = 0;
  virtual Panel* DualPanel() const = 0;

  void ShowThenHidePanel(float animationTime, float duration, Callback onEnd) {
    Each([&](Panel& p, Callback c) { p.ShowThenHidePanel(animationTime, duration, std::move(c)); }, std::move(onEnd));
  }
  void ShowPanel(float animationTime, Callback onEnd) {
    Each([&](Panel& p, Callback c) { p.ShowPanel(animationTime, std::move(c)); }, std::move(onEnd));
  }
  void ShowPanel(Callback onEnd) {
    Each([](Panel& p, Callback c) { p.ShowPanel(std::move(c)); }, std::move(onEnd));
  }
  void HidePanel(float animationTime, Callback onEnd) {
    Each([&](Panel& p, Callback c) { p.HidePanel(animationTime, std::move(c)); }, std::move(onEnd));
  }
  void HidePanel(Callback onEnd) {
    Each([](Panel& p, Callback c) { p.HidePanel(std::move(c)); }, std::move(onEnd));
  }
  void StopAllCoroutinesAndHide() {
    Each([](Panel& p, Callback) { p.StopAllCoroutinesAndHide(); }, Callback());
  }

 protected:
  template <class Action>
  void Each(Action&& action, Callback onEnd) const {
    if (Panel* main = MainPanel()) action(*main, std::move(onEnd));
    if (Panel* dual = DualPanel()) action(*dual, Callback());
  }
};

}  // namespace Talvik::GameModes::Hud
