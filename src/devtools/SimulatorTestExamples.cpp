/*
 * Shows small scene components reacting to a shot in two separate phases. The instant-simulation
 * hooks fire while a path is being computed, and the playback hooks and events fire while a
 * finished result is replayed on a ball, so sounds and trails hang on playback, and ending a run
 * hangs on the simulation. The metrics display follows one playback at a time: the provider
 * announces a change, the display moves its subscription over, and each update refreshes the
 * labels. The stimpmeter has no events and polls every frame.
 */
#include "src/devtools/SimulatorTestExamples.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Debug.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/ballflight/sim/ShotSimulatorProvider.h"
#include "src/shared/settings/EnvironmentSettings.h"
#include "src/shared/settings/NumberPattern.h"
#include "src/shared/util/FloatExtensions.h"
#include "src/shared/util/LayerMaskExtensions.h"
#include "src/shared/util/NumberText.h"

namespace Talvik::Features::ShotSim::Test {

using engine::Color;
using engine::Vector3;

void ExamplePlayBallImpactSounds::Awake() {
  _audioSource = GetComponent<engine::AudioSource>();
  // PlaySounds does nothing without a source, so one is added when the object has none.
  if (!_audioSource) _audioSource = gameObject()->AddComponent<engine::AudioSource>();
}

void ExamplePlayBallImpactSounds::OnSimPlaybackPhysicsEvent(const SimulationResult&, PhysicsEvent physicsEvent) {
  engine::Collider* other = physicsEvent.OtherCollider.get();
  if (!other) return;  // gone since the shot was simulated
  switch (physicsEvent.EventType) {
    case PhysicsEventType::TriggerEnter:
      PlaySounds(*other, ImpactType::Trigger, std::nullopt, physicsEvent.ImpactPoint);
      break;
    case PhysicsEventType::Collision:
      PlaySounds(*other, ImpactType::Collision, physicsEvent.ImpactSpeed, physicsEvent.ImpactPoint);
      break;
    default:
      break;
  }
}

void ExamplePlayBallImpactSounds::PlaySounds(const engine::Collider& other, ImpactType type,
                                             std::optional<float> speed, const Vector3& impactPoint) {
  if (!_impactSounds || !_audioSource) return;
  const engine::GameObject* go = other.gameObject();
  for (const ImpactSoundSettings& sound : _impactSounds->Sounds) {
    // Either the tag or the layer is enough; an entry set to Both then takes triggers and
    // collisions alike. The loop carries on after a match, so one impact can play several sounds.
    const bool matches = sound.TagName == go->tag() || LayerMaskExtensions::Contains(sound.Layer, go->layer());
    if (!matches || (sound.ImpactType != ImpactType::Both && sound.ImpactType != type)) continue;
    float volume = 1.0f;
    if (speed) {
      // With a range of 2 to 10, a speed of 6 plays at 0.5, 2 or less is silent and 10 or more is
      // full.
      const float silent = sound.ImpactSpeedRange.x, full = sound.ImpactSpeedRange.y;
      // Equal ends would divide by zero: the level steps from silence to full there.
      volume = silent == full ? (*speed >= full ? 1.0f : 0.0f)
                              : Shared::FloatExtensions::FitClamped(*speed, silent, full, 0.0f, 1.0f);
    }
    // The source sits on this same object, so moving the object places the sound at the impact.
    transform()->SetPosition(impactPoint);
    _audioSource->PlayOneShot(sound.Audio, volume);
  }
}

void PlaybackBall::OnSimPlaybackStart(const SimulationResult&) {
  if (Trail) Trail->Clear();
}

void ExampleHoleTrigger::OnInstantSimTriggerEnter(engine::Transform*) {
  if (_toggleObject) _toggleObject->SetActive(false);
}

// The flag is ignored, so an exit raised for clean-up brings the object back as well.
void ExampleHoleTrigger::OnInstantSimTriggerExit(engine::Transform*, bool) {
  if (_toggleObject) _toggleObject->SetActive(true);
}

void ExamplePlaySoundOnTrigger::Awake() {
  SimTrigger::Awake();
  _audioSource = GetComponent<engine::AudioSource>();
}

void ExamplePlaySoundOnTrigger::OnPlaybackTriggerEnter(engine::Transform*) {
  if (_audioSource) _audioSource->PlayOneShot(_audioSource->clip);
}

void ExampleWaterTrigger::OnPlaybackCollisionEnter(engine::Transform*) { engine::Log::Info("**bloop** (ball in water)"); }

// Only the simulation hook is overridden, so the path is cut while it is computed; playing the
// result back stops nothing.
void OutOfBoundsTrigger::OnInstantSimTriggerExit(engine::Transform*, bool) {
  if (auto* simulator = ShotSimulatorProvider::Instance()) simulator->StopSim();
}

namespace {
// The sign of dy tells the phase and its length the event: 2 for enter and exit, 1 for stay. Enter
// is red and exit green in the simulation, and the reverse in playback. A null ball draws nothing.
void Ray(engine::Transform* ball, float dy, const Color& color) {
  if (ball) engine::Debug::DrawRay(ball->position(), Vector3(0, dy, 0), color, TriggerTester::DrawSeconds);
}
}  // namespace

void TriggerTester::OnInstantSimTriggerEnter(engine::Transform* ball) { Ray(ball, -2, Color(1, 0, 0, 1)); }
void TriggerTester::OnInstantSimTriggerStay(engine::Transform* ball) { Ray(ball, -1, Color(1, 0, 1, 1)); }
void TriggerTester::OnInstantSimTriggerExit(engine::Transform* ball, bool) { Ray(ball, -2, Color(0, 1, 0, 1)); }
void TriggerTester::OnPlaybackTriggerEnter(engine::Transform* ball) { Ray(ball, 2, Color(0, 1, 0, 1)); }
void TriggerTester::OnPlaybackTriggerStay(engine::Transform* ball) {
  Ray(ball, 1, Color(1, 0.92156863f, 0.015686275f, 1));
}
void TriggerTester::OnPlaybackTriggerExit(engine::Transform* ball, bool) { Ray(ball, 2, Color(1, 0, 0, 1)); }

namespace {

// The first descendant of that name, depth first.
engine::Transform* FindDescendant(engine::Transform* root, std::string_view name) {
  // A child is tested before its own children, and its whole subtree before the next sibling. The
  // root's own name is not tested, and the root must not be null.
  for (int i = 0; i < root->childCount(); ++i) {
    engine::Transform* child = root->GetChild(i);
    if (child->gameObject()->name() == name) return child;
    if (engine::Transform* found = FindDescendant(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

engine::Text* ExampleMetricsVisualizer::ValueLabel(std::string_view element) const {
  if (!_uiDocument) return nullptr;
  // Two searches are needed because the texts share the name "Value": looked up from the document
  // root, the first one would be found for every metric.
  engine::Transform* item = FindDescendant(_uiDocument.get(), element);
  engine::Transform* value = item ? FindDescendant(item, "Value") : nullptr;
  return value ? value->GetComponent<engine::Text>() : nullptr;
}

void ExampleMetricsVisualizer::Start() {
  engine::Ref<engine::Text>* labels[] = {
      &_durationLabel,          &_carryDurationLabel,       &_carryApexDurationLabel,      &_carryDistanceLabel,
      &_totalDistanceLabel,     &_apexHeightLabel,          &_carryDeviationAngleLabel,    &_totalDeviationAngleLabel,
      &_carryDeviationDistanceLabel, &_totalDeviationDistanceLabel};
  // Labels and ElementNames are paired by index, so a new metric has to take the same place in
  // both lists.
  for (std::size_t i = 0; i < std::size(labels); ++i) *labels[i] = ValueLabel(ElementNames[i]);
  if (auto* provider = SimPlaybackEngineProvider::Instance())
    _playbackChangedToken =
        provider->OnCurrentPlaybackChanged.Add(this, [this](SimPlaybackEngine* playback) { OnCurrentPlaybackChanged(playback); });
}

void ExampleMetricsVisualizer::OnDestroy() {
  // Both handlers capture this, so they have to be removed before the object goes.
  Unfollow();
  if (auto* provider = SimPlaybackEngineProvider::Instance()) provider->OnCurrentPlaybackChanged.Remove(_playbackChangedToken);
}

void ExampleMetricsVisualizer::Unfollow() {
  if (_currentPlayback) _currentPlayback->OnPlaybackUpdated.Remove(_playbackUpdatedToken);
  _currentPlayback = nullptr;
}

void ExampleMetricsVisualizer::OnCurrentPlaybackChanged(SimPlaybackEngine* playback) {
  // There is one token for updates, so the old handler must be removed before the token is
  // overwritten. A null playback leaves the display following none, with its last texts still
  // shown.
  Unfollow();
  _currentPlayback = playback;
  if (playback)
    _playbackUpdatedToken =
        playback->OnPlaybackUpdated.Add(this, [this](const SimulationSnapshot& snapshot) { OnPlaybackUpdated(snapshot); });
}

void ExampleMetricsVisualizer::OnPlaybackUpdated(const SimulationSnapshot& snapshot) {
  if (!_currentPlayback || !_currentPlayback->Sim()) return;
  auto metrics = _currentPlayback->Sim()->GetMetricsAtSnapshot(snapshot);
  if (!metrics) return;
  // Durations are shown with one decimal and the other metrics as whole numbers; a label not found
  // in Start is skipped.
  auto show = [](const engine::Ref<engine::Text>& label, float value, const char* pattern) {
    if (label) label->SetText(Shared::NumberPattern::Format(value, pattern));
  };
  show(_durationLabel, metrics->Duration, "0.0");
  show(_carryDurationLabel, metrics->CarryDuration, "0.0");
  show(_carryApexDurationLabel, metrics->CarryApexDuration, "0.0");
  show(_carryDistanceLabel, metrics->CarryDistance, "0");
  show(_totalDistanceLabel, metrics->TotalDistance, "0");
  show(_apexHeightLabel, metrics->ApexHeight, "0");
  show(_carryDeviationAngleLabel, metrics->CarryDeviationAngle, "0");
  show(_totalDeviationAngleLabel, metrics->TotalDeviationAngle, "0");
  show(_carryDeviationDistanceLabel, metrics->CarryDeviationDistance, "0");
  show(_totalDeviationDistanceLabel, metrics->TotalDeviationDistance, "0");
}

void Stimpmeter::Update() {
  if (_measurementLabel && _exitPoint && _measurePoint) {
    // 3 m gives 9.843 ft, shown as 9.84'.
    const float feet = Vector3::Distance(_exitPoint->position(), _measurePoint->position()) * 3.281f;
    _measurementLabel->SetText(Shared::NumberPattern::Format(feet, "0.00") + "'");
  }
  if (_settingsLabel)
    _settingsLabel->SetText("Stimp Speed set to: " + Shared::NumberText::Float(Shared::EnvironmentSettings::StimpSpeed()));
}

}  // namespace Talvik::Features::ShotSim::Test
