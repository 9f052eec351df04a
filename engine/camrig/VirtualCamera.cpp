/*
 * Builds a virtual camera's pose once per update. The pose is seeded from the last result or the
 * object's transform, takes the lens values, passes through the body stage and then the aim stage,
 * and is written back onto the transform. The order matters because aiming reads the position and
 * field of view that the body may just have changed. Both stages share one damping rule, which a
 * snap bypasses.
 */
#include "engine/camrig/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Stamps for the tie rule: enabling or raising a camera takes the next one.
unsigned long long NextStamp() {
  // One counter serves all cameras, and the first stamp handed out is 1, so a camera still at 0
  // ranks as older than any stamped one.
  static unsigned long long stamp = 0;
  return ++stamp;
}

// ln(100): after `damping` seconds 99 % of the gap is closed.
constexpr float kDampingRate = 4.6051702f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
  t = Mathf::Clamp01(t);
  CameraState s;
  s.position = Vector3::LerpUnclamped(a.position, b.position, t);
  s.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
  s.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
  s.nearClipPlane = a.nearClipPlane + (b.nearClipPlane - a.nearClipPlane) * t;
  s.farClipPlane = a.farClipPlane + (b.farClipPlane - a.farClipPlane) * t;
  return s;
}

float DampingFactor(float damping, float dt) {
  // The negated tests also catch NaN, which ends in a full step. A dt of 0 passes and yields 0, so
  // a damped stage holds still.
  if (!(damping > 0) || !(dt >= 0)) return 1.0f;
  // With damping 0.3 and dt 0.1 this is 1 - exp(-1.535), about 0.78. Three such steps leave 1 % of
  // the gap, the same as one step of 0.3, so the frame rate does not change the speed.
  return 1.0f - std::exp(-kDampingRate * dt / damping);
}

void FollowBody::Place(VirtualCamera& camera, CameraState& state, float dt, bool snap) {
  Transform* target = camera.follow.get();
  if (!target) return;
  const Vector3 goal = target->position() + followOffset;
  // A NaN let through here would stay in the stored state, since later damped steps blend from it.
  if (!Finite(goal)) return;
  state.position = snap ? goal : Vector3::LerpUnclamped(state.position, goal, DampingFactor(damping, dt));
}

void GroupFramingBody::Place(VirtualCamera& camera, CameraState& state, float, bool) {
  // The bounding sphere of the members' positions.
  bool any = false;
  Vector3 lo, hi;
  for (const auto& member : members) {
    Transform* t = member.get();
    if (!t) continue;
    const Vector3 p = t->position();
    lo = any ? Vector3::Min(lo, p) : p;
    hi = any ? Vector3::Max(hi, p) : p;
    any = true;
  }
  if (!any) return;
  const Vector3 centre = (lo + hi) * 0.5f;
  // Half the diagonal of the members' box: corners (0,0,0) and (6,0,8) give radius 5. The floor of
  // 0.5 keeps a single member from framing to zero size.
  const float radius = std::max((hi - lo).magnitude() * 0.5f, 0.5f);
  const float size = std::clamp(framingSize, 0.05f, 1.0f);
  if (fit == Fit::Distance) {
    Vector3 back = state.position - centre;
    // A camera sitting on the centre has no view line to move along, so a fixed direction stands
    // in.
    back = back.sqrMagnitude() > 1e-6f ? back.normalized() : Vector3::back();
    const float distance = radius / (size * std::tan(state.fieldOfView * 0.5f * Mathf::Deg2Rad));
    state.position = centre + back * distance;
  } else {
    const float distance = std::max((state.position - centre).magnitude(), 0.01f);
    // Radius 5 seen from distance 10 at size 0.8 gives 2 * atan(0.625), about 64 degrees, before
    // the limits apply.
    const float fov = 2.0f * std::atan(radius / (distance * size)) * Mathf::Rad2Deg;
    state.fieldOfView = std::clamp(fov, minFieldOfView, maxFieldOfView);
  }
  // The aim stage, when there is one, turns the camera afterwards.
  if (!camera.AimStage())
    state.rotation = RotationComposer::Compose(state.position, centre, centerOffset, state.fieldOfView, 16.0f / 9.0f);
}

