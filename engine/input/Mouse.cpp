/*
 * Collects mouse events in a queue under a lock and turns them into one frame's state. The Feed
 * methods drop invalid input and push the rest; BeginFrame takes the queue and replays it in
 * order. Position and held buttons carry over from frame to frame, while delta, scroll and the
 * press and release flags are worked out anew.
 */
#include "engine/input/Mouse.h"

#include <array>
#include <cmath>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct MouseEvent {
  enum Kind { Move, Button, Scroll } kind;
  Vector2 value;
  int button = 0;
  bool down = false;
};

struct MouseState {
  std::mutex mutex;
  std::vector<MouseEvent> fed;
  bool present = false;
  Vector2 position, delta, scroll;
  std::array<bool, Mouse::ButtonCount> held{}, wentDown{}, wentUp{};
};

MouseState& State() {
  static MouseState state;
  return state;
}

// A single NaN or infinity in the scroll sum or the position would spread into the values computed
// from it, so such events are dropped before they are queued.
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// Guards both feeding and reading, so BeginFrame can index the button arrays without another
// check.
bool ValidButton(int button) { return button >= 0 && button < Mouse::ButtonCount; }

void Push(MouseEvent event) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.fed.push_back(event);
}

}  // namespace

Vector2 Mouse::position() { return State().position; }
Vector2 Mouse::delta() { return State().delta; }
Vector2 Mouse::scrollDelta() { return State().scroll; }
bool Mouse::GetButton(int button) { return ValidButton(button) && State().held[static_cast<std::size_t>(button)]; }
bool Mouse::GetButtonDown(int button) { return ValidButton(button) && State().wentDown[static_cast<std::size_t>(button)]; }
bool Mouse::GetButtonUp(int button) { return ValidButton(button) && State().wentUp[static_cast<std::size_t>(button)]; }
bool Mouse::present() { return State().present; }

void Mouse::FeedPosition(Vector2 position) {
  if (Finite(position)) Push({MouseEvent::Move, position});
}
void Mouse::FeedButton(int button, bool down) {
  if (ValidButton(button)) Push({MouseEvent::Button, {}, button, down});
}
void Mouse::FeedScroll(Vector2 delta) {
  if (Finite(delta)) Push({MouseEvent::Scroll, delta});
}

void Mouse::BeginFrame() {
  auto& s = State();
  std::vector<MouseEvent> fed;
  {
    std::lock_guard lock(s.mutex);
    fed.swap(s.fed);
  }
  // Kept from before the replay, because the moves below overwrite the position.
  const Vector2 before = s.position;
  s.scroll = Vector2(0, 0);
  s.wentDown.fill(false);
  s.wentUp.fill(false);
  for (const auto& e : fed) {
    // One accepted event of any kind is enough, and the flag then stays set until Clear.
    s.present = true;
    switch (e.kind) {
      case MouseEvent::Move:
        s.position = e.value;
        break;
      case MouseEvent::Scroll:
        // Steps add up within a frame: two events of (0, 1) give (0, 2).
        s.scroll = s.scroll + e.value;
        break;
      case MouseEvent::Button: {
        auto i = static_cast<std::size_t>(e.button);
        // A press and release between two frames still counts as both.
        if (e.down && !s.held[i]) s.wentDown[i] = true;
        // Only a held button can go up, so a release without a press leaves wentUp unset.
        if (!e.down && s.held[i]) s.wentUp[i] = true;
        s.held[i] = e.down;
        break;
      }
    }
  }
  // The net movement, not the path: from x 10, moves to 15 and then 12 give a delta of 2. Without
  // a move it is zero.
  s.delta = s.position - before;
}

void Mouse::Clear() {
  auto& s = State();
  // Taken because the queue is emptied too, and Push may be adding to it from another thread.
  std::lock_guard lock(s.mutex);
  s.fed.clear();
  s.present = false;
  s.position = s.delta = s.scroll = Vector2(0, 0);
  s.held.fill(false);
  s.wentDown.fill(false);
  s.wentUp.fill(false);
}

}  // namespace engine
