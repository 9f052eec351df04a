/*
 * Answers a map view's questions about aim icons, aim lines and shot markers by index, reading aim
 * positions from the shot targeter model at the moment of the call. Awake looks the model up, and
 * the methods that need it do nothing or return defaults while it is absent. Click and drag hooks
 * only set flags, which Update settles once a frame; LateUpdate then turns the player icon from
 * where the icons stand. Shot markers live in a separate overlay that pairs them with pooled
 * views.
 */
#include "src/views/mapview/ShotTargeterMapOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Features::MapView {

namespace {
constexpr const char* BadIndex = "Invalid implementation of hole map overlay.";
}

void ShotTargeterMapOverlay::Awake() {
  _model = engine::Ref<Targeting::ShotTargeterModel>(engine::FindObjectOfType<Targeting::ShotTargeterModel>());
}

void ShotTargeterMapOverlay::OnEnable() {
  if (auto* model = _model.get())
    _teeBoxToken = model->OnMovingPlayingInTeeBoxStateChanged.Add(this, [this](bool on) { UpdatePlayerOverlay(on); });
}

void ShotTargeterMapOverlay::OnDisable() {
  // With the subscription gone no tee box change arrives, so the icons are left in their default
  // state: arrow shown, ball hidden.
  UpdatePlayerOverlay(false);
  if (auto* model = _model.get()) model->OnMovingPlayingInTeeBoxStateChanged.Remove(_teeBoxToken);
}

MapAnnotation ShotTargeterMapOverlay::AnnotationAtIndex(int index) {
  auto* model = _model.get();
  // The model is checked before the index, so without a model even a bad index returns the default
  // quietly.
  if (!model) return {};
  switch (index) {
    case PlayerPositionIndex: return {false, model->PlayerPosition()};
    case TargetPositionIndex: return {false, model->TargetPosition()};
    case PinPositionIndex: return {false, model->PinPosition()};
    default: Shared::TLog::LogError(BadIndex); return {};
  }
}

engine::RectTransform* ShotTargeterMapOverlay::AnnotationViewAtIndex(int index) {
  switch (index) {
    case PlayerPositionIndex: return _playerView.get();
    case TargetPositionIndex: return _targetView.get();
    case PinPositionIndex: return _pinView.get();
    default: Shared::TLog::LogError(BadIndex); return nullptr;
  }
}

void ShotTargeterMapOverlay::ToggleAnnotationVisibility(bool visible) {
  for (auto* view : {_playerView.get(), _pinView.get(), _targetView.get()})
    if (view) view->gameObject()->SetActive(visible);
}

MapLineOverlay ShotTargeterMapOverlay::LineAtIndex(int index) {
  auto* model = _model.get();
  if (!model) return {};
  switch (index) {
    case PlayerTargetLineIndex: return {model->TargetPosition(), model->PlayerPosition()};
    case TargetPinLineIndex: return {model->TargetPosition(), model->PinPosition()};
    default: Shared::TLog::LogError(BadIndex); return {};
  }
}

Shared::UILineRenderer* ShotTargeterMapOverlay::LineRendererAtIndex(int index) {
  switch (index) {
    case PlayerTargetLineIndex: return _lineA.get();
    case TargetPinLineIndex: return _lineB.get();
    default: Shared::TLog::LogWarning(BadIndex); return nullptr;
  }
}

void ShotTargeterMapOverlay::ToggleLineVisibility(bool visible) {
  for (auto* line : {_lineA.get(), _lineB.get()})
    if (line) line->gameObject()->SetActive(visible);
}

void ShotTargeterMapOverlay::SnapTargetToPin() {
  if (auto* model = _model.get()) model->SetTargetPosition(model->PinPosition());
}

void ShotTargeterMapOverlay::UpdatePlayerOverlay(bool enable) {
  // Both icons are needed for the swap; if one is missing neither changes, which avoids showing
  // none or both.
  if (!_ballIcon || !_arrowIcon) return;
  _ballIcon->SetActive(enable);
  _arrowIcon->SetActive(!enable);
}

