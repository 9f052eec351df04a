/*
 * Builds a grid of particles around the pin and moves them along the green's slope, frame by
 * frame. Enable publishes the grid's shader globals and calls SpawnParticles, which casts each
 * grid point onto the terrain and keeps those on the green. Update then moves, fades and draws the
 * particles until Disable clears them. Spawning and moving share the grid step, 1 /
 * GetParticleDensity(), as cell size and as travel distance. The particle, matrix and alpha lists
 * are parallel and must keep the same length.
 */
#include "src/environment/greenreading/GreenReading.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Graphics.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/settings/GolfUnits.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/util/FloatExtensions.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/Math.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Features::GreenReading {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Shared::ShaderGlobalsUtil;

namespace {

constexpr float CastLift = 10.0f;  // grid points are cast down from this far above the pin's height

// Hitting terrain is not enough: the collider must also carry the Green tag, so fairway or sand
// under the point gives false.
bool OnGreen(const Vector3& at, engine::RaycastHit& hit) {
  if (!Shared::TerrainUtil::SampleTerrain(at, Shared::Layers::Get().TerrainTypeLayerMask, hit)) return false;
  return hit.collider && hit.collider->gameObject()->tag() == "Green";
}

std::string VectorText(const Vector3& v) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(2);
  s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return s.str();
}

}  // namespace

void GreenReading::Awake() { _camera = engine::Camera::main(); }

// The grid switch is a shader global and would stay on after this object is gone.
void GreenReading::OnDestroy() { Disable(); }

float GreenReading::GetParticleDensity() const {
  if (Shared::Measurement::DistanceUnitType() == Shared::DistanceUnitType::Meters) return _particlesPerDistanceUnit;
  // Particles per yard, counted per metre.
  return Shared::GolfUnits::DistanceValue(_particlesPerDistanceUnit, Shared::DistanceUnitType::Yards);
}

Vector2 GreenReading::GetGridOffset() const {
  // The cross product with up is horizontal and perpendicular to the line of play. For pin minus
  // origin (0, 0, 10) it is (-10, 0, 0), so at density 1 the offset is (-0.5, 0), half a cell
  // sideways. A pin straight above the origin gives a zero offset.
  Vector3 left = Vector3::Cross(_pinPosition - _origin, Vector3::up());
  left = left.magnitude() > 0.00001f ? left.normalized() : Vector3::zero();
  float half = 0.5f / GetParticleDensity();
  return {left.x * half, left.z * half};
}

void GreenReading::Enable(Vector3 pinPosition, Vector3 origin) {
  // Written as a negation so that NaN is refused as well. The density is a divisor in the offset,
  // the spawn and the update.
  if (!(GetParticleDensity() > 0.0f)) {
    engine::Log::Warning("GreenReading: particles per distance unit must be above 0; green reading stays off.");
    return;
  }
  // Exact comparison: repeating a call with the same positions leaves running particles where they
  // are, while the smallest move rebuilds the grid.
  bool changed = pinPosition.x != _pinPosition.x || pinPosition.y != _pinPosition.y ||
                 pinPosition.z != _pinPosition.z || origin.x != _origin.x || origin.y != _origin.y ||
                 origin.z != _origin.z;
  _pinPosition = pinPosition;
  _origin = origin;
  transform()->SetPosition(pinPosition);
  if (changed || !_particlesInitialized) {
    // The grid turns in the ground plane: the height between origin and pin must not tilt it.
    Vector3 line = pinPosition - origin;
    line.y = 0;
    float degrees = Vector3::SignedAngle(Vector3::forward(), line, Vector3::up());
    // Stored negated and in radians for the shader. SpawnParticle negates it again to turn the
    // points by the original angle.
    _gridRotationAngle = -degrees * engine::Mathf::Deg2Rad;
    ShaderGlobalsUtil::SetGridRotationAngle(_gridRotationAngle);
    if (_camera) ShaderGlobalsUtil::SetCameraPosition(_camera->transform()->position());
    PublishFlagPosition();
  }
  ShaderGlobalsUtil::SetGreenReadingGridEnabled(true);
  // The old particles must go before spawning, because SpawnParticle appends and counts them
  // against the cap.
  if (changed) {
    _particlesInitialized = false;
    _particles.clear();
  }
  if (!_particlesInitialized) SpawnParticles();
}

void GreenReading::Disable() {
  ShaderGlobalsUtil::SetGreenReadingGridEnabled(false);
  _particlesInitialized = false;
  _particles.clear();
}

