/*
 * Pairs each press with its later moves and release, keyed by pointer id, and sends the resulting
 * events to handlers found by climbing from the hit object. Process feeds touches and the mouse
 * into Pressed, Moved and Released, which share the map behind Presses(). A move or release with
 * no stored press does nothing, so the press has to come first.
 */
#include "engine/ui/PointerEvents.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touches.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::Interactable(gameObject()); }

// A button that is not interactable still receives the click and swallows it: FindHandler does not
// check interactability, so no parent is tried instead.
void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Raise();
}

void Toggle::SetIsOn(bool on) {
  // Setting the current value again raises nothing, so a listener that sets the same value back
  // does not recurse.
  if (_isOn == on) return;
  _isOn = on;
  onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

namespace {

// Inactive objects and disabled behaviours are skipped, but the climb goes on, so a parent can
// still answer. Within one object the first matching component wins, and a null start gives null.
template <class Handler>
Handler* FindHandler(GameObject* go) {
  for (; go; go = go->Parent()) {
    if (!go->activeInHierarchy()) continue;
    for (const auto& c : go->Components()) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (b && !b->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<Handler*>(c.get())) return h;
    }
  }
  return nullptr;
}

struct Press {
  Ref<GameObject> hit;    // the object under the pointer at press
  Ref<Component> down;    // receivers found at press
  Ref<Component> click;
  Vector2 start;
  bool dragging = false;
  bool inside = true;
};

std::map<int, Press>& Presses() {
  static std::map<int, Press> presses;
  return presses;
}

GameObject* HitAt(Vector2 position, int pointerId) {
  PointerEventData e;
  e.position = position;
  e.pointerId = pointerId;
  std::vector<RaycastResult> hits;
  EventSystem::RaycastAll(e, hits);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

bool Under(GameObject* hit, const Ref<GameObject>& pressed) {
  for (GameObject* go = hit; go; go = go->Parent())
    if (go == pressed.get()) return true;
  return false;
}

template <class Handler>
Handler* As(const Ref<Component>& c) {
  return dynamic_cast<Handler*>(c.get());
}

void Pressed(int id, Vector2 p) {
  PointerEventData e{p, 1, id};
  Press press;
  press.start = p;
  GameObject* hit = HitAt(p, id);
  press.hit.Reset(hit);
  Selectable* selectable = FindHandler<Selectable>(hit);
  EventSystem::SetSelectedGameObject(selectable ? selectable->gameObject() : nullptr);
  if (auto* h = FindHandler<IPointerDownHandler>(hit)) {
    press.down.Reset(dynamic_cast<Component*>(h));
    h->OnPointerDown(e);
  }
  if (auto* h = FindHandler<IPointerClickHandler>(hit)) press.click.Reset(dynamic_cast<Component*>(h));
  Presses()[id] = press;
}

void Moved(int id, Vector2 p) {
  auto it = Presses().find(id);
  if (it == Presses().end()) return;
  // A move from (0, 0) to (6, 8) has magnitude 10 and just reaches the threshold. The flag is set
  // before the handler runs, so a drag begins once per press.
  if (!it->second.dragging && (p - it->second.start).magnitude() >= PointerInput::kDragThreshold) {
    it->second.dragging = true;
    const Ref<GameObject> hit = it->second.hit;
    if (hit)
      if (auto* h = FindHandler<IBeginDragHandler>(hit.get())) h->OnBeginDrag(PointerEventData{p, 0, id});
    // The handler may have ended this press (a scene change clears the presses).
    it = Presses().find(id);
    if (it == Presses().end()) return;
  }
  Press& press = it->second;
  // Nothing sets inside back to true, so a press gets at most one exit even if the pointer returns
  // and leaves again.
  if (press.inside && press.hit && !Under(HitAt(p, id), press.hit)) {
    press.inside = false;
    if (auto* h = FindHandler<IPointerExitHandler>(press.hit.get())) h->OnPointerExit(PointerEventData{p, 0, id});
  }
}

void Released(int id, Vector2 p) {
  auto it = Presses().find(id);
  if (it == Presses().end()) return;
  const Press press = it->second;
  // The press is copied and its entry erased before handlers run, so a handler that clears the
  // presses does not invalidate what is used below.
  Presses().erase(it);
  PointerEventData e{p, 1, id};
  if (auto* h = As<IPointerUpHandler>(press.down)) h->OnPointerUp(e);
  else if (press.hit) {
    if (auto* up = FindHandler<IPointerUpHandler>(press.hit.get())) up->OnPointerUp(e);
  }
  GameObject* hit = HitAt(p, id);
  // Handlers are compared rather than hit objects, so pressing a button's label and releasing over
  // its icon still counts as a click.
  if (auto* h = As<IPointerClickHandler>(press.click); h && FindHandler<IPointerClickHandler>(hit) == h)
    h->OnPointerClick(e);
  if (press.dragging && press.hit)
    if (auto* h = FindHandler<IEndDragHandler>(press.hit.get())) h->OnEndDrag(e);
}

}  // namespace

void PointerInput::Process() {
  for (const Touch& t : Touches::active()) {
    switch (t.phase) {
      case TouchPhase::Began:
        Pressed(t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
        Moved(t.fingerId, t.position);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Cancelled:
        Released(t.fingerId, t.position);
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
  constexpr int kMouse = -1;
  const Vector2 m = Mouse::position();
  if (Mouse::GetButtonDown(Mouse::Left)) Pressed(kMouse, m);
  if (Mouse::GetButton(Mouse::Left) && Mouse::delta() != Vector2(0, 0)) Moved(kMouse, m);
  if (Mouse::GetButtonUp(Mouse::Left)) Released(kMouse, m);
}

void PointerInput::InstallFrameHook() {
  static int hook = 0;
  // After the frame's input has been applied (host messages phase), before any Update.
  if (!hook) hook = Runtime::AddPhaseHook(Runtime::Phase::HostMessages, [] { Process(); }, 100);
}

// Drops open presses without sending up, exit or end drag; later moves and releases of those
// pointers are ignored until they press again.
void PointerInput::Clear() { Presses().clear(); }

}  // namespace engine
