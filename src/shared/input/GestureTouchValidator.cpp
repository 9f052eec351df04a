/*
 * Accepts or refuses a screen position by three tests: the main camera's view, the system gesture
 * area, and the UI objects a raycast finds there. IsPositionValid gathers the hits first but
 * judges them last, and returns at the first refusal. The area and the passthrough objects
 * registered earlier decide the last two tests.
 */
#include "src/shared/input/GestureTouchValidator.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "src/shared/input/GestureBlockingUI.h"

namespace Talvik::Features::Gesture {

GestureTouchValidator::GestureTouchValidator()
    : _blockingUiElements{
          {"UnityEngine.UI.Scrollbar", std::nullopt},
          {engine::Button::TypeName, std::type_index(typeid(engine::Button))},
          {"UnityEngine.UI.Dropdown", std::nullopt},
          {engine::Toggle::TypeName, std::type_index(typeid(engine::Toggle))},
          {"UnityEngine.UI.Slider", std::nullopt},
          {"UnityEngine.UI.InputField", std::nullopt},
          {"UnityEngine.UIElements.Button", std::nullopt},
          {"UnityEngine.UIElements.Slider", std::nullopt},
          {"UnityEngine.UIElements.Toggle", std::nullopt},
          {GestureBlockingUI::TypeName, std::type_index(typeid(GestureBlockingUI))},
      } {}

void GestureTouchValidator::SetSystemGestureArea(const Shared::NativeArea& systemGestureArea) {
  _systemGestureArea = systemGestureArea;
}

void GestureTouchValidator::AddPassthroughObject(engine::GameObject* passthroughObject) {
  _passthroughObjects.emplace_back(passthroughObject);
}

bool GestureTouchValidator::IsValidGesturePosition(engine::Vector2 p, const Shared::NativeArea& area, float screenWidth,
                                                   float screenHeight) {
  return area.ContainsPosition(p.x, p.y, screenWidth, screenHeight);
}

// Rescales pixels to the camera's part of the screen: on a 1000 pixel wide screen with rect.x and
// rect.width both 0.5, x = 750 gives (750 - 500) / 500 = 0.5.
engine::Vector2 GestureTouchValidator::ScreenToMainCameraViewport(engine::Vector2 p) {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  engine::Rect rect(0, 0, 1, 1);
  if (engine::GameObject* go = engine::GameObject::FindWithTag("MainCamera"))
    if (auto* camera = go->GetComponent<engine::Camera>()) rect = camera->rect;
  const float pw = rect.width * w, ph = rect.height * h;
  // Written as a negated comparison so that NaN is caught along with zero and negative sizes; -1
  // then fails the 0 to 1 test in IsPositionValid.
  if (!(pw > 0) || !(ph > 0)) return engine::Vector2(-1, -1);  // no view: nothing is inside it
  return engine::Vector2((p.x - rect.x * w) / pw, (p.y - rect.y * h) / ph);
}

bool GestureTouchValidator::IsBlocking(const engine::Component& component) const {
  // Component must be polymorphic for typeid to give the object's actual type rather than
  // Component itself.
  const std::type_index type(typeid(component));
  return std::any_of(_blockingUiElements.begin(), _blockingUiElements.end(),
                     [&](const BlockingType& b) { return b.type && *b.type == type; });
}

// Compares by identity. The caller skips null objects first, so an empty reference in the list
// cannot match a hit.
bool GestureTouchValidator::IsPassthrough(const engine::GameObject* gameObject) const {
  return std::any_of(_passthroughObjects.begin(), _passthroughObjects.end(),
                     [&](const auto& ref) { return ref.get() == gameObject; });
}

bool GestureTouchValidator::IsPositionValid(engine::Vector2 screenPosition) {
  // The list is a member reused between calls, so the previous position's hits must go first.
  _hits.clear();
  engine::PointerEventData pointer;
  pointer.position = screenPosition;
  pointer.clickCount = 1;
  engine::EventSystem::RaycastAll(pointer, _hits);

  const engine::Vector2 viewport = ScreenToMainCameraViewport(screenPosition);
  // The edges count as inside: exactly 0 or 1 passes.
  if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) return false;
  if (!IsValidGesturePosition(screenPosition, _systemGestureArea, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())))
    return false;
  for (const auto& hit : _hits) {
    // A passthrough object exempts only itself; another hit at the same position can still block.
    // Only components on the hit object are examined, not those of its parents.
    if (!hit.gameObject || IsPassthrough(hit.gameObject)) continue;
    for (const auto& component : hit.gameObject->Components())
      if (component && IsBlocking(*component)) return false;
  }
  return true;
}

}  // namespace Talvik::Features::Gesture
