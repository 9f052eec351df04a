/*
 * Keeps the device's own display and the connected ones in one process-wide state. Index 0 is
 * brought up to date from Screen when it is asked for, while later indexes map onto the external
 * list.
 */
#include "engine/input/Display.h"

#include "engine/input/Screen.h"

namespace engine {
namespace {
struct DisplayState {
  Display primary;
  std::vector<Display> external;
  float widthScale = 1, heightScale = 1;
  // True while the primary display has an explicit rendering size, which Get(0) must then not
  // overwrite with the screen size.
  bool primaryRenderSizeSet = false;
};
DisplayState& State() {
  static DisplayState state;
  return state;
}
}  // namespace

int Display::count() { return 1 + static_cast<int>(State().external.size()); }

Display* Display::Get(int index) {
  auto& s = State();
  if (index == 0) {
    s.primary.systemWidth = Screen::width();
    s.primary.systemHeight = Screen::height();
    if (!s.primaryRenderSizeSet) {
      s.primary.renderingWidth = s.primary.systemWidth;
      s.primary.renderingHeight = s.primary.systemHeight;
    }
    return &s.primary;
  }
  if (index < 0 || index >= count()) return nullptr;
  // Display 0 is stored apart, so index 1 is external[0]. The pointer is valid only until
  // SetConnected or Reset replaces the list.
  return &s.external[static_cast<std::size_t>(index - 1)];
}

void Display::SetConnected(std::vector<Display> external) {
  for (auto& d : external) {
    if (d.renderingWidth <= 0) d.renderingWidth = d.systemWidth;
    if (d.renderingHeight <= 0) d.renderingHeight = d.systemHeight;
  }
  State().external = std::move(external);
}

void Display::Activate(int width, int height) {
  active = true;
  SetRenderingResolution(width, height);
}

void Display::SetRenderingResolution(int width, int height) {
  // One non-positive dimension discards both: (1280, 0) gives the full system size, not a width of
  // 1280.
  bool own = width <= 0 || height <= 0;
  renderingWidth = own ? systemWidth : width;
  renderingHeight = own ? systemHeight : height;
  // Only the primary display follows Screen, so only it needs to remember whether its size was
  // chosen. Asking for its own size clears the flag, and the next Get(0) follows the screen again.
  if (this == &State().primary) State().primaryRenderSizeSet = !own;
}

float Display::dynamicWidthScale() { return State().widthScale; }
float Display::dynamicHeightScale() { return State().heightScale; }
void Display::ResizeDynamicBuffers(float widthScale, float heightScale) {
  State().widthScale = widthScale;
  State().heightScale = heightScale;
}

void Display::Reset() { State() = DisplayState(); }

}  // namespace engine
