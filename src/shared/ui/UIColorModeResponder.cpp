/*
 * Keeps colours and sprites in step with the current colour mode. One responder resolves a colour
 * from its settings and hands it to UpdateColor, on enabling, on each setter call and on mode
 * changes; the other swaps between two sprites. Both subscribe only while enabled and apply the
 * current mode at once on enabling.
 */
#include "src/shared/ui/UIColorModeResponder.h"

#include "src/shared/ui/UITraits.h"

namespace Talvik::Shared {

// Like the other setters, this pushes the new colour immediately, whatever
// _updateColorOnModeChange says.
void AbstractUIColorModeResponder::SetColorPreset(DynamicColor::ColorPreset preset) {
  _colorPreset = preset;
  UpdateColor(GetColor());
}
void AbstractUIColorModeResponder::SetResponseMode(UIColorModeResponseMode mode) {
  _mode = mode;
  UpdateColor(GetColor());
}
void AbstractUIColorModeResponder::SetUseOverrideColor(bool flag) {
  _useOverrideColor = flag;
  UpdateColor(GetColor());
}
void AbstractUIColorModeResponder::SetOverrideColor(DynamicColor color) {
  _overrideDynamicColor = color;
  UpdateColor(GetColor());
}

engine::Color AbstractUIColorModeResponder::GetColor() const {
  // The override replaces the preset pair, but the response mode still chooses the side.
  DynamicColor pair = _useOverrideColor ? _overrideDynamicColor : DynamicColor::GetPresetColor(_colorPreset);
  bool light = UITraits::ColorMode() == UIColorMode::Light;
  switch (_mode) {
    case UIColorModeResponseMode::Respect: return light ? pair.LightModeColor : pair.DarkModeColor;
    case UIColorModeResponseMode::ForceLight: return pair.LightModeColor;
    case UIColorModeResponseMode::ForceDark: return pair.DarkModeColor;
    case UIColorModeResponseMode::Invert: return light ? pair.DarkModeColor : pair.LightModeColor;
  }
  // Reached only by a value outside the enum.
  return DynamicColor::Magenta;
}

void AbstractUIColorModeResponder::OnEnable() {
  _token = UITraits::ColorModeChanged().Add(this, [this](const ValueChangedEventArgs<UIColorMode>& e) {
    // Events that report no real change are ignored.
    if (e.OldValue() != e.NewValue() && _updateColorOnModeChange) UpdateColor(GetColor());
  });
  UpdateColor(GetColor());
}

void AbstractUIColorModeResponder::OnDisable() { UITraits::ColorModeChanged().Remove(_token); }

void ImageSwapColorModeResponder::SetColor(bool isLightMode) {
  if (auto* i = image.get()) i->SetSprite(isLightMode ? lightModeSprite : darkModeSprite);
}

void ImageSwapColorModeResponder::OnEnable() {
  image = GetComponent<engine::Image>();
  // Reads the current mode instead of the event's values, so it matches the direct call below.
  _token = UITraits::ColorModeChanged().Add(
      this, [this](const ValueChangedEventArgs<UIColorMode>&) { SetColor(UITraitExtensions::IsLightMode(UITraits::ColorMode())); });
  SetColor(UITraitExtensions::IsLightMode(UITraits::ColorMode()));
}

void ImageSwapColorModeResponder::OnDisable() { UITraits::ColorModeChanged().Remove(_token); }

}  // namespace Talvik::Shared
