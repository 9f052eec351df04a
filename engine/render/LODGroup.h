#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Renderer;

struct LOD {
  // Screen height fraction (0..1) above which this level is used.
  float screenRelativeTransitionHeight = 0.0f;
  std::vector<Ref<Renderer>> renderers;
  LOD() = default;
  LOD(float height, std::vector<Ref<Renderer>> r) : screenRelativeTransitionHeight(height), renderers(std::move(r)) {}
};

enum class LODFadeMode { None = 0, CrossFade = 1 };

// Picks one level of detail per camera from the group's projected size. Levels
// below the last threshold draw nothing. With cross-fading a level change blends
// the old and new level over crossFadeAnimationDuration seconds of real time.
class LODGroup final : public Behaviour {
  TALVIK_TYPE("UnityEngine.LODGroup")
  TALVIK_REGISTERED(LODGroup)
 public:
  // Multiplies every group's projected size (higher keeps detail further away).
  static inline float lodBias = 1.0f;
  static inline float crossFadeAnimationDuration = 0.5f;

  Vector3 localReferencePoint = Vector3::zero();
  float size = 1.0f;  // local size of the group's largest side
  LODFadeMode fadeMode = LODFadeMode::None;
  bool animateCrossFading = true;

  void SetLODs(std::vector<LOD> lods);
  const std::vector<LOD>& GetLODs() const { return _lods; }
  int lodCount() const { return static_cast<int>(_lods.size()); }
  void RecalculateBounds();

  // Projected height fraction of the group seen by the camera, bias applied.
  float RelativeHeight(const Camera& camera) const;
  // The level for that height: first level whose threshold is below it, or -1 (culled).
  int SelectLevel(float relativeHeight) const;

  // Called once per camera render: the level and the fade (0..1, 1 = fully in) of each level drawn.
  struct Visible {
    int level = -1;
    int fadingOutLevel = -1;
    float fade = 1.0f;
  };
  Visible Update(const Camera& camera, float unscaledTime);
  int currentLevel() const { return _current; }

 private:
  std::vector<LOD> _lods;
  int _current = -2;  // none chosen yet
  int _previous = -1;
  float _fadeStart = 0.0f;
};

}  // namespace engine
