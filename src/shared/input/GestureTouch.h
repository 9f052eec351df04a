#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/math/Vector2.h"

namespace Talvik::Features::Gesture {

enum class TouchPhase { None = 0, Began = 1, Moved = 2, Ended = 3, Canceled = 4, Stationary = 5 };

enum class GestureSource { Touch = 0, Mouse = 1 };

// One touch in one frame. Identity is the id alone, so lists find, replace and remove a touch
// by id whatever its position or phase.
class GestureTouch {
 public:
  GestureTouch() = default;
  GestureTouch(int id, engine::Vector2 position, engine::Vector2 delta, TouchPhase phase)
      : _id(id), _position(position), _delta(delta), _phase(phase) {}

  int Id() const { return _id; }
  engine::Vector2 Position() const { return _position; }
  engine::Vector2 Delta() const { return _delta; }
  TouchPhase Phase() const { return _phase; }

  bool operator==(const GestureTouch& other) const { return _id == other._id; }
  int CompareTo(const GestureTouch& other) const { return _id < other._id ? -1 : _id > other._id ? 1 : 0; }

 private:
  int _id = 0;
  engine::Vector2 _position;
  engine::Vector2 _delta;
  TouchPhase _phase = TouchPhase::None;
};

class GestureTouchExtensions {
 public:
  // The average position; (0, 0) for an empty list.
  static engine::Vector2 Center(const std::vector<GestureTouch>& touches);
};

}  // namespace Talvik::Features::Gesture

template <>
struct std::hash<Talvik::Features::Gesture::GestureTouch> {
  std::size_t operator()(const Talvik::Features::Gesture::GestureTouch& t) const noexcept {
    return std::hash<int>()(t.Id());
  }
};
