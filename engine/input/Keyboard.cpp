/*
 * Turns key events queued under a lock into per-frame key state. Feed only appends to the queue;
 * BeginFrame takes the whole queue and replays it in order, and the getters read the result, which
 * stays unchanged until the next BeginFrame or Clear.
 */
#include "engine/input/Keyboard.h"

#include <array>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

struct KeyboardState {
  std::mutex mutex;
  std::vector<std::pair<KeyCode, bool>> fed;
  std::array<bool, kKeys> held{}, wentDown{}, wentUp{};
};

KeyboardState& State() {
  static KeyboardState state;
  return state;
}

// A negative value turns into a huge unsigned one, so this single comparison rejects both ends of
// the range.
bool Valid(KeyCode key) { return static_cast<std::size_t>(key) < kKeys; }

}  // namespace

bool Keyboard::GetKey(KeyCode key) { return Valid(key) && State().held[static_cast<std::size_t>(key)]; }
bool Keyboard::GetKeyDown(KeyCode key) { return Valid(key) && State().wentDown[static_cast<std::size_t>(key)]; }
bool Keyboard::GetKeyUp(KeyCode key) { return Valid(key) && State().wentUp[static_cast<std::size_t>(key)]; }

void Keyboard::Feed(KeyCode key, bool down) {
  if (!Valid(key)) return;
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.fed.emplace_back(key, down);
}

void Keyboard::BeginFrame() {
  auto& s = State();
  std::vector<std::pair<KeyCode, bool>> fed;
  {
    std::lock_guard lock(s.mutex);
    // Takes the queue in one step, so feeding threads wait only for the swap; events fed from here
    // on belong to the next frame.
    fed.swap(s.fed);
  }
  s.wentDown.fill(false);
  s.wentUp.fill(false);
  for (const auto& [key, down] : fed) {
    auto i = static_cast<std::size_t>(key);
    // Compared with held, so a repeated down for a key already held is not a new press. A down and
    // an up in one batch set both wentDown and wentUp and leave held false.
    if (down && !s.held[i]) s.wentDown[i] = true;
    if (!down && s.held[i]) s.wentUp[i] = true;
    s.held[i] = down;
  }
}

void Keyboard::Clear() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.fed.clear();
  s.held.fill(false);
  s.wentDown.fill(false);
  s.wentUp.fill(false);
}

}  // namespace engine
