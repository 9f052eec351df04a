#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Talvik::Features::HoleMap::Dev {

// Shows a hole whose shadows were baked beforehand: every frame it publishes the baked
// shadow textures (or black while they are switched off), its sky and a steady wind.
class BakedHoleManager : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.Dev.BakedHoleManager")
 public:
  // The wind's look, fixed for the baked scenes.
  static constexpr float WindMovementSpeed = 1.5f;
  static constexpr float WindMovementScale = 0.43f;
  static constexpr float WindMovementAmplitude = 1.5f;
  static constexpr float WindDirectionalAmplitude = 2.7f;

  // Scene data.
  std::shared_ptr<engine::Texture> _nearShadows, _farShadows;
  std::shared_ptr<engine::Material> _skybox;
  bool _shadowsEnabled = true;
  bool _ringsEnabled = true;
  float _windSpeed = 2.0f;
  float _windDirection = 120.0f;  // degrees

  // Flips the active state of the child of that name (nothing without one).
  void ToggleGO(const std::string& name);
  void ToggleShadows() { _shadowsEnabled = !_shadowsEnabled; }
  void ToggleRings();

  const engine::MessageTable* Messages() const override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::shared_ptr<engine::Texture> _black;
};

}  // namespace Talvik::Features::HoleMap::Dev
