/*
 * Finds a named child plane, keeps it hidden until a fade is requested and lays it on the ground
 * below this object. Awake fills the child and renderer references; while they are empty the other
 * methods return quietly. No fade is stepped here: the code only writes times to the renderer's
 * property block.
 */
#include "src/ballflight/effects/ShadowMeshPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace Talvik::Features::Effects {

void ShadowMeshPlacement::Write(const char* name, float value) {
  auto* r = rend.get();
  if (!r) return;
  // The block is read back first so that values written earlier, such as _FadeInDuration, go out
  // again with the new one.
  r->GetPropertyBlock(mpb);
  mpb.SetFloat(name, value);
  r->SetPropertyBlock(mpb);
}

void ShadowMeshPlacement::Awake() {
  engine::GameObject* found = gameObject()->FindChild(childName);
  if (!found) {
    engine::Log::Warning("[ShadowMeshPlacement] Child '" + childName + "' not found under " + gameObject()->name());
    return;
  }
  child = found->transform();
  rend = found->GetComponent<engine::Renderer>();
  if (!rend) {
    engine::Log::Warning("[ShadowMeshPlacement] No Renderer found on '" + childName + "' under " + gameObject()->name());
    return;
  }
  Write("_FadeInDuration", fadeInDuration);
  rend->SetEnabled(false);
}

void ShadowMeshPlacement::OnEnable() {
  if (!rend) return;
  Write("_Fade", 0.0f);
  rend->SetEnabled(false);
}

void ShadowMeshPlacement::SnapChildToGround() {
  auto* c = child.get();
  if (!c) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(transform()->position(), engine::Vector3::down(), hit, rayLength, groundMask)) return;
  // The offset follows the surface normal, so the gap to the ground is the same on a slope as on
  // the flat.
  c->SetPosition(hit.point + hit.normal * verticalOffset);
  engine::Vector3 forward = engine::Vector3::ProjectOnPlane(transform()->forward(), hit.normal).normalized();
  c->SetRotation(engine::Quaternion::LookRotation(forward, hit.normal) * engine::Quaternion::AngleAxis(90.0f, engine::Vector3::right()));
}

void ShadowMeshPlacement::StartFadeIn() {
  if (!rend) return;
  rend->SetEnabled(true);
  Write("_FadeStartTime", engine::Time::time());
}

void ShadowMeshPlacement::SetFadeout() {
  if (!rend) return;
  rend->SetEnabled(true);
  Write("_FadeStartTime", 0.0f);
}

}  // namespace Talvik::Features::Effects
