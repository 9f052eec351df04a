#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextMesh.h"
#include "src/ballflight/playback/ISimPlaybackEventsHandler.h"
#include "src/ballflight/playback/SimPlaybackEngine.h"
#include "src/ballflight/sim/SimTrigger.h"

namespace engine {
class Collider;
}

// Example components of the simulator test scenes: how the trigger hooks and the playback
// events are meant to be used, a metrics read-out and a stimpmeter.
namespace Talvik::Features::ShotSim::Test {

enum class ImpactType : std::int32_t { Both = 0, Trigger = 1, Collision = 2 };
TALVIK_ENUM_NAMES(ImpactType, Both, Trigger, Collision)

struct ImpactSoundSettings {
  std::string TagName;
  engine::LayerMask Layer;
  std::shared_ptr<const engine::AudioClip> Audio;
  engine::Vector2 ImpactSpeedRange;  // x: speed for silence, y: speed for full volume
  Test::ImpactType ImpactType = Test::ImpactType::Both;
};

class ImpactSoundsSO {
 public:
  std::vector<ImpactSoundSettings> Sounds;
};

// On the played ball: a sound per matching entry when playback passes a trigger entry or a
// collision.
class ExamplePlayBallImpactSounds : public engine::Behaviour, public ISimPlaybackEventsHandler {
  TALVIK_TYPE("Talvik.Features.ShotSim.Test.ExamplePlayBallImpactSounds")
 public:
  std::shared_ptr<const ImpactSoundsSO> _impactSounds;

  void OnSimPlaybackStart(const SimulationResult&) override {}
  void OnSimPlaybackEnd(const SimulationResult&) override {}
  void OnSimPlaybackPhysicsEvent(const SimulationResult& sim, PhysicsEvent physicsEvent) override;
  // Every entry matching the collider by tag or layer and the impact type plays once, at the
  // speed's level (full without a speed).
  void PlaySounds(const engine::Collider& other, ImpactType type, std::optional<float> speed,
                  const engine::Vector3& impactPoint);

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::AudioSource> _audioSource;
};

// On the played ball: its trail starts afresh with each playback.
class PlaybackBall : public engine::Behaviour, public ISimPlaybackEventsHandler {
  TALVIK_TYPE("Talvik.Features.ShotSim.Test.PlaybackBall")
 public:
  engine::Ref<engine::TrailRenderer> Trail;

  void OnSimPlaybackStart(const SimulationResult&) override;
  void OnSimPlaybackEnd(const SimulationResult&) override {}
  void OnSimPlaybackPhysicsEvent(const SimulationResult&, PhysicsEvent) override {}
};

// Hides its object while the simulated ball is inside.
class ExampleHoleTrigger : public SimTrigger {
  TALVIK_TYPE("Talvik.Features.ShotSim.Test.ExampleHoleTrigger")
 public:
  engine::Ref<engine::GameObject> _toggleObject;

  void OnInstantSimTriggerEnter(engine::Transform* tempBall) override;
  void OnInstantSimTriggerExit(engine::Transform* tempBall, bool isCleanUp) override;
};

class ExamplePlaySoundOnTrigger : public SimTrigger {
  TALVIK_TYPE("Talvik.Features.ShotSim.Test.ExamplePlaySoundOnTrigger")
 public:
  void OnPlaybackTriggerEnter(engine::Transform* tempBall) override;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::AudioSource> _audioSource;
};

class ExampleWaterTrigger : public SimTrigger {
  TALVIK_TYPE("Talvik.Features.ShotSim.Test.ExampleWaterTrigger")
 public:
  void OnPlaybackCollisionEnter(engine::Transform* tempBall) override;
};

// Leaving the volume ends the running simulation.
class OutOfBoundsTrigger : public SimTrigger {
  TALVIK_TYPE("Talvik.Features.ShotSim.Test.OutOfBoundsTrigger")
 public:
  void OnInstantSimTriggerExit(engine::Transform* tempBall, bool isCleanUp) override;
};

// A debug ray from the ball at every trigger hook, kept 20 s: down in the simulation, up in
// playback.
class TriggerTester : public SimTrigger {
  TALVIK_TYPE("Talvik.Features.ShotSim.Test.TriggerTester")
 public:
  static constexpr float DrawSeconds = 20.0f;

  void OnInstantSimTriggerEnter(engine::Transform* tempBall) override;
  void OnInstantSimTriggerStay(engine::Transform* tempBall) override;
  void OnInstantSimTriggerExit(engine::Transform* tempBall, bool isCleanUp) override;
  void OnPlaybackTriggerEnter(engine::Transform* tempBall) override;
  void OnPlaybackTriggerStay(engine::Transform* tempBall) override;
  void OnPlaybackTriggerExit(engine::Transform* tempBall, bool isCleanUp) override;
};

// The running playback's metrics so far. The UI document is a panel whose descendants are
// found by name: an element per metric, each holding a text named "Value".
class ExampleMetricsVisualizer : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.ShotSim.Test.ExampleMetricsVisualizer")
 public:
  static constexpr const char* ElementNames[] = {
      "Duration",          "CarryDuration",       "CarryApexDuration",      "CarryDistance",
      "TotalDistance",     "ApexHeight",          "CarryDeviationAngle",    "TotalDeviationAngle",
      "CarryDeviationDistance", "TotalDeviationDistance"};

  engine::Ref<engine::Transform> _uiDocument;

  // The value text of the element (none when the document lacks it), after Start.
  engine::Text* ValueLabel(std::string_view element) const;
  SimPlaybackEngine* CurrentPlayback() const { return _currentPlayback.get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnCurrentPlaybackChanged(SimPlaybackEngine* playback);
  void OnPlaybackUpdated(const SimulationSnapshot& snapshot);
  void Unfollow();

  engine::Ref<engine::Text> _durationLabel, _carryDurationLabel, _carryApexDurationLabel, _carryDistanceLabel,
      _totalDistanceLabel, _apexHeightLabel, _carryDeviationAngleLabel, _totalDeviationAngleLabel,
      _carryDeviationDistanceLabel, _totalDeviationDistanceLabel;
  engine::Ref<SimPlaybackEngine> _currentPlayback;
  engine::EventToken _playbackChangedToken;
  engine::EventToken _playbackUpdatedToken;
};

// Distance rolled from the ramp's exit to the measure point in feet, and the stimp setting.
class Stimpmeter : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.ShotSim.Test.Stimpmeter")
 public:
  engine::Ref<engine::Transform> _exitPoint;
  engine::Ref<engine::Transform> _measurePoint;
  engine::Ref<engine::TextMesh> _measurementLabel;
  engine::Ref<engine::TextMesh> _settingsLabel;

 protected:
  void Update() override;
};

}  // namespace Talvik::Features::ShotSim::Test
