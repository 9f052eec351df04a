/*
 * Stands in for a loaded hole by returning whatever a test has put into its public fields. A test
 * builds the terrain and the layout, assigns them here, and initializes the lines before the pins.
 * Queries then read them through the IHoleMap accessors, while the sun, biome and trees stay null.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "src/environment/holemap/IHoleMap.h"
#include "src/environment/terrain/TerrainMeshes.h"
#include "src/scenes/HoleLayout.h"

namespace Talvik::Test {

// The hole as the golf queries read it: terrain layers, dogleg lines and pins behind IHoleMap.
class TestHoleMap : public engine::Behaviour, public Features::HoleMap::IHoleMap {
 public:
  // Plain pointers that this class does not delete. They are null until a test sets them, and the
  // accessors pass that null on.
  Features::HoleMap::TerrainMeshes* terrain = nullptr;
  const Features::HoleMap::HolemapInfo* holemapInfo = nullptr;
  Features::HoleMap::HoleInfo* holeInfo = nullptr;
  Scenes::HoleLayout layout;
  const ::Talvik::Features::HoleMap::HolemapInfo* HolemapInfo() const override { return holemapInfo; }
  ::Talvik::Features::HoleMap::HoleInfo* HoleInfo() const override { return holeInfo; }
  ::Talvik::Features::HoleMap::DoglegLines* DoglegLines() const override { return layout.doglegLines; }
  ::Talvik::Features::HoleMap::TeeBoxes* TeeBoxes() const override { return layout.teeBoxes; }
  ::Talvik::Features::HoleMap::Pins* Pins() const override { return layout.pins; }
  engine::Light* Sun() const override { return nullptr; }
  Features::HoleMap::BiomeArchetypeSO* BiomeArchetype() const override { return nullptr; }
  Features::HoleMap::TerrainMeshes* Terrain() const override { return terrain; }
  ::Talvik::Features::HoleMap::Trees* Trees() const override { return nullptr; }
  // Falls back to 0 while no layout has been assigned.
  int ActiveHoleIndex() const override { return layout.doglegLines ? layout.doglegLines->ActiveDoglegLineIndex() : 0; }
  void LoadHole(const std::string&) override {}
  // Lines and pins share one index, so both are moved together. The layout has to be assigned
  // first, as neither pointer is checked.
  void SetActiveHoleIndex(int index) override {
    layout.doglegLines->SetActiveDoglegLineIndex(index);
    layout.pins->SetActivePinIndex(index);
  }
};

}  // namespace Talvik::Test
