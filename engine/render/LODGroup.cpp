/*
 * Turns a group's size and distance into a screen height fraction, picks a level from it and
 * tracks the fade between two levels. Update drives the chain of RelativeHeight and SelectLevel,
 * and keeps the current level, the previous one and the fade start between calls; SetLODs resets
 * that choice.
 */
#include "engine/render/LODGroup.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

void LODGroup::SetLODs(std::vector<LOD> lods) {
  _lods = std::move(lods);
  _current = -2;
  _previous = -1;
}

void LODGroup::RecalculateBounds() {
  bool any = false;
  Bounds all;
  for (const LOD& lod : _lods)
    for (const auto& ref : lod.renderers)
      if (Renderer* r = ref.get()) {
        if (!any) all = r->bounds(), any = true;
        else all.Encapsulate(r->bounds());
      }
  if (!any) return;
  localReferencePoint = transform()->InverseTransformPoint(all.center);
  Vector3 s = all.size();
  Vector3 scale = transform()->lossyScale();
  float largestScale = std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z)));
  // Stored without the scale because RelativeHeight multiplies it back in: a world side of 6 under
  // scale (1, 2, 1) gives 3.
  size = std::max(s.x, std::max(s.y, s.z)) / (largestScale > 0 ? largestScale : 1.0f);
}

float LODGroup::RelativeHeight(const Camera& camera) const {
  Vector3 scale = transform()->lossyScale();
  float worldSize = size * std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z)));
  if (camera.orthographic) return worldSize * 0.5f / camera.orthographicSize * lodBias;
  float distance = Vector3::Distance(transform()->TransformPoint(localReferencePoint), camera.transform()->position());
  float halfAngle = std::tan(Mathf::Deg2Rad * camera.fieldOfView * 0.5f);
  if (distance <= 0.0f || halfAngle <= 0.0f) return 1.0f;
  return worldSize * 0.5f / (distance * halfAngle) * lodBias;
}

// Levels must be listed from the highest threshold down, since the first match wins: with 0.6 and
// 0.3, a height of 0.4 gives level 1 and 0.2 gives -1.
int LODGroup::SelectLevel(float relativeHeight) const {
  for (int i = 0; i < lodCount(); ++i)
    if (relativeHeight >= _lods[static_cast<std::size_t>(i)].screenRelativeTransitionHeight) return i;
  return -1;
}

LODGroup::Visible LODGroup::Update(const Camera& camera, float now) {
  int level = SelectLevel(RelativeHeight(camera));
  bool fading = fadeMode == LODFadeMode::CrossFade && animateCrossFading;
  if (level != _current) {
    // The first choice is made without a fade.
    _previous = (_current == -2 || !fading) ? -1 : _current;
    _current = level;
    _fadeStart = now;
  }
  Visible v;
  v.level = _current;
  if (_previous != -1 || (fading && _current != -2)) {
    float duration = crossFadeAnimationDuration;
    float t = duration > 0.0f ? (now - _fadeStart) / duration : 1.0f;
    // Written as a negation so that a NaN t also ends the fade.
    if (!(t < 1.0f) || _previous == -1) {
      _previous = -1;
    } else {
      v.fadingOutLevel = _previous;
      v.fade = std::clamp(t, 0.0f, 1.0f);
    }
  }
  return v;
}

}  // namespace engine
