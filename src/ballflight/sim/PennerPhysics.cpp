/*
 * Computes how a golf ball leaves the ground after one impact, from its velocity, spin, the
 * surface normal and the surface's bounce parameters. CalculateImpact3D turns the world so the
 * ball travels along +z, then runs CalculateImpact2D twice, once along the travel and once for the
 * sideways slope, and merges both results before turning back. The 2D step tilts the contact frame
 * by a critical angle, applies restitution and friction there, and tilts the velocity back. The
 * Adjust functions correct the angle, restitution and forward speed by terrain. No state is kept
 * between calls.
 */
#include "src/ballflight/sim/PennerPhysics.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "src/shared/util/FloatExtensions.h"

namespace Talvik::Features::ShotSim {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Shared::FloatExtensions;
using Shared::TerrainType;

constexpr float Deg2Rad = 0.017453292f;
constexpr float Rad2Deg = 57.29578f;

// Unsigned degrees between two 2-D vectors; 0 when either is too short to have a direction.
float AngleBetween(const Vector2& a, const Vector2& b) {
  const float lengths = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
  // The negated comparison also catches NaN lengths, which therefore give 0 as well.
  if (!(lengths >= 1e-15f)) return 0.0f;
  const float cosine = std::clamp(Vector2::Dot(a, b) / lengths, -1.0f, 1.0f);
  return std::acos(cosine) * Rad2Deg;
}

float AngleBetween(const Vector3& a, const Vector3& b) {
  const float lengths = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
  if (!(lengths >= 1e-15f)) return 0.0f;
  // Rounding can push the cosine slightly past 1, where acos would give NaN.
  const float cosine = std::clamp(Vector3::Dot(a, b) / lengths, -1.0f, 1.0f);
  return std::acos(cosine) * Rad2Deg;
}

}  // namespace

float PennerPhysics::AdjustThetaC(TerrainType terrain, float thetaC, float thetaIn, float /*vi*/) {
  // Fades the critical angle out for grazing hits: at 65 degrees a green still keeps all of it,
  // other terrain half. Past 80 degrees a green keeps a tenth, and past 70 other terrain keeps
  // none.
  const float g = terrain == TerrainType::Green ? FloatExtensions::FitClamped(thetaIn, 65.0f, 80.0f, 1.0f, 0.1f)
                                                : FloatExtensions::FitClamped(thetaIn, 60.0f, 70.0f, 1.0f, 0.0f);
  return thetaC * g;
}

float PennerPhysics::AdjustCoefficientOfRestitution(float e, float thetaIn, TerrainType terrain) {
  // Off the green, a hit shallower than 50 degrees from the ground's normal keeps the speed-based
  // value; beyond that the angle alone replaces it.
  if (terrain != TerrainType::Green && thetaIn > 50.0f) e = FloatExtensions::Fit(thetaIn, 50.0f, 60.0f, 0.12f, 0.07f);
  if (terrain == TerrainType::Rough || terrain == TerrainType::Mulch) e *= 0.55f;
  // The floor comes last, so it also holds after the rough and mulch reduction: 0.2 becomes 0.11
  // there and is raised to 0.12.
  return std::max(e, 0.12f);
}

float PennerPhysics::AdjustGreenVelocityX(float velocityX, float thetaIn, TerrainType terrain) {
  if (terrain != TerrainType::Green) return velocityX;
  // On a green, steep hits keep 80 percent of their forward speed, rising to all of it at 72.5
  // degrees. The factor stays positive, so it never changes the direction.
  return velocityX * FloatExtensions::FitClamped(thetaIn, 55.0f, 72.5f, 0.8f, 1.0f);
}

