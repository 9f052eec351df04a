/*
 * Connects colour-mode and language events to the virtual hooks for as long as the component is
 * enabled.
 */
#include "src/shared/ui/UIBehavior.h"

#include "src/shared/host/Locale.h"
#include "src/shared/ui/UITraits.h"

namespace Talvik::Shared {

// Overrides must call this and OnDisable, or the hooks stay silent.
void UIBehavior::OnEnable() {
  _colorToken = UITraits::ColorModeChanged().Add(
      this, [this](const ValueChangedEventArgs<UIColorMode>& e) { OnColorModeChanged(e); });
  _languageToken = Locale::OnSystemLanguageChanged().Add(this, [this] { OnLocalizeUI(); });
}

void UIBehavior::OnDisable() {
  UITraits::ColorModeChanged().Remove(_colorToken);
  Locale::OnSystemLanguageChanged().Remove(_languageToken);
}

}  // namespace Talvik::Shared
