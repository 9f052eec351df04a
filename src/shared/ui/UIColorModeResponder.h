#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "src/shared/ui/DynamicColor.h"
#include "src/shared/util/ValueChangedEventArgs.h"

namespace Talvik::Shared {

enum class UIColorModeResponseMode { Respect = 0, ForceLight = 1, ForceDark = 2, Invert = 3 };

// Recolours its target whenever the colour mode changes, while enabled.
class AbstractUIColorModeResponder : public engine::Behaviour {
 public:
  // Scene data.
  DynamicColor::ColorPreset _colorPreset = DynamicColor::ColorPreset::None;
  UIColorModeResponseMode _mode = UIColorModeResponseMode::Respect;
  bool _useOverrideColor = false;
  DynamicColor _overrideDynamicColor;
  bool _updateColorOnModeChange = true;

  // Each stores the value and re-applies at once, enabled or not.
  void SetColorPreset(DynamicColor::ColorPreset preset);
  void SetResponseMode(UIColorModeResponseMode mode);
  void SetUseOverrideColor(bool flag);
  void SetOverrideColor(DynamicColor color);
  engine::Color GetColor() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void UpdateColor(engine::Color color) = 0;

 private:
  engine::EventToken _token;
};

class ImageUIColorModeResponder : public AbstractUIColorModeResponder {
  TALVIK_TYPE("Talvik.Shared.ImageUIColorModeResponder")
 public:
  engine::Ref<engine::Image> _image;

 protected:
  void Awake() override { _image = GetComponent<engine::Image>(); }
  void UpdateColor(engine::Color color) override {
    if (auto* image = _image.get()) image->SetColor(color);
  }
};

class TextUIColorModeResponder : public AbstractUIColorModeResponder {
  TALVIK_TYPE("Talvik.Shared.TextUIColorModeResponder")
 public:
  engine::Ref<engine::Text> _text;

 protected:
  void UpdateColor(engine::Color color) override {
    if (!_text) _text = GetComponent<engine::Text>();
    if (auto* text = _text.get()) text->SetColor(color);
  }
};

// Swaps between two sprites by colour mode, on every colour-mode event.
class ImageSwapColorModeResponder : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.ImageSwapColorModeResponder")
 public:
  std::string lightModeSprite;
  std::string darkModeSprite;
  engine::Ref<engine::Image> image;

  void SetColor(bool isLightMode);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken _token;
};

// Assigns text only when it differs, so an unchanged value does not rebuild the label.
struct TextExtensions {
  static void SetText(engine::Text* label, const std::string& text) {
    if (label && label->text() != text) label->SetText(text);
  }
};

}  // namespace Talvik::Shared
