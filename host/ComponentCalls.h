#pragma once

#include <cstdint>
#include <functional>

#include "talvik/component.h"

namespace golfhost {

// The C ABI calls a script run makes, as a table: the component's own by default; tests put a
// recording double in its place to check which calls a script makes in which frame.
struct ComponentCalls {
  std::function<void(float dt)> frame = talvik_frame;
  std::function<void(float dt)> frameUnseen = talvik_frame_unseen;
  std::function<void(const char* object, const char* method, const char* arg)> sendMessage = talvik_send_message;
  std::function<int(const char* name)> loadScene = talvik_load_scene;
  std::function<void(std::int32_t id, talvik_touch_phase phase, float x, float y)> touch = talvik_touch;
  std::function<void(float x, float y)> mouseMove = talvik_mouse_move;
  std::function<void(std::int32_t button, std::int32_t down)> mouseButton = talvik_mouse_button;
  std::function<void(float dx, float dy)> mouseScroll = talvik_mouse_scroll;
  std::function<void(std::int32_t key, std::int32_t down)> keyEvent = talvik_key_event;
  std::function<void(std::int32_t width, std::int32_t height, float dpi)> setScreen = talvik_set_screen;
  std::function<void(std::int32_t level)> setLoggingLevel = talvik_set_logging_level;
  std::function<void(std::int32_t present)> setTouchscreen = talvik_set_touchscreen;
  std::function<void(std::int32_t width, std::int32_t height)> renderResize = talvik_render_resize;
  std::function<void(std::int32_t width, std::int32_t height)> setExternalDisplay = talvik_set_external_display;
  std::function<int(std::int32_t display, const char* path)> saveDisplayPng = talvik_save_display_png;
  std::function<int(const char* name, const char* path)> saveTexturePng = talvik_save_texture_png;
};

}  // namespace golfhost
