/*
 * Two small scene behaviours: one keeps a label in step with the current language, the other shows
 * one of two objects and hides the other.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Talvik::Shared {

// A label showing a localized text, following language changes even while disabled.
class UITextLocalizer : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.UITextLocalizer")
 public:
  enum class CapitalizationOption { AsIs = 0, AllCaps = 1, Lowercase = 2 };

  // Scene data.
  std::string _localizedKey = "Localized String Key Not Set";
  CapitalizationOption _capitalizationOption = CapitalizationOption::AsIs;
  bool _replaceNewLineWithSpace = false;

  void SetLocalizedKey(std::string key);
  void LocalizeUiText();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Taken in Awake and given back in OnDestroy, because the callback captures this.
  engine::EventToken _token;
};

// Two objects shown alternately.
class ImageToggle : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.ImageToggle")
 public:
  engine::Ref<engine::GameObject> ImageA;
  engine::Ref<engine::GameObject> ImageB;

  // No flag is stored: ImageA's own active state is the value, so without ImageA it reads false.
  bool Value() const { return ImageA && ImageA->activeSelf(); }
  void SetValue(bool v) {
    if (ImageA) ImageA->SetActive(v);
    if (ImageB) ImageB->SetActive(!v);
  }
};

}  // namespace Talvik::Shared
