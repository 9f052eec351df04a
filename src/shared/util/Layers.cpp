/*
 * Gives the project's layer names their numbers in the engine's layer table and turns the names
 * into ready-made masks and layer numbers. InstallProjectLayers writes the table; Get runs it
 * first, then looks the names up through LayerMask and keeps the results in one static Values that
 * callers share by const reference. Masks hold bits while the trailing *Layer fields hold plain
 * numbers, so the two kinds cannot stand in for each other.
 */
#include "src/shared/util/Layers.h"

namespace Talvik::Shared {

using engine::LayerMask;

// Calling it again rewrites the same pairs. Get computes its masks from these numbers once, so a
// layer renamed later does not change the stored masks.
void Layers::InstallProjectLayers() {
  // Water keeps the engine's built-in layer 4; the others take the free user layers.
  static const struct {
    int layer;
    const char* name;
  } table[] = {
      {4, WaterLayerName},         {8, TerrainTypeLayerName},   {9, PhysicsTerrainLayerName},
      {10, TreeLayerName},         {11, RockLayerName},         {12, FoliageLayerName},
      {13, BridgeLayerName},       {14, BrushLayerName},        {15, GolfBallLayerName},
      {16, GreenAreaLayerName},    {17, TreeAreaLayerName},     {18, TreeAreaExtrudedLayerName},
      {19, BaseLayerName},         {20, ShotTargetLayerName},   {21, IslandLayerName},
      {22, PlayableAreaLayerName}, {23, HoleLayerName},   {24, ClumpLayerName},
  };
  for (const auto& entry : table) LayerMask::SetLayerName(entry.layer, entry.name);
}

// The static local is filled on the first call; C++ makes concurrent first callers wait until the
// lambda has returned.
const Layers::Values& Layers::Get() {
  static const Values values = [] {
    // Must come first: GetMask and NameToLayer below look the layers up by name.
    InstallProjectLayers();
    Values v;
    v.EnvironmentLayerMask = LayerMask::GetMask({PhysicsTerrainLayerName, WaterLayerName, TreeLayerName,
                                                 BrushLayerName, RockLayerName, FoliageLayerName, BridgeLayerName});
    // Water is layer 4 and PhysicsTerrain layer 9, so the bits are 16 and 512 and the mask is 528.
    v.TerrainAndWaterLayerMask = LayerMask::GetMask({PhysicsTerrainLayerName, WaterLayerName});
    v.TerrainTypeAndWaterLayerMask = LayerMask::GetMask({TerrainTypeLayerName, WaterLayerName});
    v.TerrainTypePhysicsWaterLayerMask = LayerMask::GetMask({PhysicsTerrainLayerName, TerrainTypeLayerName, WaterLayerName});
    v.SurfaceLayerMask = LayerMask::GetMask({PhysicsTerrainLayerName, BridgeLayerName});
    v.MapControlLayerMask = LayerMask::GetMask({BaseLayerName});
    // Same layers as TerrainAndWaterLayerMask but a separate value, so editing one list leaves the
    // other as it is.
    v.ShotTargetSurfaceLayerMask = LayerMask::GetMask({PhysicsTerrainLayerName, WaterLayerName});
    v.ShotTargetLayerMask = LayerMask::GetMask({ShotTargetLayerName});
    v.TerrainTypeLayerMask = LayerMask::GetMask({TerrainTypeLayerName});
    v.PhysicsTerrainLayerMask = LayerMask::GetMask({PhysicsTerrainLayerName});
    v.TreeAreaLayerMask = LayerMask::GetMask({TreeAreaLayerName});
    v.TreeAreaExtrudedLayerMask = LayerMask::GetMask({TreeAreaExtrudedLayerName});
    v.TreeLayerMask = LayerMask::GetMask({TreeLayerName});
    v.RockFoliageLayerMask = LayerMask::GetMask({RockLayerName, FoliageLayerName});
    v.WaterLayerMask = LayerMask::GetMask({WaterLayerName});
    v.HazardDropPositionSmallMask = LayerMask::GetMask({WaterLayerName});
    v.GreenAreaLayerMask = LayerMask::GetMask({GreenAreaLayerName});
    v.HazardDropPositionLargeMask = LayerMask::GetMask({TreeAreaLayerName, TreeLayerName, BrushLayerName,
                                                        BridgeLayerName, RockLayerName, FoliageLayerName,
                                                        TerrainTypeLayerName});
    v.IslandLayerMask = LayerMask::GetMask({IslandLayerName});
    v.PlayableAreaLayerMask = LayerMask::GetMask({PlayableAreaLayerName});
    // From here on a field holds a layer number: TerrainTypeLayer is 8, while TerrainTypeLayerMask
    // has bit 8 set, which is 256. Read as a mask, 8 would mean layer 3.
    v.TerrainTypeLayer = LayerMask::NameToLayer(TerrainTypeLayerName);
    v.PhysicsTerrainLayer = LayerMask::NameToLayer(PhysicsTerrainLayerName);
    v.TreeLayer = LayerMask::NameToLayer(TreeLayerName);
    v.WaterLayer = LayerMask::NameToLayer(WaterLayerName);
    v.RockLayer = LayerMask::NameToLayer(RockLayerName);
    v.BridgeLayer = LayerMask::NameToLayer(BridgeLayerName);
    v.GolfBallLayer = LayerMask::NameToLayer(GolfBallLayerName);
    v.HoleLayer = LayerMask::NameToLayer(HoleLayerName);
    v.ClumpLayer = LayerMask::NameToLayer(ClumpLayerName);
    return v;
  }();
  return values;
}

}  // namespace Talvik::Shared
