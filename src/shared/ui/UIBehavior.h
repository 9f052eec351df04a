#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "src/shared/ui/UIColorMode.h"
#include "src/shared/util/ValueChangedEventArgs.h"

namespace Talvik::Shared {

// Base of the UI panels: colour-mode and language changes reach the hooks while enabled.
// Enabling calls neither hook; a subclass that needs the current state applies it itself.
class UIBehavior : public engine::Behaviour {
 public:
  virtual void OnColorModeChanged(const ValueChangedEventArgs<UIColorMode>&) {}
  virtual void OnLocalizeUI() {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken _colorToken;
  engine::EventToken _languageToken;
};

}  // namespace Talvik::Shared
