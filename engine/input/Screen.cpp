#include "engine/input/Screen.h"

namespace engine {
namespace {
struct ScreenState {
  int width = 1080;
  int height = 2400;
  float dpi = 0;
};
ScreenState& State() {
  static ScreenState state;
  return state;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }

void Screen::SetSize(int width, int height, float dpi) {
  auto& s = State();
  s.width = width > 0 ? width : 0;
  s.height = height > 0 ? height : 0;
  s.dpi = dpi == dpi ? dpi : 0;
}

}  // namespace engine