Quaternion RotationComposer::Compose(const Vector3& eye, const Vector3& target, const Vector2& screenPosition,
                                     float fieldOfView, float aspect) {
  Vector3 d = target - eye;
  if (d.sqrMagnitude() < 1e-8f || !Finite(d)) return Quaternion::identity();
  d = d.normalized();
  const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  // The direction in camera space that shows at the screen position (camera y is up).
  const Vector3 l = Vector3(2.0f * screenPosition.x * tanHalf * aspect, -2.0f * screenPosition.y * tanHalf, 1.0f)
                        .normalized();
  // A camera without roll: pitch about its right axis, then yaw about world up. The pitch alone
  // sets the height of the rotated direction: l.y cos(p) - l.z sin(p) = d.y.
  const float r = std::sqrt(l.y * l.y + l.z * l.z);
  // The height equation equals r cos(p + phi) = d.y, hence the two solutions p = a - phi and p =
  // -a - phi. For a centred target with d.y = 0.5, phi is 90 and a is 60 degrees, giving -30 and
  // -150; the one nearer the plain look pitch of -30 keeps the camera upright.
  const float phi = std::atan2(l.z, l.y);
  // The clamp covers a d.y beyond r, a height no pitch can reach; the closest pitch is used
  // instead of a NaN.
  const float a = std::acos(std::clamp(d.y / r, -1.0f, 1.0f));
  const float lookPitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f));
  float pitch = a - phi, other = -a - phi;
  if (std::fabs(other - lookPitch) < std::fabs(pitch - lookPitch)) pitch = other;
  const float z = l.y * std::sin(pitch) + l.z * std::cos(pitch);
  const float yaw = std::atan2(d.x, d.z) - std::atan2(l.x, z);
  return Quaternion::AngleAxis(yaw * Mathf::Rad2Deg, Vector3::up()) *
         Quaternion::AngleAxis(pitch * Mathf::Rad2Deg, Vector3::right());
}

void RotationComposer::Aim(VirtualCamera& camera, CameraState& state, float aspect, float dt, bool snap) {
  Transform* target = camera.lookAt.get();
  if (!target) return;
  const Quaternion goal = Compose(state.position, target->position(), screenPosition, state.fieldOfView, aspect);
  state.rotation = snap ? goal : Quaternion::Slerp(state.rotation, goal, DampingFactor(damping, dt));
}

void VirtualCamera::OnEnable() { _stamp = NextStamp(); }

// Starts from its own priority, so a call never lowers it: 0 against 3 and 5 becomes 6, and a
// repeated call stays at 6 and only renews the stamp.
void VirtualCamera::Prioritize() {
  int top = priority;
  for (VirtualCamera* other : Registry<VirtualCamera>::Enabled())
    if (other != this) top = std::max(top, other->priority + 1);
  priority = top;
  _stamp = NextStamp();
}

void VirtualCamera::ForceSnap(float aspect) {
  // Without a stored state the update reseeds from the transform and snaps, so the dt of 0 does
  // not freeze the damped stages.
  _hasState = false;
  UpdateCameraState(0, aspect > 0 ? aspect : _lastAspect);
}

void VirtualCamera::UpdateCameraState(float dt, float aspect) {
  if (std::isfinite(aspect) && aspect > 0) _lastAspect = aspect;
  const bool snap = !_hasState;
  Transform* self = transform();
  // The body and the aim start from the pose code wrote; damped stages from their last result.
  CameraState next = _state;
  if (!_body || snap) next.position = self->position();
  if (!_aim || snap) next.rotation = self->rotation();
  if (!_body) next.position = self->position();
  // Reset from the lens each update, so a field of view fitted by the body does not carry over.
  next.fieldOfView = lens.fieldOfView;
  next.nearClipPlane = lens.nearClipPlane;
  next.farClipPlane = lens.farClipPlane;
  if (_body) _body->Place(*this, next, dt, snap);
  if (_aim) _aim->Aim(*this, next, _lastAspect, dt, snap);
  _state = next;
  _hasState = true;
  self->SetPositionAndRotation(_state.position, _state.rotation);
}

}  // namespace engine
