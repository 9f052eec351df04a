#pragma once

#include <optional>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "src/shared/display/NativeArea.h"
#include "src/shared/input/IGestureTouchProvider.h"

namespace engine {
class Component;
}

namespace Talvik::Features::Gesture {

// Decides whether a touch may begin at a screen position: inside the main camera's view,
// inside the system-gesture insets, and not on a blocking UI control.
class GestureTouchValidator : public IGestureTouchValidator {
 public:
  // A control type that blocks touches, matched exactly (a subtype does not block). Types the
  // UI toolkit does not have yet are listed by name only and match nothing.
  struct BlockingType {
    std::string_view name;
    std::optional<std::type_index> type;
  };

  GestureTouchValidator();

  bool IsPositionValid(engine::Vector2 screenPosition) override;
  void SetSystemGestureArea(const Shared::NativeArea& systemGestureArea) override;
  void AddPassthroughObject(engine::GameObject* passthroughObject) override;

  static bool IsValidGesturePosition(engine::Vector2 screenPosition, const Shared::NativeArea& area, float screenWidth,
                                     float screenHeight);
  // The main camera's viewport point (the whole screen without a main camera).
  static engine::Vector2 ScreenToMainCameraViewport(engine::Vector2 screenPosition);

  const std::vector<BlockingType>& BlockingUiElements() const { return _blockingUiElements; }
  const Shared::NativeArea& SystemGestureArea() const { return _systemGestureArea; }

 private:
  bool IsBlocking(const engine::Component& component) const;
  bool IsPassthrough(const engine::GameObject* gameObject) const;

  std::vector<BlockingType> _blockingUiElements;
  std::vector<engine::Ref<engine::GameObject>> _passthroughObjects;
  Shared::NativeArea _systemGestureArea;
  std::vector<engine::RaycastResult> _hits;
};

}  // namespace Talvik::Features::Gesture
