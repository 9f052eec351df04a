#pragma once

#include "engine/core/LayerMask.h"

namespace Talvik::Shared {

// Layer names of the project and the masks built from them once, on first use.
// The *Layer values hold the layer's number itself, not a bit set.
class Layers {
 public:
  static constexpr const char* TerrainTypeLayerName = "TerrainType";
  static constexpr const char* PhysicsTerrainLayerName = "PhysicsTerrain";
  static constexpr const char* WaterLayerName = "Water";
  static constexpr const char* TreeLayerName = "Tree";
  static constexpr const char* RockLayerName = "Rock";
  static constexpr const char* FoliageLayerName = "Foliage";
  static constexpr const char* BridgeLayerName = "Bridge";
  static constexpr const char* BrushLayerName = "Brush";
  static constexpr const char* GolfBallLayerName = "Ball";
  static constexpr const char* GreenAreaLayerName = "GreenArea";
  static constexpr const char* TreeAreaLayerName = "TreeArea";
  static constexpr const char* TreeAreaExtrudedLayerName = "TreeAreaExt";
  static constexpr const char* BaseLayerName = "Base";
  static constexpr const char* ShotTargetLayerName = "ShotTarget";
  static constexpr const char* IslandLayerName = "Island";
  static constexpr const char* PlayableAreaLayerName = "PlayableArea";
  // The cup's collider: only a ball dropped to the default layer touches it.
  static constexpr const char* HoleLayerName = "Hole";
  // Divot clumps: they come down on the ground and touch no ball, cup or trigger.
  static constexpr const char* ClumpLayerName = "Clump";
  // Shot trails: drawn by the scene's cameras, left out of the map's snapshots.
  static constexpr const char* ShotTrailLayerName = "TransparentFX";

  struct Values {
    engine::LayerMask EnvironmentLayerMask, TerrainAndWaterLayerMask, TerrainTypeAndWaterLayerMask,
        TerrainTypePhysicsWaterLayerMask, SurfaceLayerMask, MapControlLayerMask, ShotTargetSurfaceLayerMask,
        ShotTargetLayerMask, TerrainTypeLayerMask, PhysicsTerrainLayerMask, TreeAreaLayerMask,
        TreeAreaExtrudedLayerMask, TreeLayerMask, RockFoliageLayerMask, WaterLayerMask, HazardDropPositionSmallMask,
        GreenAreaLayerMask, HazardDropPositionLargeMask, IslandLayerMask, PlayableAreaLayerMask;
    engine::LayerMask TerrainTypeLayer, PhysicsTerrainLayer, TreeLayer, WaterLayer, RockLayer, BridgeLayer,
        GolfBallLayer, HoleLayer, ClumpLayer;
  };
  static const Values& Get();

  // The project's layer table (name -> number); installed into the engine before first use.
  static void InstallProjectLayers();
};

}  // namespace Talvik::Shared
