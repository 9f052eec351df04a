/*
 * Fills a 3 x 3 grid of putting percentages from JSON and shows it over a background animation
 * that follows the focus flag. Data and focus arrive independently: Initialize only stores the
 * record and writes label texts, while Update compares _isFocused with _isInitialized and starts
 * or reverses the transition where they differ. _isInitialized therefore means that the background
 * has been played in, not that data has arrived. The overlay follows after BackgroundDelay, and
 * losing focus stops the pending routines before hiding it.
 */
#include "src/clubtrack/PuttingChart.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/Animator.h"
#include "engine/io/JsonReader.h"
#include "engine/io/JsonText.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "src/clubtrack/TalvikUtil.h"
#include "src/shared/util/NumberText.h"

namespace Talvik::GameModes::ClubTrack {
namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->SetText(text);
}

// A member name spelled exactly or a decimal number, also one that names no member.
template <class E>
E ParseTier(const std::optional<std::string>& text) {
  E value{};
  // "LONG" gives 2 and "7" gives 7, so callers must check the range; a missing or unknown name
  // throws.
  if (!text || !engine::TryParseEnum(*text, value))
    throw std::invalid_argument("Requested value '" + text.value_or("") + "' was not found.");
  return value;
}

std::string LabelValue(const engine::JsonNode& root, const char* key) {
  // A missing key throws here and is caught in UpdateTranslations; a value that isn't a string is
  // shown as its JSON text, so the number 5 becomes "5".
  const engine::JsonNode& value = root.at(key);
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

const engine::MessageTable* PuttingChart::Messages() const {
  static const auto table =
      engine::MessageTable::Of<PuttingChart>({{"UpdateTranslations", &PuttingChart::UpdateTranslations}});
  return &table;
}

void PuttingChart::StartStep() {
  // The ball is looked up and hidden first, as when the chart is created.
  if (!_animatedBall.get()) _animatedBall = engine::GameObject::Find("Ball");
  if (!_ballTarget.get()) _ballTarget = engine::GameObject::Find("BallTarget");
  HideBall();
  ClubTrackChart::StartStep();
  SetOverlayShown(_isInitialized);
  if (!_animatedBackground.get()) _animatedBackground = engine::GameObject::Find("Background");
  // Replaces the animator set in the scene data when a background exists; without one that
  // reference stays.
  if (engine::GameObject* background = _animatedBackground.get()) _anim = background->GetComponent<engine::Animator>();
}

void PuttingChart::MockInitialize() {
  Initialize(_mockData);
  SetIsFocused(true);
}

void PuttingChart::Initialize(const std::string& json) {
  if (json.empty()) {
    engine::Log::Info("PuttingChart Initialize : json problems...Calling Initialize() : looks like json is empty? json = \n" + json);
    return;
  }
  try {
    UpdatePuttsStats(json);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("PuttingChart Exception parsing JSON : ") + e.what());
  }
}

void PuttingChart::UpdatePuttsStats(const std::string& json) {
  std::optional<ClubTrackingPuttingData> data = engine::JsonReader::Read<ClubTrackingPuttingData>(json);
  if (!data) throw std::invalid_argument("Object reference not set to an instance of an object.");
  // Stored before the outcomes are read, so the new record stays even if a tier name below throws
  // and leaves the remaining cells with their old text.
  _puttingData = std::move(data);
  for (const ClubTrackingPuttOutcome& outcome : _puttingData->puttOutcomes) {
    const auto tier = ParseTier<DistanceTier>(outcome.distanceTier);
    const auto putts = ParseTier<NumPutt>(outcome.numPutt);
    // Halves go to the even neighbour: 12.5 shows as "12%".
    const std::string text = TalvikUtil::PercentageText(outcome.percentage);
    engine::Log::Info("Percent = " + Shared::NumberText::Float(outcome.percentage));
    const int t = static_cast<int>(tier), p = static_cast<int>(putts);
    // Numbers that parse but lie outside the grid skip only their own outcome, and the check must
    // precede the _grid access.
    if (t < 0 || t > 2) {
      engine::Log::Info("Could not find \"DistanceTierEnum\" : " + std::to_string(t));
      continue;
    }
    if (p < 0 || p > 2) {
      engine::Log::Info("Could not find \"numPuttEnum\" : " + std::to_string(p));
      continue;
    }
    SetText(_grid[t][p], text);
  }
}