PennerPhysics::CollisionResult PennerPhysics::CalculateImpact2D(const Vector3& velocity, float spin,
                                                                const Vector3& hitNormal,
                                                                const TalvikPhysicsSurfaceProperties& surface) {
  // Only the y and z parts count here. Turning the normal onto up lets a slope be handled as flat
  // ground.
  const Quaternion q = Quaternion::FromToRotation(Vector3(0.0f, hitNormal.y, hitNormal.z), Vector3::up());
  const Vector3 vr = q * Vector3(0.0f, velocity.y, velocity.z);

  const Vector2 incoming = Vector2::Normalize(Vector2(vr.z, vr.y));
  const float thetaIn = incoming.magnitude() > 0.0f ? AngleBetween(Vector2(0.0f, -1.0f), incoming) : 0.0f;
  // The critical angle grows with speed and incidence: 18.6 m/s at 44.4 degrees gives 15.4 degrees
  // with a modifier of 1, before the terrain fade.
  const float thetaC = AdjustThetaC(surface.Terrain,
                                    vr.magnitude() / 18.6f * 15.4f * (thetaIn / 44.4f) * surface.AngleCModifier,
                                    thetaIn, vr.magnitude());
  const float s = std::sin(thetaC * Deg2Rad);
  const float c = std::cos(thetaC * Deg2Rad);
  // Splits the velocity into parts along and across the tilted normal. Both use the size of the
  // vertical speed, so vn is the positive impact speed.
  const float vn = std::fabs(vr.z * s + std::fabs(vr.y) * c);
  const float vt = vr.z * c - std::fabs(vr.y) * s;

  // Restitution falls with impact speed, for example to 0.225 at 10 m/s. At 20 m/s the polynomial
  // gives about 0.121, so the switch to 0.12 is nearly seamless.
  float e = vn > 20.0f ? 0.12f : 0.51f - 0.0375f * vn + 0.000903f * vn * vn;
  e = AdjustCoefficientOfRestitution(e, thetaIn, surface.Terrain);

  const float mu = surface.Friction;
  float vtOut, wOut;
  // Friction too weak to stop the contact point slipping means the ball slides throughout the
  // impact; otherwise it leaves rolling.
  if (mu < 2.0f * (vt + R * spin) / (7.0f * (1.0f + e) * vn)) {
    vtOut = vt - mu * vn * (1.0f + e);
    // 0.04267 is the ball's diameter, 2R, so this is the spin change caused by the same friction
    // impulse that slowed vt.
    wOut = spin - (1.0f + e) * vn * 5.0f * mu / 0.04267f;
  } else {
    // The factors are 5/7 and 2R/7: backspin takes away forward speed. Rolling forward then means
    // negative spin, because positive is backspin.
    vtOut = 0.71428573f * vt - 0.0060957144f * spin;
    wOut = vtOut / -R;
  }
  const float vnOut = e * vn;

  CollisionResult r;
  r.V = Vector3(0.0f, s * vtOut + c * vnOut, AdjustGreenVelocityX(c * vtOut - s * vnOut, thetaIn, surface.Terrain));
  r.W = wOut;
  r.AngleC = thetaC;
  r.AngleIn = thetaIn;
  // Tilting back subtracts s * vnOut from the forward speed, so a steep hit with little vtOut can
  // bounce backwards.
  r.DidFlipDir = r.V.z < 0.0f;
  return r;
}

PennerPhysics::CollisionResult PennerPhysics::CalculateImpact3D(const Vector3& /*position*/, const Vector3& v,
                                                                float spin, const Vector3& n,
                                                                const TalvikPhysicsSurfaceProperties& surface) {
  const float a = AngleBetween(Vector2(v.x, v.z), Vector2(0.0f, -1.0f));
  // The unsigned angle gets its sign from the side the ball travels to, so that the turn below
  // maps its heading onto +z. Travel along +x gives -90, hence a turn of 270 degrees.
  const float signedAngle = -v.x >= 0.0f ? a : -a;
  const Quaternion q = Quaternion::AngleAxis(180.0f - signedAngle, Vector3::up());
  const Vector3 vq = q * v;
  const Vector3 nq = q * n;

  const CollisionResult r1 = CalculateImpact2D(vq, spin, nq, surface);
  // The slope's profile across the travel direction, mirrored to the positive side; the sign
  // returns when the result is merged.
  const Vector3 across(0.0f, nq.y, std::fabs(nq.x));
  // The sideways kick comes from the vertical speed alone, with no spin.
  const CollisionResult r2 = CalculateImpact2D(Vector3(0.0f, vq.y, 0.0f), 0.0f, across, surface);
  const float b = AngleBetween(across, Vector3::up());

  // The kick goes to the side the normal leans to. The upward speed shifts from the first result
  // to the second as the side slope steepens: at 30 degrees it is two thirds r1 and one third r2.
  const Vector3 out(nq.x > 0.0f ? r2.V.z : -r2.V.z, FloatExtensions::Fit(b, 0.0f, 90.0f, r1.V.y, r2.V.y), r1.V.z);
  // Spin, angles and the flip flag come from the impact along the travel; only the velocity is
  // merged.
  CollisionResult r = r1;
  r.V = Quaternion::Inverse(q) * out;
  return r;
}

}  // namespace Talvik::Features::ShotSim