void GreenReading::PublishFlagPosition() {
  engine::RaycastHit hit;
  // Off the green the grid offset global keeps its earlier value, and Enable carries on with the
  // spawn.
  if (!OnGreen(_pinPosition, hit)) {
    engine::Log::Warning("Can't detect Green mesh on flag position.");
    return;
  }
  ShaderGlobalsUtil::SetGridOffset(Vector2(hit.point.x, hit.point.z) + GetGridOffset());
}

void GreenReading::SpawnParticles() {
  ShaderGlobalsUtil::SetGridAreaStart({_pinPosition.x, _pinPosition.z});
  ShaderGlobalsUtil::SetGridAreaEnd({_origin.x, _origin.z});
  ShaderGlobalsUtil::SetGridToLineDistance(9.0f);
  // Set even if no point lands on the green, so another Enable with the same positions does not
  // cast the grid again.
  _particlesInitialized = true;
  float density = GetParticleDensity();
  float step = 1.0f / density;
  // Half the grid's width. At density 1 it is 37.5, so a and b run from 0 to 37 and the signs
  // mirror them to -37 to 37.
  float h = ParticlesPerDirection / (2.0f * density);
  Vector3 toOrigin(_origin.x - _pinPosition.x, 0, _origin.z - _pinPosition.z);
  Vector3 dir = toOrigin.magnitude() > 0.00001f ? toOrigin.normalized() : Vector3::zero();
  // The centre lies 35 - 9 = 26 from the pin towards the origin, so a radius of 35 around it
  // reaches 9 behind the flag.
  Vector3 gridCenter = Vector3(_pinPosition.x, 0, _pinPosition.z) +
                       dir * (MaxPlayerPinLineDistance - MaxParticlesBehindFlagDistance);
  Vector2 o = GetGridOffset();
  Vector3 offset(o.x, 0, o.y);
  // Rows are visited from the pin outwards, so when the cap is reached it is the outer rows that
  // are missing. Each point is tried twice, once for movement across the line and once along it.
  for (float a = 0; a < h; a += step)
    for (float sx : {-1.0f, 1.0f})
      for (float b = 0; b < h; b += step)
        for (float sz : {-1.0f, 1.0f}) {
          float x = a * sx, z = b * sz;
          if (static_cast<int>(_particles.size()) <= MaxParticles)
            SpawnParticle(x, z, gridCenter, offset, Vector3::right(), false);
          if (static_cast<int>(_particles.size()) <= MaxParticles)
            SpawnParticle(x, z, gridCenter, offset, Vector3::forward(), true);
        }
  // Sized after spawning, when the number of kept particles is known; UpdateParticles writes both
  // lists by particle index.
  _matrices.assign(_particles.size(), engine::Matrix4x4::identity());
  _particleAlphaValues.assign(_particles.size(), 0.0f);
  _materialProperties = engine::MaterialPropertyBlock();
  // Chosen at spawn time, so switching _useLineParticles later changes the offset at once but the
  // material only at the next spawn.
  _renderMaterial = _useLineParticles ? _lineParticleMaterial : _sphereParticleMaterial;
  _renderLayer = engine::LayerMask::NameToLayer("UI");
}

void GreenReading::SpawnParticle(float x, float z, Vector3 gridCenter, Vector3 offset, Vector3 direction,
                                 bool rotate90) {
  // The loop's own test still passes at 1023 particles; this one stops the list from growing past
  // that.
  if (static_cast<int>(_particles.size()) > MaxParticles - 1) return;
  Quaternion rotation = Quaternion::AngleAxis(-_gridRotationAngle * engine::Mathf::Rad2Deg, Vector3::up());
  // The point turns around the pin first. The offset is added afterwards because it is already in
  // world axes.
  Vector3 p = _pinPosition + rotation * Vector3(x, 0, z) + Vector3(0, CastLift, 0) + offset;
  Vector2 p2(p.x, p.z);
  Vector2 centre2(gridCenter.x, gridCenter.z), origin2(_origin.x, _origin.z), pin2(_pinPosition.x, _pinPosition.z);
  if (Shared::Math::DistanceToLineSegment(centre2, origin2, p2) > MaxPlayerPinLineDistance) return;
  // Full strength up to 5 from the pin-origin line, 0.5 at 7 and 0 at 9. The test below drops
  // points under 0.1, those beyond about 8.6.
  float distanceAlpha = Shared::FloatExtensions::FitClamped(Shared::Math::DistanceToLineSegment(pin2, origin2, p2),
                                                            FadeStartDistance, MaxParticlesBehindFlagDistance, 1, 0);
  if (distanceAlpha < 0.1f) return;
  auto near = [](float a, float b) { return engine::Mathf::Approximately(a, b); };
  // Tested in grid coordinates before rotation: the centre and the axis points at distance 1.
  // UpdateParticles dims just these near the pin, which spares the others the distance test.
  bool mayOverlapHole = (near(x, 0) && near(z, 0)) || (near(x, 1) && near(z, 0)) || (near(x, 0) && near(z, -1)) ||
                        (near(x, -1) && near(z, 0)) || (near(x, 0) && near(z, 1));
  Vector3 moving = rotation * direction;
  engine::RaycastHit hit;
  if (!OnGreen(p, hit)) return;
  Quaternion flat = Quaternion::AngleAxis(90, Vector3::right());
  // The quarter turn sets the meshes of the two particles at one grid point at right angles to
  // each other.
  Quaternion orientation = rotate90 ? Quaternion::AngleAxis(90, Vector3::up()) * flat : flat;
  std::ostringstream name;
  name << "(" << x << "/" << z << "), " << VectorText(hit.point) << " " << VectorText(moving);
  _particles.emplace_back(hit.point, moving, hit.normal, rotation * orientation, mayOverlapHole, name.str(),
                          distanceAlpha);
}

