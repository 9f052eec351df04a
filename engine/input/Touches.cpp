/*
 * Turns touch updates queued under a lock into the list of current touches. Feed appends, and
 * BeginFrame takes the queue, ages the existing touches and then applies the updates in order,
 * matching them by finger id. The tracking count only decides whether activeTouches() shows the
 * list; touches are gathered either way.
 */
#include "engine/input/Touches.h"

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

struct Fed {
  int fingerId;
  TouchPhase phase;
  Vector2 position;
};

struct TouchState {
  std::mutex mutex;
  std::vector<Fed> fed;
  std::vector<Touch> current;
  int tracking = 0;
};

TouchState& State() {
  static TouchState state;
  return state;
}

bool Finished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }

}  // namespace

void Touches::Feed(int fingerId, TouchPhase phase, Vector2 position) {
  std::lock_guard lock(State().mutex);
  State().fed.push_back({fingerId, phase, position});
}

int Touches::touchCount() { return static_cast<int>(State().current.size()); }

// An index outside the list raises std::out_of_range; a negative one becomes a huge unsigned value
// and fails the same way.
const Touch& Touches::GetTouch(int index) { return State().current.at(static_cast<std::size_t>(index)); }

const std::vector<Touch>& Touches::active() { return State().current; }

void Touches::EnableTracking() { ++State().tracking; }
void Touches::DisableTracking() {
  // Stops at zero, so a surplus Disable, such as one arriving after Clear, cannot cancel out a
  // later Enable.
  if (State().tracking > 0) --State().tracking;
}
bool Touches::trackingEnabled() { return State().tracking > 0; }
const std::vector<Touch>& Touches::activeTouches() {
  // Static because a reference is returned and must outlive the call.
  static const std::vector<Touch> none;
  return trackingEnabled() ? State().current : none;
}

void Touches::BeginFrame() {
  auto& s = State();
  std::vector<Fed> fed;
  {
    std::lock_guard lock(s.mutex);
    fed.swap(s.fed);
  }
  // Must come before the new updates: a touch that ended in the previous frame has been visible
  // for that frame, and removing it now lets its finger id begin a new touch.
  s.current.erase(std::remove_if(s.current.begin(), s.current.end(), [](const Touch& t) { return Finished(t.phase); }),
                  s.current.end());
  for (auto& touch : s.current) {
    // Assumed for a touch that gets no update this frame; the updates below overwrite it.
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = Vector2(0, 0);
  }
  for (const auto& update : fed) {
    auto it = std::find_if(s.current.begin(), s.current.end(), [&](const Touch& t) { return t.fingerId == update.fingerId; });
    if (it == s.current.end()) {
      if (update.phase != TouchPhase::Began) continue;  // an update for a touch we never saw begin
      s.current.push_back({update.fingerId, update.position, Vector2(0, 0), TouchPhase::Began});
      continue;
    }
    // Several updates in one frame add up: from x 100, updates to 110 and then 105 give 10 - 5 =
    // 5.
    it->deltaPosition = it->deltaPosition + (update.position - it->position);
    it->position = update.position;
    // A touch that began this frame keeps Began until the frame has seen it.
    if (it->phase != TouchPhase::Began || Finished(update.phase)) it->phase = update.phase;
  }
}

void Touches::Clear() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.fed.clear();
  s.current.clear();
  s.tracking = 0;
}

}  // namespace engine
