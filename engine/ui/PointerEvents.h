#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// Handlers a UI component implements to receive a pointer's events. Events go to the first
// object at or above the hit that has a handler for them.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};

// A control that can be switched off (and is off under a non-interactable canvas group).
class Selectable : public Behaviour {
  TALVIK_TYPE("UnityEngine.UI.Selectable")
 public:
  bool interactable = true;
  bool IsInteractable() const;
};

class Button : public Selectable, public IPointerClickHandler {
  TALVIK_TYPE("UnityEngine.UI.Button")
 public:
  Event<> onClick;
  void OnPointerClick(const PointerEventData& e) override;
};

class Toggle : public Selectable, public IPointerClickHandler {
  TALVIK_TYPE("UnityEngine.UI.Toggle")
 public:
  bool isOn() const { return _isOn; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { _isOn = on; }
  Event<bool> onValueChanged;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  bool _isOn = true;
};

// Callbacks per pointer event, set from code.
class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IEndDragHandler {
  TALVIK_TYPE("UnityEngine.EventSystems.EventTrigger")
 public:
  Event<const PointerEventData&> pointerDown, pointerUp, pointerExit, beginDrag, endDrag;
  void OnPointerDown(const PointerEventData& e) override { pointerDown.Raise(e); }
  void OnPointerUp(const PointerEventData& e) override { pointerUp.Raise(e); }
  void OnPointerExit(const PointerEventData& e) override { pointerExit.Raise(e); }
  void OnBeginDrag(const PointerEventData& e) override { beginDrag.Raise(e); }
  void OnEndDrag(const PointerEventData& e) override { endDrag.Raise(e); }
};

// Turns touches (and the mouse's left button as pointer -1) into pointer events through the
// event system's raycast: down on press, exit when it leaves the pressed object, up and click
// (released over the pressed object) on release; begin drag once it has moved past the
// threshold, and end drag at the release of such a press.
class PointerInput {
 public:
  static constexpr float kDragThreshold = 10;  // pixels
  static void Process();
  static void InstallFrameHook();
  static void Clear();
};

}  // namespace engine
