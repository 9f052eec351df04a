/*
 * Builds one map label per pin when a hole has loaded and serves the labels to the map by index.
 * The overlay measures from the first tee box and passes that point, the pin and the shot model to
 * each label. A label then looks after itself: it rewrites its text when a unit setting changes
 * and sets the shot target when tapped. Loading another hole throws the whole set away, so label
 * pointers must not be kept across a load.
 */
#include "src/views/mapview/GreenDistanceOverlay.h"

#include "engine/core/GameObject.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/layout/Pins.h"
#include "src/environment/layout/TeeBoxes.h"
#include "src/shared/settings/GolfUnits.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Features::MapView {

// Label

void GreenDistanceLabel::Awake() {
  _rectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
  _text = engine::Ref<engine::Text>(gameObject()->GetComponentInChildren<engine::Text>(true));
  _button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
}

void GreenDistanceLabel::OnEnable() {
  // One handler serves both settings, since a change to either may alter the text. The stored
  // tokens let OnDisable remove exactly these two subscriptions.
  auto update = [this](const auto&) { UpdateLabel(); };
  _distanceUnit = Shared::Measurement::DistanceUnitTypeChanged().Add(this, update);
  _puttingUnit = Shared::Measurement::PuttingDistanceUnitTypeChanged().Add(this, update);
}

void GreenDistanceLabel::OnDisable() {
  Shared::Measurement::DistanceUnitTypeChanged().Remove(_distanceUnit);
  Shared::Measurement::PuttingDistanceUnitTypeChanged().Remove(_puttingUnit);
}

void GreenDistanceLabel::Initialize(engine::Transform* pinTransform, engine::Vector3 playerPosition,
                                    Targeting::ShotTargeterModel* model) {
  transform()->SetAsLastSibling();
  _sceneTransform = engine::Ref<engine::Transform>(pinTransform);
  _model = engine::Ref<Targeting::ShotTargeterModel>(model);
  // Straight-line distance including the height difference. It is kept as a number and not as
  // text, so a unit change needs no new measurement.
  _distance = pinTransform ? engine::Vector3::Distance(playerPosition, pinTransform->position()) : 0.0f;
  UpdateLabel();
}

// Reads the pin's transform at each call, so the label and its tap follow a pin that moves, while
// the distance stays as first measured. Without a pin it answers the origin.
engine::Vector3 GreenDistanceLabel::WorldPosition() const {
  return _sceneTransform ? _sceneTransform->position() : engine::Vector3::zero();
}

void GreenDistanceLabel::UpdateLabel() {
  if (auto* text = _text.get()) text->SetText(Shared::GolfUnits::DistanceString(_distance, false, 0));
}

void GreenDistanceLabel::TargetThisGreen() {
  if (auto* model = _model.get()) model->SetTargetPosition(WorldPosition());
}

// The UI hooks just set flags, and the decision is made here once per frame, so it does not matter
// whether the click or the drag end arrives first. If both come in one frame, the drag flag is
// still set during the test and the click is dropped.
void GreenDistanceLabel::Update() {
  if (_wasClickedThisFrame && !_dragStarted) TargetThisGreen();
  _wasClickedThisFrame = false;
  // Cleared after the click test for that reason; clearing it earlier would turn the end of a drag
  // into a tap.
  if (_dragEnded) _dragStarted = _dragEnded = false;
}

// Overlay

void GreenDistanceOverlay::Awake() {
  _gestureController = engine::Ref<Gesture::GestureController>(GetComponent<Gesture::GestureController>());
}

void GreenDistanceOverlay::OnEnable() {
  // The labels are made on the load event because the pins and tee boxes belong to the loaded
  // hole.
  if (_channel) _loaded = _channel->OnLoadHoleMapFinished.Add(this, [this] { InitDistanceLabels(); });
}

void GreenDistanceOverlay::OnDisable() {
  if (_channel) _channel->OnLoadHoleMapFinished.Remove(_loaded);
}

void GreenDistanceOverlay::InitDistanceLabels() {
  // A later hole replaces the labels of the earlier one.
  for (auto& label : _distanceLabels)
    if (label) engine::Object::Destroy(label->gameObject());
  // Emptied before the early return below, so a hole without pins or a missing template leaves no
  // references to destroyed labels.
  _distanceLabels.clear();
  ::IPins* pins = ::PinsProvider::Instance();
  auto* model = engine::FindObjectOfType<Targeting::ShotTargeterModel>();
  HoleMap::IHoleMap* holeMap = HoleMap::HoleMapProvider::Instance();
  HoleMap::TeeBoxes* tees = holeMap ? holeMap->TeeBoxes() : nullptr;
  engine::Transform* tee = tees && tees->Count() > 0 ? tees->Item(0) : nullptr;
  if (!tee) Shared::TLog::LogWarning("GreenDistanceOverlay: the hole has no tee box 0; distances are measured from the origin.");
  _playerPosition = tee ? tee->position() : engine::Vector3::zero();
  if (!pins || !_distanceLabelTemplate) return;
  for (int i = 0; i < pins->Count(); ++i) {
    engine::GameObject* object = engine::Instantiate(_distanceLabelTemplate, transform());
    auto* label = object ? object->GetComponent<GreenDistanceLabel>() : nullptr;
    // A pin whose label could not be made is skipped, so an index into the labels need not equal
    // the pin's index.
    if (!label) continue;
    label->Initialize(pins->Item(i), _playerPosition, model);
    _distanceLabels.emplace_back(label);
    if (auto* gestures = _gestureController.get()) gestures->AddPassthroughObject(object);
  }
}

// Answers null for an index outside the list and for a label that no longer exists, so both
// annotation getters have one case to handle.
GreenDistanceLabel* GreenDistanceOverlay::LabelAt(int index) const {
  if (index < 0 || index >= static_cast<int>(_distanceLabels.size())) return nullptr;
  return _distanceLabels[static_cast<std::size_t>(index)].get();
}

MapAnnotation GreenDistanceOverlay::AnnotationAtIndex(int index) {
  GreenDistanceLabel* label = LabelAt(index);
  return {false, label ? label->WorldPosition() : engine::Vector3::zero()};
}

engine::RectTransform* GreenDistanceOverlay::AnnotationViewAtIndex(int index) {
  GreenDistanceLabel* label = LabelAt(index);
  return label ? label->Rect() : nullptr;
}

void GreenDistanceOverlay::ToggleAnnotationVisibility(bool visible) {
  for (auto& label : _distanceLabels)
    if (label) label->gameObject()->SetActive(visible);
}

}  // namespace Talvik::Features::MapView
