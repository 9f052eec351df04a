#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Canvas;

// Finds the raycast-target graphics of its canvas under a screen point, for the event system.
class GraphicRaycaster : public Behaviour, public IRaycaster {
  TALVIK_TYPE("UnityEngine.UI.GraphicRaycaster")
 public:
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
