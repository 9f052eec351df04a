#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "src/ballflight/effects/GrassTypePreset.h"

namespace Talvik::Features::Effects::Dev {

// The three looks of one model: turf, wild ground and sand.
struct MaterialSet {
  std::shared_ptr<engine::Material> grass, wilds, bunker;
};

// Previews one surface preset at a time on a divot, a pitch mark and a clump: a toggle per
// surface tag picks the preset; its family picks the model's material, and the preset's
// values go to every renderer through a property block.
class DivotMaterialColorTester : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Effects.Dev.DivotMaterialColorTester")
 public:
  static constexpr int ToggleCount = 12;
  static constexpr std::array<const char*, ToggleCount> SurfaceTags = {
      "Green", "Fringe", "Fairway", "FairwayFringe", "Rough", "Wilds",
      "Bunker", "Teebox", "AdjGreen", "AdjFairway", "AdjTeebox", "RoughOut"};

  // Scene data.
  engine::Ref<engine::GameObject> divotRoot, pitchRoot, clumpsRoot;
  std::vector<std::shared_ptr<GrassTypePreset>> presetsDivot, presetsPitch, presetsClumps;
  MaterialSet materialsDivot, materialsPitch, materialsClumps;
  bool applyDivot = true, applyPitch = true, applyClumps = true;

  // The surface toggles, in the order of SurfaceTags, and their remembered copies.
  bool green = false, fringe = false, fairway = false, fairwayFringe = false, rough = false, wilds = false,
       bunker = false, teebox = false, adjGreen = false, adjFairway = false, adjTeebox = false, roughOut = false;
  bool p_green = false, p_fringe = false, p_fairway = false, p_fairwayFringe = false, p_rough = false,
       p_wilds = false, p_bunker = false, p_teebox = false, p_adjGreen = false, p_adjFairway = false,
       p_adjTeebox = false, p_roughOut = false;

  int index = 0;          // 0 to 9
  float hitPower = 1.0f;  // 0 to 3
  bool autoApply = true;
  bool singleSelect = true;

  void ApplyNow();
  void Apply_Now() { ApplyNow(); }
  void SetSurfaceTag(const std::string& tag, bool singleSelectMode);
  void SetSurfaceAndPreview(const std::string& tag, int newIndex, float newHitPower);
  void SetPreview(int newIndex, float newHitPower);

  // Toggle i of SurfaceTags, and its copy.
  bool& Toggle(int i);
  bool& Copy(int i);
  // The material family of a preset: 0 grass, 1 wilds, 2 bunker.
  static int PresetFamily(const GrassTypePreset& preset);
  // The model's material for a family, falling back to grass, then to what is left; none
  // when the set is empty.
  static std::shared_ptr<engine::Material> MaterialForFamily(const MaterialSet& set, int family);

  const engine::MessageTable* Messages() const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void CheckSelection(bool switchOthersOff);
  void SwitchOthersOff(int keep);
  void TakeCopies();
  void ApplySelected();
  void ApplyTag(const std::string& tag);
  void ApplyToModel(engine::GameObject* root, const std::vector<std::shared_ptr<GrassTypePreset>>& presets,
                    const MaterialSet& materials, const std::string& tag);

  // Messages: "TAG [0|1]", "INDEX HITPOWER", "TAG INDEX HITPOWER".
  void SetSurfaceTagMessage(const std::string& arg);
  void SetPreviewMessage(const std::string& arg);
  void SetSurfaceAndPreviewMessage(const std::string& arg);

  engine::MaterialPropertyBlock _block;
};

}  // namespace Talvik::Features::Effects::Dev
