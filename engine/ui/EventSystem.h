#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

struct PointerEventData {
  Vector2 position;  // screen pixels, origin bottom-left
  int clickCount = 0;
  int pointerId = -1;
};

// One UI element under a pointer.
struct RaycastResult {
  GameObject* gameObject = nullptr;
  float distance = 0;
  int sortingOrder = 0;  // higher draws on top
  int depth = 0;         // draw order inside its canvas
};

// Anything that can find UI elements under a screen point (canvas raycasters).
class IRaycaster {
 public:
  virtual ~IRaycaster() = default;
  virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
};

// The UI event system: every registered raycaster's hits at a point, topmost first.
class EventSystem {
 public:
  static void AddRaycaster(IRaycaster* raycaster);
  static void RemoveRaycaster(IRaycaster* raycaster);
  // Appends to results, sorted topmost first (sorting order, then depth, then distance).
  static void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);

  // The control the last press went to: a press on a selectable control (or a child of one)
  // selects that control's object, a press anywhere else selects none. Reads none once the
  // object is destroyed.
  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* selected);
};

}  // namespace engine
