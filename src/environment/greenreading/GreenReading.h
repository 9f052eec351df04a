/*
 * Declares the green-reading component with its tuning values, its particle record and the state
 * kept between frames. Callers use Enable and Disable; Update does nothing until a spawn has set
 * _particlesInitialized. The scene data must supply a mesh and the material in use, or the
 * particles move without being drawn.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "src/shared/util/AbstractProvider.h"

namespace Talvik::Features::GreenReading {

// The slope of a green shown as particles sliding downhill over a grid laid along the line
// from the player to the pin; all particles in one instanced draw.
class GreenReading : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.GreenReading.GreenReading")
 public:
  // Divided by twice the density to get the grid's half width, so a denser grid covers less
  // ground.
  static constexpr int ParticlesPerDirection = 75;
  // Compared with the dot product of surface normal and direction, so it is about a 0.35 % grade.
  static constexpr float MinSlope = 0.0035f;
  static constexpr float MaxPlayerPinLineDistance = 35.0f;
  // Used both to shift the grid's centre towards the player and as the distance where the fade
  // reaches 0; FadeStartDistance must stay below it.
  static constexpr float MaxParticlesBehindFlagDistance = 9.0f;
  static constexpr float FadeStartDistance = 5.0f;
  static constexpr bool MoveOnGrid = true;
  static constexpr int MaxParticles = 1023;

  // A particle starts at InitialPosition and returns there after each grid step, so that field
  // must stay fixed while Position moves.
  struct Particle {
    Particle(engine::Vector3 position, engine::Vector3 direction, engine::Vector3 normal,
             engine::Quaternion initialRotation, bool mayOverlapHole, std::string name, float distanceAlpha)
        : Position(position), Direction(direction), InitialPosition(position), InitialRotation(initialRotation),
          LastNormal(normal), Name(std::move(name)), MayOverlapHole(mayOverlapHole), DistanceAlpha(distanceAlpha) {}
    engine::Vector3 Position;
    engine::Vector3 Direction;
    engine::Vector3 InitialPosition;
    engine::Quaternion InitialRotation;
    engine::Vector3 LastNormal;
    float LastSlope = 0.0f;
    std::string Name;
    // Nothing resets this; a stalled particle is replaced only when the grid is spawned again.
    bool Stalled = false;
    bool MayOverlapHole = false;
    float DistanceAlpha = 1.0f;
  };

  engine::Vector3 _particleScale{0.15f, 0.15f, 0.15f};
  // Both offsets are added to the drawn matrix and not to Position, so they do not build up from
  // frame to frame.
  engine::Vector3 _lineParticleOffset{0, 0.002f, 0};
  engine::Vector3 _sphereParticleOffset{0, 0.018f, 0};
  // Counted per metre or per yard, following the distance unit in the settings; it must be above 0
  // for Enable to work.
  float _particlesPerDistanceUnit = 1.0f;
  // Length of the fade at either end of a particle's path, and a divisor in the alpha calculation.
  float _particleFadeDistance = 0.12f;
  std::shared_ptr<engine::Mesh> _particleMesh;
  std::shared_ptr<engine::Material> _lineParticleMaterial;
  std::shared_ptr<engine::Material> _sphereParticleMaterial;
  float _speed = 10.0f;
  bool _useLineParticles = true;

  void Enable(engine::Vector3 pinPosition, engine::Vector3 origin);
  void Disable();
  float GetParticleDensity() const;
  engine::Vector2 GetGridOffset() const;

  const std::vector<Particle>& particles() const { return _particles; }
  const std::vector<float>& alphaValues() const { return _particleAlphaValues; }
  bool initialized() const { return _particlesInitialized; }
  float gridRotationAngle() const { return _gridRotationAngle; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PublishFlagPosition();
  void SpawnParticles();
  void SpawnParticle(float x, float z, engine::Vector3 gridCenter, engine::Vector3 offset, engine::Vector3 direction,
                     bool rotate90);
  void UpdateParticles();

  engine::Ref<engine::Camera> _camera;
  float _gridRotationAngle = 0.0f;
  bool _particlesInitialized = false;
  std::vector<Particle> _particles;
  // Entry i here and in _particleAlphaValues belongs to _particles[i]. Disable clears the
  // particles alone; the next spawn resizes the other two.
  std::vector<engine::Matrix4x4> _matrices;
  std::vector<float> _particleAlphaValues;
  engine::MaterialPropertyBlock _materialProperties;
  std::shared_ptr<engine::Material> _renderMaterial;
  int _renderLayer = 0;
  engine::Vector3 _pinPosition;
  engine::Vector3 _origin;
};

class GreenReadingProvider : public Shared::AbstractProvider<GreenReading> {
  TALVIK_TYPE("Talvik.Features.GreenReading.GreenReadingProvider")
};

}  // namespace Talvik::Features::GreenReading
