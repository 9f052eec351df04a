#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/io/JsonField.h"
#include "engine/physics/PhysicsMaterial.h"
#include "src/shared/settings/TerrainType.h"

namespace Talvik::Features::ShotSim {

// Bounce parameters of one surface for the own bounce model.
struct TalvikPhysicsSurfaceProperties {
  float Friction = 0.4f;
  float RestitutionScalar = 1.0f;  // declared per surface; the bounce model does not read it
  float AngleCModifier = 1.0f;
  Shared::TerrainType Terrain = Shared::TerrainType::Unknown;
  static constexpr auto JsonFields() {
    return engine::JsonFields(engine::JsonField("Friction", &TalvikPhysicsSurfaceProperties::Friction),
                              engine::JsonField("RestitutionScalar", &TalvikPhysicsSurfaceProperties::RestitutionScalar),
                              engine::JsonField("AngleCModifier", &TalvikPhysicsSurfaceProperties::AngleCModifier),
                              engine::JsonField<engine::JsonEnumAsName>("Terrain", &TalvikPhysicsSurfaceProperties::Terrain));
  }
};

// The engine material of a surface as the asset spells it.
struct PhysicsMaterialData {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;
  TALVIK_JSON_FIELDS(PhysicsMaterialData, dynamicFriction, staticFriction, bounciness)
};

// One surface row: engine damping and material while the ball touches it, whether touching it
// ends the simulation, and the own bounce parameters.
struct SurfaceProperties {
  std::string TagName;
  float Drag = 0.0f;
  float AngularDrag = 0.05f;
  float SleepThreshold = 0.0f;  // recorded for the default row; not applied
  PhysicsMaterialData Material;
  bool DoesEndSimulationImmediately = false;
  bool IsTalvikPhysicsEnabled = true;
  TalvikPhysicsSurfaceProperties TalvikSurfaceProperties;
  // Built from Material when the asset is loaded; shared by every collider given it.
  std::shared_ptr<engine::PhysicsMaterial> PhysicsMaterial;
  static constexpr auto JsonFields() {
    return engine::JsonFields(engine::JsonField("TagName", &SurfaceProperties::TagName),
                              engine::JsonField("Drag", &SurfaceProperties::Drag),
                              engine::JsonField("AngularDrag", &SurfaceProperties::AngularDrag),
                              engine::JsonField("SleepThreshold", &SurfaceProperties::SleepThreshold),
                              engine::JsonField("PhysicsMaterial", &SurfaceProperties::Material),
                              engine::JsonField("DoesEndSimulationImmediately",
                                                &SurfaceProperties::DoesEndSimulationImmediately),
                              engine::JsonField("IsTalvikPhysicsEnabled", &SurfaceProperties::IsTalvikPhysicsEnabled),
                              engine::JsonField("TalvikSurfaceProperties", &SurfaceProperties::TalvikSurfaceProperties));
  }
};

// Surface rows by collider tag and the ball-interaction layer masks.
class PhysicsSettingsSO {
 public:
  std::string name = "PhysicsSettings";
  engine::LayerMask BallInteractionLayers;      // what the drive model's sweep sees
  engine::LayerMask TalvikPhysicsTerrainLayer;  // terrain that bounces in the own model
  engine::LayerMask CarryEndingLayers;          // contacts here end the carry
  std::vector<ShotSim::SurfaceProperties> SurfacePropertiesList;
  ShotSim::SurfaceProperties DefaultSurfaceProperties;

  // Tag -> row, built on first use; a repeated tag keeps its first row.
  using SurfaceMap = std::map<std::string, const ShotSim::SurfaceProperties*, std::less<>>;
  const SurfaceMap& SurfaceProperties() const;
  const ShotSim::SurfaceProperties& GetSurfacePropertiesByTagName(std::string_view tagName) const;

  // The asset from its JSON text (layer masks as lists of layer names). Bad text, an unknown
  // layer name or a repeated tag logs an error and gives none.
  static std::unique_ptr<PhysicsSettingsSO> FromJson(std::string_view text);
  // The packaged asset shipped with the component (data/settings/PhysicsSettingsSO.json).
  static PhysicsSettingsSO* Default();

 private:
  mutable std::optional<SurfaceMap> _surfaceProperties;
};

}  // namespace Talvik::Features::ShotSim
