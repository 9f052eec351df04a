#pragma once

#include "engine/core/Transform.h"
#include "src/environment/layout/BackplateLoader.h"
#include "src/environment/layout/DoglegLines.h"
#include "src/environment/layout/Pins.h"
#include "src/environment/layout/TeeBoxes.h"

namespace Talvik::Scenes {

// Scene data of a hole's layout: the dogleg lines, tee boxes, pins and backplate objects with
// their templates and providers, under one parent.
struct HoleLayout {
  Features::HoleMap::DoglegLines* doglegLines = nullptr;
  Features::HoleMap::TeeBoxes* teeBoxes = nullptr;
  Features::HoleMap::Pins* pins = nullptr;
  Features::HoleMap::BackplateLoader* backplate = nullptr;
};

HoleLayout BuildHoleLayout(engine::Transform* parent = nullptr);

}  // namespace Talvik::Scenes
