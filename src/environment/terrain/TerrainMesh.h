/*
 * Gives each terrain layer a fixed number and a printable name, and serves as the key by which
 * TerrainMeshes looks up scene objects.
 */
#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::Features::HoleMap {

// Terrain layer ids.
enum class TerrainMesh : std::int32_t {
  PhysicsMesh = 0,
  Rough = 1,
  Teebox = 2,
  Fairway = 3,
  Bunker = 4,
  Cartpath = 5,
  Rough2 = 6,
  Lake = 7,
  Stream = 8,
  Ocean = 9,
  Beach = 10,
  UnderWater = 11,
  UnderOcean = 12,
  AdjGreen = 13,
  AdjBunker = 14,
  AdjFairway = 15,
  AdjTeebox = 16,
  ScoringOverlay = 17,
  ChippingOverlay = 18,
  Bridge = 19,
  DryLeaves = 20,
  TreeArea = 21,
  TreeAreaExtruded = 22,
  Island = 23,
  IslandExtruded = 24,
  Green = 25,
  Cliff = 26,
  InlandCliff = 27,
  PlayArea = 28,
};
// Repeats the enumerators in order. A new layer needs an entry here and one in
// TerrainMeshes::Awake, or its lookup gives null.
TALVIK_ENUM_NAMES(TerrainMesh, PhysicsMesh, Rough, Teebox, Fairway, Bunker, Cartpath, Rough2, Lake, Stream, Ocean, Beach,
                  UnderWater, UnderOcean, AdjGreen, AdjBunker, AdjFairway, AdjTeebox, ScoringOverlay, ChippingOverlay,
                  Bridge, DryLeaves, TreeArea, TreeAreaExtruded, Island, IslandExtruded, Green, Cliff, InlandCliff,
                  PlayArea)

}  // namespace Talvik::Features::HoleMap