void ShotTargeterMapOverlay::Update() {
  if (_flagClickedThisFrame) {
    // A click that belongs to a drag finds _dragStarted still set and does not move the target.
    if (!_dragStarted) SnapTargetToPin();
    _flagClickedThisFrame = false;
  }
  // Runs after the click check on purpose. If drag start, drag end and click all arrive in one
  // frame, the click is ignored first and the flags reset afterwards; clearing them earlier would
  // snap the target to the pin.
  if (_dragEnded) _dragStarted = _dragEnded = false;
}

// The arc cosine gives only the size of the angle from up, 0 to 180, so the sign comes from x. For
// example (1, 0) has cosine 0 and gives -90, (-1, 0) gives 90, and straight down (0, -1) gives
// 180.
float ShotTargeterMapOverlay::HeadingDegrees(engine::Vector2 d) {
  const float length = d.magnitude();
  // Icons on the same spot have no direction; this avoids dividing by zero and leaves the icon
  // pointing up.
  if (length < 1e-15f) return 0;
  // Rounding can push the ratio just past 1, where acos would return NaN.
  const float cosine = std::clamp(d.y / length, -1.0f, 1.0f);
  const float angle = std::acos(cosine) * 57.29578f;
  return d.x <= 0 ? angle : -angle;
}

void ShotTargeterMapOverlay::LateUpdate() {
  engine::RectTransform* player = _playerView.get();
  engine::RectTransform* target = _targetView.get();
  if (!player || !target) return;
  // Uses the icons' anchored positions, not the model's world positions, so the heading matches
  // what is drawn on the map.
  const float heading = HeadingDegrees(target->anchoredPosition() - player->anchoredPosition());
  player->SetLocalRotation(engine::Quaternion::Euler(0, 0, heading));
}

// Shot markers

void ShotMarkerMapOverlay::AddShotMarker(const std::shared_ptr<PlaceholderShotMarkerObject>& marker) {
  // A second add of the same marker would replace its entry in _views, and the first view would
  // never go back to the pool.
  if (!marker || std::find(_markers.begin(), _markers.end(), marker) != _markers.end()) return;
  engine::GameObject* view = _viewPool ? _viewPool->Get() : nullptr;
  _markers.push_back(marker);
  // The entry is made even when no view could be had, with a null reference that later calls
  // check. The raw pointer key stays valid because _markers shares ownership of the marker.
  _views[marker.get()] = engine::Ref<engine::RectTransform>(
      view ? dynamic_cast<engine::RectTransform*>(view->transform()) : nullptr);
}

void ShotMarkerMapOverlay::RemoveShotMarker(const std::shared_ptr<PlaceholderShotMarkerObject>& marker) {
  auto it = std::find(_markers.begin(), _markers.end(), marker);
  if (it == _markers.end()) return;
  // Later markers move down one index, so an index held from before a removal may name another
  // marker.
  _markers.erase(it);
  auto view = _views.find(marker.get());
  if (view != _views.end()) {
    if (view->second && _viewPool) _viewPool->Return(view->second->gameObject());
    _views.erase(view);
  }
}

MapAnnotation ShotMarkerMapOverlay::AnnotationAtIndex(int index) {
  if (index < 0 || index >= static_cast<int>(_markers.size())) return {};
  return {false, _markers[static_cast<std::size_t>(index)]->position};
}

engine::RectTransform* ShotMarkerMapOverlay::AnnotationViewAtIndex(int index) {
  if (index < 0 || index >= static_cast<int>(_markers.size())) return nullptr;
  // Indices follow the order of adding in _markers, while _views is sorted by address, so the view
  // must be found through the marker's pointer.
  auto it = _views.find(_markers[static_cast<std::size_t>(index)].get());
  return it == _views.end() ? nullptr : it->second.get();
}

void ShotMarkerMapOverlay::ToggleAnnotationVisibility(bool visible) {
  for (auto& [marker, view] : _views)
    if (view) view->gameObject()->SetActive(visible);
}

}  // namespace Talvik::Features::MapView
