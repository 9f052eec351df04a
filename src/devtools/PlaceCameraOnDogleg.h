#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Talvik::Features::HoleMap {
class HoleMapChannelSO;
}

namespace Talvik::Features::Cameras::Test {

// Once a hole has loaded, puts its object high over the start of the first dogleg line,
// looking down the line.
class PlaceCameraOnDogleg : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Cameras.Test.PlaceCameraOnDogleg")
 public:
  static constexpr const char* DoglegLineName = "DoglegLine(Clone)";
  static constexpr float HeightAboveFirst = 50;
  static constexpr float LookHeightAboveSecond = 40;

  // Scene data.
  std::shared_ptr<HoleMap::HoleMapChannelSO> _holeMapChannel;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnHoleLoaded();

  engine::EventToken _loadedToken;
};

}  // namespace Talvik::Features::Cameras::Test