void GreenReading::Update() {
  if (_particlesInitialized) UpdateParticles();
}

void GreenReading::UpdateParticles() {
  float step = 1.0f / GetParticleDensity();
  Vector3 offset = _useLineParticles ? _lineParticleOffset : _sphereParticleOffset;
  float dt = engine::Time::deltaTime();
  for (std::size_t i = 0; i < _particles.size(); ++i) {
    Particle& p = _particles[i];
    // The pass in which a particle stalls still runs to the end and writes alpha 0, so skipping it
    // from then on leaves it invisible.
    if (p.Stalled) continue;
    Vector2 moved(p.Position.x - p.InitialPosition.x, p.Position.z - p.InitialPosition.z);
    float travelled = moved.magnitude();
    // travelled keeps the value from before the jump back. Being above step, it gives alpha 0 with
    // the default fade distance, which hides the jump.
    if (travelled > step) p.Position = p.InitialPosition;
    // A normal leans downhill, so the dot product is positive when the ground falls along
    // Direction and negative when it rises. Used as a signed speed factor, it sends the particle
    // downhill either way: slope 0.02 at speed 10 moves it 0.2 per second.
    float slope = Vector3::Dot(p.LastNormal, p.Direction);
    // Ground that is nearly level, or a slope that changes sign as in a dip, stops the particle.
    // LastSlope starts at 0, so the first pass cannot count as a sign change.
    if (std::fabs(slope) < MinSlope || slope * p.LastSlope < 0) p.Stalled = true;
    p.LastSlope = slope;
    Vector3 candidate = p.Position + p.Direction * slope * _speed * dt + Vector3(0, CastLift, 0);
    engine::RaycastHit hit;
    Vector3 normal = p.LastNormal;
    // If nothing is hit, the particle keeps its position and normal and tries again next frame.
    if (Shared::TerrainUtil::SampleTerrain(candidate, Shared::Layers::Get().TerrainTypeLayerMask, hit)) {
      if (!hit.collider || hit.collider->gameObject()->tag() != "Green") p.Stalled = true;
      p.Position = hit.point;
      p.LastNormal = hit.normal;
      normal = hit.normal;
    }
    float alpha = 0.0f;
    if (!p.Stalled) {
      float f = _particleFadeDistance;
      if (travelled < f) {
        // With step 1 and fade distance 0.12, alpha is 0.5 at 0.06 travelled and again at 0.94,
        // and 1 in between. Squaring it below turns 0.5 into 0.25, which softens both ends.
        alpha = engine::Mathf::Clamp01(travelled * step / f);
      } else {
        alpha = 1.0f;
        if (travelled >= step - f) alpha = engine::Mathf::Clamp01((step - travelled) * step / f);
      }
      if (p.MayOverlapHole)
        alpha *= Shared::FloatExtensions::FitClamped(Vector3::Distance(_pinPosition, p.Position), 0, 0.35f, 0, 1);
    }
    _particleAlphaValues[i] = alpha * alpha * p.DistanceAlpha;
    _matrices[i] = engine::Matrix4x4::TRS(p.Position + offset,
                                          Quaternion::FromToRotation(Vector3::up(), normal) * p.InitialRotation,
                                          _particleScale);
  }
  ShaderGlobalsUtil::SetParticleAlpha(_materialProperties, _particleAlphaValues);
  if (_particleMesh && _renderMaterial && !_matrices.empty())
    engine::Graphics::DrawMeshInstanced(_particleMesh, 0, _renderMaterial, _matrices, &_materialProperties,
                                        engine::ShadowCastingMode::Off, false, _renderLayer);
}

}  // namespace Talvik::Features::GreenReading
