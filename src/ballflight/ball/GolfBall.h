#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/Material.h"
#include "src/ballflight/playback/ISimPlaybackEventsHandler.h"

namespace Talvik::Features::Ball {

// The visible ball: its trail, hiding and showing, placing on the terrain, and the flags the
// cup trigger and the shot cameras exchange.
class GolfBall final : public engine::Behaviour, public ShotSim::ISimPlaybackEventsHandler {
  TALVIK_TYPE("Talvik.Features.Ball.GolfBall")
 public:
  static constexpr float TypicalBallRadius = 0.021336f;
  static constexpr float DefaultLineThickness = 0.05f;
  static constexpr float PuttingLineThickness = 0.025f;

  bool IsInHole = false;
  bool IsPreHit = false;
  bool DestroyOnPlaybackComplete = false;

  void SetTrailEnabled(bool enabled);
  void ClearTrail();
  void SetUsePuttingLineThickness(bool usePuttingLineThickness);
  // Hidden: no meshes and no trail.
  void SetHidden(bool hidden);
  // Meshes only; the trail and the hidden flag stay as they are.
  void SetVisible(bool visible);
  // Lifts the ball (its height only) onto the physics terrain below worldPosition.
  void SetPositionOnTerrainSurface(const engine::Vector3& worldPosition);
  // The height a ball put down at worldPosition takes: resting just clear of the physics
  // terrain within a metre below or above the point, never lower than the point; the point's
  // own height where there is no terrain. Every ball put down for a shot takes this height.
  static float RestingHeightOnTerrain(const engine::Vector3& worldPosition);

  bool IsHidden() const { return _hidden; }
  bool IsTrailEnabled() const { return _trailEnabled; }
  engine::TrailRenderer* Trail() const { return _trailRenderer; }
  const std::shared_ptr<engine::Material>& TrailMaterial() const { return _trailMaterial; }

  void OnSimPlaybackStart(const ShotSim::SimulationResult& sim) override;
  void OnSimPlaybackEnd(const ShotSim::SimulationResult& sim) override;
  void OnSimPlaybackPhysicsEvent(const ShotSim::SimulationResult& sim, ShotSim::PhysicsEvent physicsEvent) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void ApplyTrail();
  void SetMeshesEnabled(bool enabled);

  engine::TrailRenderer* _trailRenderer = nullptr;
  std::shared_ptr<engine::Material> _trailMaterial;
  bool _hidden = false;
  bool _trailEnabled = true;
};

}  // namespace Talvik::Features::Ball
