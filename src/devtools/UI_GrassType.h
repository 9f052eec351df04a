#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace Talvik::Features::Effects::Dev {

// An on-screen line of what the divot effects found under the last hit; the effects write to
// it only while one exists, so without it they stay silent.
class UI_GrassType : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Effects.Dev.UI_GrassType")
 public:
  engine::Ref<engine::Text> label;  // scene data

  static UI_GrassType* Instance() { return _instance.get(); }
  // Both do nothing without an instance or a label.
  static void Set(const std::string& message);
  // On a new line below the text so far (no line break on an empty label).
  static void Append(const std::string& message);

 protected:
  void Awake() override;

 private:
  static inline engine::Ref<UI_GrassType> _instance;
};

}  // namespace Talvik::Features::Effects::Dev
