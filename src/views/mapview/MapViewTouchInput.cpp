/*
 * Turns tap, pan and multi-touch recognizer states into map movement or into new positions on the
 * ShotTargeterModel. Awake makes the recognizers, Start hands them to the gesture controller and
 * OnEnable listens to them, so Awake has to run first. A tracked finger goes through
 * SingleFingerTrack, which clamps it into the image and finds its world point, then
 * ApplyTrackedPoint, which sends that point where _trackApplicationMode says. While tee-box
 * movement is on, the mode is held at Player and motion is relative. Two small behaviours at the
 * end switch player dragging from pointer events and a shader mask from the drag events.
 */
#include "src/views/mapview/MapViewTouchInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "src/environment/layout/GolfTerrainUtil.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/util/TLog.h"
#include "src/views/snapshot/MapSnapshotProvider.h"

namespace Talvik::Features::MapView {

using engine::Vector2;
using engine::Vector3;
using Gesture::GestureRecognizer;
using Gesture::GestureRecognizerState;

namespace {

// The bounds may run downwards, which EdgePanning uses for the left and bottom borders. Equal
// bounds give 0 instead of a division by zero, so a padding of 0 simply turns edge scrolling off.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : engine::Mathf::Clamp01((v - a) / (b - a)); }

// The factor is the weight of the previous value: 0 passes the new delta through, 1 would never
// leave the old one. With delta 10, previous 0 and factor 0.5 the result is 5.
float Smooth(float delta, float previous, float factor) {
  return delta + (previous - delta) * engine::Mathf::Clamp01(factor);
}

}  // namespace

void MapViewTouchInput::Awake() {
  _tap = std::make_shared<Gesture::TapGestureRecognizer>();
  _panGesture = std::make_shared<Gesture::PanGestureRecognizer>();
  _multi = std::make_shared<Gesture::MultiTouchGestureRecognizer>();
  // Lets the tap run alongside the other two recognizers; pan and multi-touch get no such
  // permission for each other here.
  _tap->AllowSimultaneousExecution(_panGesture);
  _tap->AllowSimultaneousExecution(_multi);
  _mapView = engine::Ref<MapView>(GetComponent<MapView>());
  _model = engine::Ref<Targeting::ShotTargeterModel>(engine::FindObjectOfType<Targeting::ShotTargeterModel>());
}

void MapViewTouchInput::Start() {
  if (Gesture::GestureController* controller = _gestureController.get()) {
    controller->AddGesture(_tap);
    controller->AddGesture(_panGesture);
    controller->AddGesture(_multi);
  }
}

void MapViewTouchInput::OnEnable() {
  _tapToken = _tap->StateUpdated.Add(this, [this](GestureRecognizer* g) { OnTapStateUpdated(g); });
  _panToken = _panGesture->StateUpdated.Add(this, [this](GestureRecognizer* g) { OnPanStateUpdated(g); });
  _multiToken = _multi->StateUpdated.Add(this, [this](GestureRecognizer* g) { OnMultiTouchStateUpdated(g); });
  // The model may be absent from the scene, so each use of it is guarded; without it the map still
  // pans, turns and zooms.
  if (auto* model = Model())
    _teeBoxToken = model->OnMovingPlayingInTeeBoxStateChanged.Add(this, [this](bool on) { SetTeeBoxMovement(on); });
}

void MapViewTouchInput::OnDisable() {
  _tap->StateUpdated.Remove(_tapToken);
  _panGesture->StateUpdated.Remove(_panToken);
  _multi->StateUpdated.Remove(_multiToken);
  if (auto* model = Model()) model->OnMovingPlayingInTeeBoxStateChanged.Remove(_teeBoxToken);
  // _allowPlayerMovement is cleared only when tee-box movement had switched it on, so a value set
  // in the scene survives a disable.
  if (_teeBoxPlayerMovement) _teeBoxPlayerMovement = _allowPlayerMovement = false;
  _trackApplicationMode = TrackApplicationMode::Target;
}

bool MapViewTouchInput::TryStartPlayerMovement() {
  if (!_allowPlayerMovement) return false;
  _trackApplicationMode = TrackApplicationMode::Player;
  if (auto* model = Model()) model->SetIsActivelyMovingPlayer(true);
  return true;
}

// Returns false when no player drag is on, which makes a repeated call harmless. The mode goes
// back to Target whatever it was before the drag, except in tee-box movement, where it stays
// Player.
bool MapViewTouchInput::TryEndPlayerMovement() {
  if (_trackApplicationMode != TrackApplicationMode::Player) return false;
  _trackApplicationMode = _teeBoxPlayerMovement ? TrackApplicationMode::Player : TrackApplicationMode::Target;
  if (auto* model = Model()) model->SetIsActivelyMovingPlayer(false);
  return true;
}

// A requested mode is dropped, not remembered, while tee-box movement is on.
void MapViewTouchInput::SetTrackApplicationMode(TrackApplicationMode mode) {
  _trackApplicationMode = _teeBoxPlayerMovement ? TrackApplicationMode::Player : mode;
}

void MapViewTouchInput::SetTeeBoxMovement(bool enabled) {
  _teeBoxPlayerMovement = _allowPlayerMovement = enabled;
  _trackApplicationMode = enabled ? TrackApplicationMode::Player : TrackApplicationMode::Target;
}

void MapViewTouchInput::ResetTeeBoxMovement() {
  if (_teeBoxPlayerMovement) _teeBoxPlayerMovement = _allowPlayerMovement = false;
  _trackApplicationMode = TrackApplicationMode::Target;
}

// The abort path for failed gestures. Listeners hear the end of tracking even if no player drag
// was running, so their handlers must accept an end without a start.
void MapViewTouchInput::ResetMovement() {
  OnTrackPlayerEnded.Raise();
  if (auto* model = Model()) model->EndAllMovement();
  TryEndPlayerMovement();
}

void MapViewTouchInput::OnTapEnded(GestureRecognizer* gesture) {
  if (_singleFingerMode == SingleFingerMode::TrackWorldXZPos) SingleFingerTrack(gesture);
}

Vector2 MapViewTouchInput::AnchoredPosition(Vector2 screenPosition) const {
  MapView* map = _mapView.get();
  engine::RectTransform* rect = map ? map->RectTransform() : nullptr;
  if (!rect) return {};
  // Subtracting the rect's centre puts the origin in the middle of the image whatever its pivot
  // is.
  return rect->ScreenPointToLocalPoint(screenPosition) - rect->rect().center();
}

Vector2 MapViewTouchInput::ClampedAnchoredPosition(Vector2 screenPosition) const {
  MapView* map = _mapView.get();
  engine::RectTransform* rect = map ? map->RectTransform() : nullptr;
  if (!rect) return {};
  const engine::Rect r = rect->rect();
  const Vector2 c = r.center(), p = AnchoredPosition(screenPosition);
  // Limits are relative to the centre: an image 400 wide clamps x to -200..200. A finger beyond
  // the border therefore keeps tracking along the edge.
  return {std::clamp(p.x, r.x - c.x, r.x + r.width - c.x), std::clamp(p.y, r.y - c.y, r.y + r.height - c.y)};
}

Vector2 MapViewTouchInput::EdgePanning(Vector2 p) const {
  MapView* map = _mapView.get();
  engine::RectTransform* rect = map ? map->RectTransform() : nullptr;
  if (!rect) return {};
  const engine::Rect r = rect->rect();
  const Vector2 c = r.center();
  const float L = r.x - c.x, R = r.x + r.width - c.x, B = r.y - c.y, T = r.y + r.height - c.y, d = _edgePanPadding;
  // Each side ramps from 0 at the padding's inner line to 1 at the border. With a width of 400,
  // padding 20 and multiplier 5, x = -190 lies halfway into the left band, giving -0.5 and a
  // scroll of -2.5.
  const float x = -InverseLerp(L + d, L, p.x) + InverseLerp(R - d, R, p.x);
  const float y = -InverseLerp(B + d, B, p.y) + InverseLerp(T - d, T, p.y);
  return Vector2(x, y) * _edgePanSpeedMultiplier;
}

void MapViewTouchInput::ApplyEdgePanning(Vector2 p) {
  if (MapView* map = _mapView.get()) map->Pan(EdgePanning(p));
}

void MapViewTouchInput::SingleFingerTrack(GestureRecognizer* gesture) {
  MapView* map = _mapView.get();
  if (!map) return;
  _trackedAnchorPosition = ClampedAnchoredPosition(gesture->CurrentPosition);
  auto* model = Model();
  // The scroll comes before the world lookup below, so the tracked point is read from the map
  // after it has been panned. While the model is moving the tee-box position the map is not
  // scrolled.
  if (!model || !model->IsActivelyMovingTeeBoxPosition()) ApplyEdgePanning(_trackedAnchorPosition);
  Vector2 w = map->GetWorldXZPosition(_trackedAnchorPosition);
  if (_teeBoxPlayerMovement && model) {
    // Relative: the player moves by the finger's motion instead of jumping under it.
    const Vector3 player = model->PlayerPosition();
    const Vector2 finger = w;
    // With the player at x = 10 and the finger going from world x 50 to 52, the player lands on
    // 12. _previousPosition then takes the finger's own point, not the player's, so the next step
    // is again a pure finger delta.
    w = Vector2(player.x + w.x - _previousPosition.x, player.z + w.y - _previousPosition.y);
    _previousPosition = finger;
  }
  ApplyTrackedPoint(Vector3(w.x, 0, w.y));
}

void MapViewTouchInput::ApplyTrackedPoint(Vector3 p) {
  auto* model = Model();
  switch (_trackApplicationMode) {
    case TrackApplicationMode::Target:
      if (!model) return;
      model->SetTargetPosition(p);
      model->SetIsActivelyTargeting(true);
      return;
    case TrackApplicationMode::Player: {
      // Raised before the model check and before validation, so listeners get the finger's
      // position even when the player does not move.
      OnTrackPlayerUpdate.Raise(_trackedAnchorPosition);
      if (!model) return;
      if (_teeBoxPlayerMovement) {
        model->SetPlayerPosition(p);
      } else {
        Vector3 valid;
        // A rejected point leaves the player at the last accepted position, though the model is
        // still told that the drag is active. Tee-box movement above skips this validation.
        if (GameModes::GolfTerrainUtil::TryValidatePlayerMovement(p, valid)) model->SetPlayerPosition(valid);
      }
      model->SetIsActivelyMovingPlayer(true);
      return;
    }
    case TrackApplicationMode::Pin:
      if (!model) return;
      model->SetPinPosition(p);
      model->SetIsActivelyMovingPin(true);
      return;
    case TrackApplicationMode::Transform:
      if (auto* t = _trackTransform.get()) t->SetPosition(p);
      return;
  }
  // Reached only by a value outside the enum, since each case returns.
  Shared::TLog::LogWarning("Invalid TrackApplicationMode selected!");
}

// Tests where the gesture began, not where it is now: a drag that leaves the image goes on, and
// one that began outside never takes hold of the map.
bool MapViewTouchInput::StartedInside(const GestureRecognizer* gesture) const {
  MapView* map = _mapView.get();
  return map && map->PositionIsInside(gesture->StartPosition);
}

void MapViewTouchInput::RetakeCloseup() const {
  MapView* map = _mapView.get();
  IMapSnapshot* snapshot = MapSnapshotProvider::Instance();
  if (!map || !snapshot) return;
  const Vector2 c = map->CenterWorldXZPos();
  snapshot->TakeCloseupSnapshot(Vector3(c.x, 0, c.y));
}

void MapViewTouchInput::OnTapStateUpdated(GestureRecognizer* gesture) {
  if (gesture->State() != GestureRecognizerState::Ended || !StartedInside(gesture)) return;
  if (_singleFingerMode == SingleFingerMode::TrackWorldXZPos) SingleFingerTrack(gesture);
  // A tap is a complete move in one update, so the movement that SingleFingerTrack has just marked
  // active is ended straight away.
  if (auto* model = Model()) model->EndAllMovement();
}

void MapViewTouchInput::OnPanStateUpdated(GestureRecognizer* gesture) {
  switch (gesture->State()) {
    case GestureRecognizerState::Began:
      if (_singleFingerMode == SingleFingerMode::TrackWorldXZPos &&
          _trackApplicationMode == TrackApplicationMode::Player) {
        _trackedAnchorPosition = ClampedAnchoredPosition(gesture->CurrentPosition);
        // Seeds the relative tee-box motion. Without it the first step would be measured from the
        // last finger point of an earlier drag and the player would jump.
        if (MapView* map = _mapView.get()) _previousPosition = map->GetWorldXZPosition(_trackedAnchorPosition);
        OnTrackPlayerStarted.Raise();
      }
      break;
    case GestureRecognizerState::Executing:
      if (!StartedInside(gesture)) break;
      if (_singleFingerMode == SingleFingerMode::TrackWorldXZPos) SingleFingerTrack(gesture);
      else if (MapView* map = _mapView.get()) map->Pan(-gesture->PositionDelta);
      break;
    case GestureRecognizerState::Failed:
      ResetMovement();
      break;
    case GestureRecognizerState::Ended:
      OnTrackPlayerEnded.Raise();
      // Unlike the Failed case, this leaves the tracking mode alone; MapViewMovePlayer ends it
      // through TryEndPlayerMovement on its own pointer events.
      if (auto* model = Model()) model->EndAllMovement();
      RetakeCloseup();
      break;
    default:
      break;
  }
}

void MapViewTouchInput::OnMultiTouchStateUpdated(GestureRecognizer* gesture) {
  switch (gesture->State()) {
    case GestureRecognizerState::Ended:
      RetakeCloseup();
      break;
    case GestureRecognizerState::Failed:
      ResetMovement();
      break;
    case GestureRecognizerState::Executing: {
      MapView* map = _mapView.get();
      if (!map || !StartedInside(gesture)) break;
      // Taken once, before the pan below, so rotation and zoom share the same world point as their
      // centre.
      const Vector2 q = map->GetWorldXZPosition(AnchoredPosition(gesture->CurrentPosition));
      // A delta that is not finite (fingers on one pixel) would poison the smoothing for good.
      if (_pan && std::isfinite(gesture->PositionDelta.x) && std::isfinite(gesture->PositionDelta.y)) {
        _posDeltaSmooth = Vector2(Smooth(gesture->PositionDelta.x, _posDeltaSmooth.x, _panSmoothFactor),
                                  Smooth(gesture->PositionDelta.y, _posDeltaSmooth.y, _panSmoothFactor));
        map->Pan(-_posDeltaSmooth);
      }
      if (_rotate && std::isfinite(gesture->RotationDelta)) {
        _rotDeltaSmooth = Smooth(gesture->RotationDelta, _rotDeltaSmooth, _rotationSmoothFactor);
        // Converts degrees to radians after smoothing. A first delta of 10 degrees at factor 0.85
        // smooths to 1.5, or about 0.026 radians.
        map->Rotate(_rotDeltaSmooth * 0.017453292f, q);
      }
      // Scale deltas are ratios with 1 as neutral, so zero and negative values are refused. From
      // 1, a delta of 1.2 at factor 0.85 gives 1.03.
      if (_scale && std::isfinite(gesture->ScaleDelta) && gesture->ScaleDelta > 0) {
        _scaleDeltaSmooth = Smooth(gesture->ScaleDelta, _scaleDeltaSmooth, _scaleSmoothFactor);
        map->Scale(_scaleDeltaSmooth, q);
      }
      break;
    }
    default:
      break;
  }
}

void MapViewMovePlayer::Awake() {
  _touch = engine::Ref<MapViewTouchInput>(GetComponentInParent<MapViewTouchInput>());
  _trigger = engine::Ref<engine::EventTrigger>(GetComponent<engine::EventTrigger>());
}

void MapViewMovePlayer::OnEnable() {
  engine::EventTrigger* trigger = _trigger.get();
  if (!trigger) return;
  auto start = [this](const engine::PointerEventData&) {
    if (auto* touch = _touch.get()) touch->TryStartPlayerMovement();
  };
  // Bound to both pointer-up and end-drag, so one drag may call it twice; the second call finds
  // the mode already changed, or in tee-box movement just clears the active flag again.
  auto end = [this](const engine::PointerEventData&) {
    if (auto* touch = _touch.get()) touch->TryEndPlayerMovement();
  };
  _down = trigger->pointerDown.Add(this, start);
  _up = trigger->pointerUp.Add(this, end);
  _endDrag = trigger->endDrag.Add(this, end);
}

void MapViewMovePlayer::OnDisable() {
  engine::EventTrigger* trigger = _trigger.get();
  if (!trigger) return;
  trigger->pointerDown.Remove(_down);
  trigger->pointerUp.Remove(_up);
  trigger->endDrag.Remove(_endDrag);
}

void MapViewInvalidAreaMask::OnEnable() {
  MapViewTouchInput* touch = _touch.get();
  if (!touch) return;
  _started = touch->OnTrackPlayerStarted.Add(this, [] { Shared::ShaderGlobalsUtil::SetMapViewOOBMaskEnabled(true); });
  // The end event also comes from pans that moved no player, so this may switch off a mask that is
  // already off.
  _ended = touch->OnTrackPlayerEnded.Add(this, [] { Shared::ShaderGlobalsUtil::SetMapViewOOBMaskEnabled(false); });
}

void MapViewInvalidAreaMask::OnDisable() {
  MapViewTouchInput* touch = _touch.get();
  if (!touch) return;
  touch->OnTrackPlayerStarted.Remove(_started);
  touch->OnTrackPlayerEnded.Remove(_ended);
}

}  // namespace Talvik::Features::MapView
