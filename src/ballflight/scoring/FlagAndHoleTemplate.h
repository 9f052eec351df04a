#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Resources.h"
#include "engine/render/Mesh.h"
#include "src/ballflight/scoring/ScoringAreas.h"

namespace Talvik::Features::Scoring {

// The shipped flag-and-hole assembly and the scoring settings that choose it and its sounds.
//
// Assembly layout (local to the pin, y up):
//   FlagAndHole
//     Flag            right axis along the pin's forward
//       FlagClearance trigger around the cup, lifted with pole and cloth
//         Pole, Cloth
//     Hole            HoleMeshSampler
//       HoleMask, Rim, CupCollider with its wall and bottom boxes ("Hole" layer)
//       TopOfHoleTrigger, BottomOfHoleTrigger (holed sound)
//     FlagIcon        empty: the flag marker goes here
class FlagAndHoleTemplate {
 public:
  static constexpr const char* TemplatePath = "Scoring/FlagAndHole";
  static constexpr const char* MappingsPath = "settings/ScoringAreasConfigMappings.json";
  static constexpr const char* SoundsPath = "settings/ScoringSFXSO.json";
  static constexpr const char* HoledSoundPath = "sounds/ball_holed.wav";
  static constexpr const char* HoledGroup = "Holed";
  static constexpr const char* ScoringGroup = "Scoring";
  static constexpr const char* FlagIconName = "FlagIcon";

  // A regulation cup: 4.25 in across, about 4 in deep.
  static constexpr float CupRadius = 0.054f;
  static constexpr float CupDepth = 0.1f;
  // The collider's rim reaches past where the top trigger can catch a ball, so a ball on the
  // default layer always has ground under it.
  static constexpr float ColliderRimRadius = 0.15f;
  static constexpr float CupLipRadius = 0.07f;  // the collider's ring starts here
  // A ball touches the top trigger once its centre is within this plus its radius of the cup's
  // axis: every ball whose centre is over the hole drops.
  static constexpr float TopTriggerRadius = CupRadius - 0.021336f;
  static constexpr float FlagHeight = 2.13f;          // 7 ft

  // Source meshes: rim vertices just under the surface (conformed onto the green), bevel
  // vertices at −3.5 mm, the rest deeper and kept. The collider mesh is the ring the ball
  // rolls on around the cup; the cup's wall and bottom are boxes below it.
  static std::shared_ptr<engine::Mesh> HoleMaskMesh();
  static std::shared_ptr<engine::Mesh> RimMesh();
  static std::shared_ptr<engine::Mesh> ColliderMesh();

  // "Holed" and "Scoring" under the mixer's first root group, when missing.
  static void AddMixerGroups(engine::AudioMixer& mixer);
  // The assembly; its holed sound plays through the mixer's "Holed" group (the template keeps
  // the mixer alive).
  static engine::PrefabRef Make(std::shared_ptr<const engine::AudioClip> holedSound,
                                std::shared_ptr<engine::AudioMixer> mixer);
  // Registers Make(...) at TemplatePath with the packaged holed sound.
  static void Register(std::shared_ptr<engine::AudioMixer> mixer);

  // The course and biome choice of configuration; templates are resource paths. Unreadable
  // text or an unknown name is logged and gives none.
  static std::optional<ScoringAreasConfigMappings> LoadMappings(const std::string& path = MappingsPath);
  // Scoring type name -> packaged sound; unknown names are logged and skipped.
  static std::map<ScoringType, std::shared_ptr<const engine::AudioClip>> LoadSounds(const std::string& path = SoundsPath);
};

}  // namespace Talvik::Features::Scoring