void PuttingChart::UpdateTranslations(const std::string& json) {
  engine::Log::Info("translation: " + json);
  if (json.empty()) return;
  try {
    const std::optional<engine::JsonNode> parsed = engine::JsonText::Parse(json);
    if (!parsed) throw std::invalid_argument("the translations are empty");
    const engine::JsonNode& root = *parsed;
    if (!root.is_object()) throw std::invalid_argument("the translations are not a JSON object");
    // Labels are written one at a time, so a missing key leaves those before it translated and the
    // rest unchanged.
    SetText(_shortText, LabelValue(root, "SHORT"));
    SetText(_mediumText, LabelValue(root, "MEDIUM"));
    SetText(_longText, LabelValue(root, "LONG"));
    SetText(_onePuttText, "1\n" + LabelValue(root, "PUTT"));
    const std::string putts = LabelValue(root, "PUTTS");
    SetText(_twoPuttsText, "2\n" + putts);
    SetText(_threePuttsText, "3+\n" + putts);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("PuttingChart UpdateTranslations : ") + e.what());
  }
}

void PuttingChart::Update() {
  if (_isFocused && !_isInitialized) {
    _backgroundTransitionEnumerator = StartCoroutine(PlayBackgroundTransition());
  } else if (!_isFocused && _isInitialized) {
    // Stopped first, so that an overlay still waiting on the delay can't appear after the reverse
    // animation has begun.
    if (_puttsOverlayEnumerator) StopCoroutine(_puttsOverlayEnumerator);
    if (_backgroundTransitionEnumerator) StopCoroutine(_backgroundTransitionEnumerator);
    ReverseBackgroundTransition();
  }
}

engine::Routine PuttingChart::PlayBackgroundTransition() {
  engine::Log::Info("playBackgroundTransition()");
  // Set before the wait, as Update would otherwise start another transition on each frame of the
  // delay.
  _isInitialized = true;
  if (engine::Animator* anim = _anim.get()) anim->Play("PlayAnimation");
  co_await engine::WaitForSeconds(BackgroundDelay);
  if (_isFocused) {
    _puttsOverlayEnumerator = StartCoroutine(TogglePuttsOverlay());
    HideBall();
  }
}

engine::Routine PuttingChart::TogglePuttsOverlay() {
  engine::Log::Info(std::string("TogglePuttsOverlay on ? ") + (_isInitialized ? "True" : "False"));
  SetOverlayShown(_isInitialized);
  co_await engine::NextFrame();
}

void PuttingChart::ReverseBackgroundTransition() {
  engine::Log::Info("reverseBackgroundTransition()");
  // Cleared so that Update calls this once per loss of focus and a new focus can play the
  // background in again.
  _isInitialized = false;
  SetOverlayShown(false);
  if (engine::Animator* anim = _anim.get()) anim->Play("ReverseAnimation");
  if (engine::GameObject* ball = _animatedBall.get()) {
    if (auto* body = ball->GetComponent<engine::Rigidbody>()) {
      // Motion is cleared before the ball is switched off, so none is left over when it is next
      // shown.
      body->SetVelocity(engine::Vector3::zero());
      body->SetAngularVelocity(engine::Vector3::zero());
    }
    ball->SetActive(false);
  }
}

void PuttingChart::HideBall() {
  if (engine::GameObject* ball = _animatedBall.get()) ball->SetActive(false);
}

void PuttingChart::SetOverlayShown(bool shown) {
  if (engine::GameObject* overlay = _puttsOverlay.get()) overlay->SetActive(shown);
}

}  // namespace Talvik::GameModes::ClubTrack
