/*
 * Simulates particles in world space and turns them into camera-facing quads. Each Update moves
 * the living particles, removes the expired ones and then emits new ones from a burst and a steady
 * rate; LateUpdate rebuilds the mesh when a renderer component is present. Automatic and requested
 * emission both go through EmitAt, which applies the particle limit and adds an entry to a record
 * list shared by all systems.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

namespace {
// Bounded so a long headless run does not grow without limit.
constexpr std::size_t kMaxEmitRecords = 4096;
std::vector<ParticleSystem::EmitRecord>& Records() {
  static std::vector<ParticleSystem::EmitRecord> records;
  return records;
}
}  // namespace

float MinMaxCurve::Evaluate() const {
  // With random off, constantMax is the constant and constantMin is ignored.
  if (!random) return constantMax;
  return Random::Range(constantMin, constantMax);
}

const std::vector<ParticleSystem::EmitRecord>& ParticleSystem::EmitRecords() { return Records(); }
void ParticleSystem::ClearEmitRecords() { Records().clear(); }

void ParticleSystem::Awake() {
  if (main.playOnAwake) Play(false);
}

template <class F>
static void ForSelfAndChildren(ParticleSystem& self, bool withChildren, F&& f) {
  if (!withChildren) {
    f(self);
    return;
  }
  for (ParticleSystem* ps : self.gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(*this, withChildren, [](ParticleSystem& ps) {
    // A system already playing keeps its clock, so a repeated Play neither restarts it nor fires
    // the burst again.
    if (!ps._playing) {
      ps._time = 0.0f;
      ps._emitCarry = 0.0f;
      ps._burstDone = false;
    }
    ps._playing = true;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForSelfAndChildren(*this, withChildren, [](ParticleSystem& ps) { ps._playing = false; });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(*this, withChildren, [](ParticleSystem& ps) { ps._particles.clear(); });
}

bool ParticleSystem::isEmitting() const { return _playing && (main.loop || _time < main.duration); }

bool ParticleSystem::IsAlive(bool withChildren) const {
  auto alive = [](const ParticleSystem& ps) {
    if (!ps._particles.empty()) return true;
    if (!ps._playing) return false;
    // Playing without particles still counts as alive while looping, before the burst step has
    // run, or with duration left.
    return ps.main.loop || !ps._burstDone || ps._time < ps.main.duration;
  };
  if (!withChildren) return alive(*this);
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    if (alive(*ps)) return true;
  return false;
}

void ParticleSystem::Emit(int count) { EmitAt(count, transform()->position()); }

void ParticleSystem::EmitAt(int count, const Vector3& origin) {
  // Particles over the limit are dropped, not delayed: with maxParticles 100 and 95 living, a
  // request for 10 emits 5.
  int room = std::max(0, main.maxParticles - static_cast<int>(_particles.size()));
  count = std::min(count, room);
  if (count <= 0) return;
  // The direction is the emitter's own: a tilted emitter sprays along its tilt.
  Vector3 local = emitDirection.sqrMagnitude() > 1e-12f ? emitDirection.normalized() : Vector3::up();
  Vector3 axis = transform()->rotation() * local;
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin + Random::insideUnitSphere() * shapeRadius;
    Vector3 dir = (axis + Random::insideUnitSphere() * emitSpread);
    // The spread can cancel the axis almost exactly; a near-zero sum has no usable direction, so
    // the axis stands in.
    dir = dir.sqrMagnitude() > 1e-12f ? dir.normalized() : axis;
    p.velocity = dir * main.startSpeed.Evaluate();
    p.startSize = main.startSize.Evaluate();
    p.startLifetime = std::max(0.0f, main.startLifetime.Evaluate());
    p.remainingLifetime = p.startLifetime;
    p.color = main.startColor;
    _particles.push_back(p);
  }
  auto& records = Records();
  // At 4096 records the oldest 2048 go in one erase, so the shift of the remaining ones happens
  // rarely.
  if (records.size() >= kMaxEmitRecords) records.erase(records.begin(), records.begin() + kMaxEmitRecords / 2);
  records.push_back({gameObject()->name(), count, origin, Time::time()});
}

void ParticleSystem::Simulate(float dt) {
  // Written as a negation so that NaN is rejected along with zero and negative steps.
  if (!(dt > 0.0f)) return;
  const Vector3 gravity = Vector3(0, -9.81f, 0) * main.gravityModifier;
  // Drag 2 over 0.1 s keeps 0.8 of the speed; the floor at 0 makes strong drag over a long step
  // stop a particle instead of reversing it.
  const float damp = std::max(0.0f, 1.0f - main.drag * dt);
  for (auto& p : _particles) {
    p.velocity = (p.velocity + gravity * dt) * damp;
    p.position = p.position + p.velocity * dt;
    p.remainingLifetime -= dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

  // Emission follows the move and the removal, so expired particles have freed their room and new
  // ones first move on the next step.
  if (!isEmitting()) {
    if (_playing && !main.loop) _playing = false;
    return;
  }
  Vector3 origin = transform()->position();
  if (!_burstDone) {
    _burstDone = true;
    if (emission.burstCount > 0) EmitAt(emission.burstCount, origin);
  }
  _emitCarry += emission.rateOverTime * dt;
  // The fraction carries over: rate 10 with steps of 0.25 s gives 2.5, so 2 are emitted and 0.5 is
  // kept, and the next step reaches 3.
  int n = static_cast<int>(_emitCarry);
  if (n > 0) {
    _emitCarry -= static_cast<float>(n);
    EmitAt(n, origin);
  }
  _time += dt;
  if (main.loop && main.duration > 0.0f && _time >= main.duration) {
    // The overshoot is kept so loops do not drift: 5.1 with duration 5 becomes 0.1. The burst,
    // armed again here, fires on the next step.
    _time = std::fmod(_time, main.duration);
    _burstDone = false;
  }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::LateUpdate() {
  if (GetComponent<ParticleSystemRenderer>()) BuildBillboards();
}

void ParticleSystem::BuildBillboards() {
  auto* filter = GetComponent<MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
  if (!_mesh) {
    _mesh = std::make_shared<Mesh>();
    _mesh->SetName(gameObject()->name() + " particles");
  }
  if (filter->sharedMesh() != _mesh) filter->SetSharedMesh(_mesh);

  Vector3 right = Vector3::right(), up = Vector3::up();
  if (Camera* cam = Camera::main()) {
    right = cam->transform()->right();
    up = cam->transform()->up();
  }
  // Particles hold world positions but the mesh belongs to this object, so each corner is brought
  // into its local space.
  Matrix4x4 toLocal = transform()->worldToLocalMatrix();
  std::vector<Vector3> vertices;
  std::vector<Color> colors;
  std::vector<Vector2> uvs;
  std::vector<int> triangles;
  vertices.reserve(_particles.size() * 4);
  colors.reserve(_particles.size() * 4);
  uvs.reserve(_particles.size() * 4);
  triangles.reserve(_particles.size() * 6);
  for (const auto& p : _particles) {
    float half = 0.5f * p.startSize;
    float life = p.startLifetime > 0.0f ? p.remainingLifetime / p.startLifetime : 0.0f;
    Color c = p.color;
    // Alpha fades linearly with life: 0.5 s left of 2 s gives a quarter of the start alpha.
    c.a *= std::clamp(life, 0.0f, 1.0f);
    int base = static_cast<int>(vertices.size());
    const Vector3 corners[4] = {p.position - right * half - up * half, p.position + right * half - up * half,
                                p.position + right * half + up * half, p.position - right * half + up * half};
    const Vector2 cornerUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
      vertices.push_back(toLocal.MultiplyPoint3x4(corners[k]));
      colors.push_back(c);
      uvs.push_back(cornerUv[k]);
    }
    // Two triangles share the diagonal from corner 0 to corner 2; the second particle, with base
    // 4, gets 4, 6, 5, 4, 7, 6.
    for (int idx : {0, 2, 1, 0, 3, 2}) triangles.push_back(base + idx);
  }
  _mesh->Clear();
  _mesh->SetVertices(std::move(vertices));
  _mesh->SetColors(std::move(colors));
  _mesh->SetUVs(0, uvs);
  _mesh->SetTriangles(triangles, 0);
}

Bounds ParticleSystemRenderer::ComputeWorldBounds() const {
  auto* ps = GetComponent<ParticleSystem>();
  // The box starts with zero size at the emitter, so the result includes that position and,
  // without particles, is just that point.
  Bounds b(transform()->position(), Vector3::zero());
  if (!ps) return b;
  for (const auto& p : ps->particles()) {
    b.Encapsulate(p.position + Vector3::one() * (0.5f * p.startSize));
    b.Encapsulate(p.position - Vector3::one() * (0.5f * p.startSize));
  }
  return b;
}

}  // namespace engine
