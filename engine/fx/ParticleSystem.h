#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class Mesh;
class MeshFilter;

// A value given as one constant or as a random pick between two constants.
struct MinMaxCurve {
  MinMaxCurve() = default;
  MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
  MinMaxCurve(float min, float max) : constantMin(min), constantMax(max), random(true) {}
  float constantMin = 0.0f;
  float constantMax = 0.0f;
  bool random = false;
  float constant() const { return constantMax; }
  // A fresh draw from the shared generator when random.
  float Evaluate() const;
};

// A CPU particle system: emits from its object's position (within a sphere of shapeRadius),
// moves particles under gravity and drag, and kills them when their lifetime ends. Its
// ParticleSystemRenderer (when present) draws them as camera-facing quads.
class ParticleSystem final : public Behaviour {
  TALVIK_TYPE("UnityEngine.ParticleSystem")
 public:
  struct MainModule {
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    MinMaxCurve startLifetime{1.0f};
    MinMaxCurve startSize{0.2f};
    MinMaxCurve startSpeed{2.0f};
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0.0f;
    float drag = 0.0f;  // per second, linear
    int maxParticles = 1000;
  };
  struct EmissionModule {
    float rateOverTime = 0.0f;
    int burstCount = 0;  // emitted when the emitter time passes 0
  };
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startSize = 0.0f;
    float startLifetime = 0.0f;
    float remainingLifetime = 0.0f;
    Color color;
  };
  // One emission, kept so headless runs can show what appeared where.
  struct EmitRecord {
    std::string objectName;
    int count = 0;
    Vector3 position;
    float time = 0.0f;
  };

  MainModule main;
  EmissionModule emission;
  float shapeRadius = 0.0f;
  Vector3 emitDirection{0, 1, 0};  // in the emitter's space: it turns with the object
  float emitSpread = 0.5f;  // 0: along emitDirection, 1: any direction of the hemisphere

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Emit(int count);
  // Particles left or more to come (playing and looping or within its duration).
  bool IsAlive(bool withChildren = true) const;
  bool isPlaying() const { return _playing; }
  bool isEmitting() const;
  // Emitter time since the last Play; a restart drops it to 0.
  float time() const { return _time; }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& particles() const { return _particles; }
  // Advances the system by dt (what Update does with the frame time).
  void Simulate(float dt);

  static const std::vector<EmitRecord>& EmitRecords();
  static void ClearEmitRecords();

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void EmitAt(int count, const Vector3& origin);
  void BuildBillboards();
  std::vector<Particle> _particles;
  float _time = 0.0f;
  float _emitCarry = 0.0f;
  bool _playing = false;
  bool _burstDone = false;
  std::shared_ptr<Mesh> _mesh;
};

// Draws its object's particle system; the quads are rebuilt each frame facing the main camera.
class ParticleSystemRenderer final : public Renderer {
  TALVIK_TYPE("UnityEngine.ParticleSystemRenderer")
 public:
  Bounds ComputeWorldBounds() const override;
};

}  // namespace engine
