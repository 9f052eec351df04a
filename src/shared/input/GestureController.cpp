/*
 * Drives the gesture recognizers once per frame while the application has focus. Update pulls
 * touches from the input provider, filters new ones through the validator and hands the rest to
 * each recognizer in registration order. The list of active gestures is shared state: it is
 * updated after each recognizer, so one that begins can hold back those after it in the same
 * frame. Enabling picks the provider and starts touch tracking; disabling or losing focus resets
 * everything.
 */
#include "src/shared/input/GestureController.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Touches.h"
#include "src/shared/display/NativeAreaPlugin.h"
#include "src/shared/ui/UITraits.h"

namespace Talvik::Features::Gesture {

namespace {
// Possible does not count, so a recognizer that is still waiting to decide does not block others.
bool IsActiveState(GestureRecognizerState s) {
  return s == GestureRecognizerState::Began || s == GestureRecognizerState::Executing;
}
}  // namespace

GestureController::GestureController()
    : _inputProvider(std::make_unique<GestureTouchProcessor>()),
      _inputValidator(std::make_unique<GestureTouchValidator>()) {}

void GestureController::AddGesture(const std::shared_ptr<GestureRecognizer>& gesture) {
  // A duplicate entry would process the same touches twice in a frame.
  if (!gesture || std::find(_gestures.begin(), _gestures.end(), gesture) != _gestures.end()) return;
  _gestures.push_back(gesture);
}

void GestureController::RemoveGesture(const std::shared_ptr<GestureRecognizer>& gesture) {
  if (!gesture) return;
  _gestures.erase(std::remove(_gestures.begin(), _gestures.end(), gesture), _gestures.end());
  // This list holds plain pointers, so the entry must go when the owning one does.
  _activeGestures.erase(std::remove(_activeGestures.begin(), _activeGestures.end(), gesture.get()),
                        _activeGestures.end());
}

void GestureController::AddPassthroughObject(engine::GameObject* passthroughObject) {
  _inputValidator->AddPassthroughObject(passthroughObject);
}

void GestureController::Reset() {
  for (const auto& g : _gestures) g->Reset();
  _activeGestures.clear();
}

void GestureController::FetchSystemGestureArea() {
  // The host may not answer; the validator then keeps the area it has.
  try {
    _inputValidator->SetSystemGestureArea(Shared::NativeArea::FromJson(Shared::NativeAreaPlugin::GetSystemGestureArea()));
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("System gesture area unavailable: ") + e.what());
  }
}

void GestureController::ChooseInputProvider() {
  // Without a touch screen (a desktop window) the mouse and keys stand in for the fingers.
  const bool touchscreen = engine::InputDevices::touchscreenPresent();
  // The provider is replaced only when the wrong kind is in place, so enabling again does not
  // discard a suitable one.
  const bool simulating = dynamic_cast<GestureTouchSimulator*>(_inputProvider.get()) != nullptr;
  if (touchscreen && simulating) _inputProvider = std::make_unique<GestureTouchProcessor>();
  if (!touchscreen && !simulating) _inputProvider = std::make_unique<GestureTouchSimulator>();
}

void GestureController::OnEnable() {
  ChooseInputProvider();
  engine::Touches::EnableTracking();
  // Remembered so that OnDisable undoes the tracking only if it was enabled here.
  _tracking = true;
  Reset();
  FetchSystemGestureArea();
}

void GestureController::Start() {
  for (const auto& ref : _passthroughObjects)
    if (ref) _inputValidator->AddPassthroughObject(ref.get());
  // The handler captures this, so the token is kept for OnDestroy to remove it.
  _gestureAreaChanged = Shared::UITraits::SystemGestureAreaChanged().Add(
      [this](const Shared::NativeArea& area) { _inputValidator->SetSystemGestureArea(area); });
}

bool GestureController::MayRun(const GestureRecognizer& gesture) const {
  // True when nothing is active. An active gesture also passes its own check, because
  // CanRunSimultaneousWithGesture accepts itself.
  return std::all_of(_activeGestures.begin(), _activeGestures.end(),
                     [&](const GestureRecognizer* active) { return gesture.CanRunSimultaneousWithGesture(active); });
}

void GestureController::UpdateActive(GestureRecognizer* gesture) {
  auto it = std::find(_activeGestures.begin(), _activeGestures.end(), gesture);
  if (IsActiveState(gesture->State())) {
    if (it == _activeGestures.end()) _activeGestures.push_back(gesture);
  } else if (it != _activeGestures.end()) {
    _activeGestures.erase(it);
  }
}

void GestureController::RemoveStrayPointerDevices() {
  const int touchscreen = engine::InputDevices::currentTouchscreen(), mouse = engine::InputDevices::currentMouse();
  // Ids are collected first so that the device list is not changed while it is being walked.
  std::vector<int> stray;
  for (const auto& device : engine::InputDevices::devices())
    if (device.id != touchscreen && device.id != mouse) stray.push_back(device.id);
  for (int id : stray) engine::InputDevices::Remove(id);
}

void GestureController::Update() {
  if (!_hasFocus) return;
  _rawTouches.clear();
  _touches.clear();
  _inputProvider->PopulateGestureTouches(_rawTouches);
  for (const auto& touch : _rawTouches) {
    // Only the beginning is checked, so a drag may pass over blocked areas. Later phases of a
    // rejected touch still get through, but recognizers ignore them because they start tracking on
    // Began.
    if (touch.Phase() == TouchPhase::Began && !_inputValidator->IsPositionValid(touch.Position())) continue;
    _touches.push_back(touch);
  }
  // A handler may register or remove recognizers: run over this frame's list.
  const auto gestures = _gestures;
  for (const auto& gesture : gestures) {
    // Skips a recognizer that an earlier handler removed in this frame; the copied list still
    // keeps it alive.
    if (std::find(_gestures.begin(), _gestures.end(), gesture) == _gestures.end()) continue;
    // A recognizer that is held back keeps its state and misses this frame's touches, so it will
    // not track a finger that lands now.
    if (MayRun(*gesture)) gesture->ProcessTouchInput(&_touches);
    UpdateActive(gesture.get());
  }
  // Runs once, in the frame when the last active gesture stops.
  if (_hadActiveGestures && _activeGestures.empty()) RemoveStrayPointerDevices();
  _hadActiveGestures = !_activeGestures.empty();
}

void GestureController::OnApplicationFocus(bool hasFocus) {
  _hasFocus = hasFocus;
  // Regaining focus needs no more work; losing it drops the touches and resets the recognizers
  // without events.
  if (hasFocus) return;
  _rawTouches.clear();
  _touches.clear();
  Reset();
}

void GestureController::OnDisable() {
  if (_tracking) engine::Touches::DisableTracking();
  _tracking = false;
  Reset();
}

void GestureController::OnDestroy() { Shared::UITraits::SystemGestureAreaChanged().Remove(_gestureAreaChanged); }

}  // namespace Talvik::Features::Gesture
