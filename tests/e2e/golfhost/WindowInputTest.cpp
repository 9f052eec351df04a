/*
 * Checks how window events turn into component input. The first tests cover the pure conversions:
 * cursor position to pixels, and GLFW buttons, keys and actions to the component's numbers. The
 * later ones send events through WindowInput, which converts them, calls the matching function of
 * its InputTarget and, if given a file, prints the call. Recorder stands at the receiving end, so
 * calls and echo can be compared for the same events.
 */
#include "host/WindowInput.h"

#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "talvik/component.h"

namespace golfhost {
namespace {

TEST(WindowInputTest, CursorBecomesFramebufferPixelsFromTheBottomLeft) {
  struct Case {
    const char* name;
    double x, y;
    WindowSize size;
    float px, py;
  };
  // x is scaled by framebuffer width over window width; y is first measured from the bottom, then
  // scaled. With uneven scales, 300 * 1500 / 1000 = 450 and (500 - 100) * 1000 / 500 = 800.
  // Positions outside the window are not clamped, and a size of zero falls back to a scale of 1
  // instead of dividing by it.
  const Case cases[] = {
      {"top-left corner", 0, 0, {1280, 720, 1280, 720}, 0, 720},
      {"bottom-right corner", 1280, 720, {1280, 720, 1280, 720}, 1280, 0},
      {"middle", 640, 360, {1280, 720, 1280, 720}, 640, 360},
      {"near the top", 100, 20, {1280, 720, 1280, 720}, 100, 700},
      {"HiDPI: two pixels per unit", 100, 20, {1280, 720, 2560, 1440}, 200, 1400},
      {"HiDPI: uneven scales", 300, 100, {1000, 500, 1500, 1000}, 450, 800},
      {"dragged out above the window", 10, -30, {1280, 720, 1280, 720}, 10, 750},
      {"dragged out left and below", -5, 800, {1280, 720, 1280, 720}, -5, -80},
      {"minimised: no framebuffer", 10, 20, {1280, 720, 0, 0}, 10, 700},
      {"not sized yet", 10, 20, {0, 0, 0, 0}, 10, -20},
  };
  for (const Case& c : cases) {
    const PixelPosition p = CursorToPixels(c.x, c.y, c.size);
    EXPECT_FLOAT_EQ(p.x, c.px) << c.name;
    EXPECT_FLOAT_EQ(p.y, c.py) << c.name;
  }
}

TEST(WindowInputTest, ButtonsAndKeysBecomeTheComponentsNumbers) {
  // Only the first three buttons have a number; others, even a negative one, give nullopt.
  const std::pair<int, std::optional<int>> buttons[] = {
      {GLFW_MOUSE_BUTTON_LEFT, 0}, {GLFW_MOUSE_BUTTON_RIGHT, 1}, {GLFW_MOUSE_BUTTON_MIDDLE, 2},
      {GLFW_MOUSE_BUTTON_4, std::nullopt}, {GLFW_MOUSE_BUTTON_8, std::nullopt}, {-1, std::nullopt}};
  for (auto [glfw, expected] : buttons) EXPECT_EQ(ComponentMouseButton(glfw), expected) << "GLFW button " << glfw;

  const std::pair<int, std::optional<int>> keys[] = {
      {GLFW_KEY_SPACE, TALVIK_KEY_SPACE},
      {GLFW_KEY_0, TALVIK_KEY_0},
      {GLFW_KEY_7, TALVIK_KEY_0 + 7},
      {GLFW_KEY_9, TALVIK_KEY_0 + 9},
      {GLFW_KEY_A, TALVIK_KEY_A},
      {GLFW_KEY_D, TALVIK_KEY_D},
      {GLFW_KEY_E, TALVIK_KEY_E},
      {GLFW_KEY_Q, TALVIK_KEY_Q},
      {GLFW_KEY_R, TALVIK_KEY_R},
      {GLFW_KEY_S, TALVIK_KEY_S},
      {GLFW_KEY_W, TALVIK_KEY_W},
      {GLFW_KEY_LEFT_ALT, TALVIK_KEY_LEFT_ALT},
      {GLFW_KEY_RIGHT_ALT, TALVIK_KEY_RIGHT_ALT},
      {GLFW_KEY_LEFT_CONTROL, TALVIK_KEY_LEFT_CTRL},
      {GLFW_KEY_RIGHT_CONTROL, TALVIK_KEY_RIGHT_CTRL},
      {GLFW_KEY_LEFT_SHIFT, TALVIK_KEY_LEFT_SHIFT},
      {GLFW_KEY_RIGHT_SHIFT, TALVIK_KEY_RIGHT_SHIFT},
      {GLFW_KEY_ESCAPE, TALVIK_KEY_ESCAPE},
      {GLFW_KEY_ENTER, TALVIK_KEY_RETURN},
      // Keys the component does not know, and the keypad's digits, which are other keys.
      {GLFW_KEY_B, std::nullopt},
      {GLFW_KEY_Z, std::nullopt},
      {GLFW_KEY_KP_1, std::nullopt},
      {GLFW_KEY_F12, std::nullopt},
      {GLFW_KEY_UNKNOWN, std::nullopt},
  };
  for (auto [glfw, expected] : keys) EXPECT_EQ(ComponentKey(glfw), expected) << "GLFW key " << glfw;

  // A repeat is neither a press nor a release, so a held key yields no further events.
  EXPECT_EQ(ComponentKeyDown(GLFW_PRESS), true);
  EXPECT_EQ(ComponentKeyDown(GLFW_RELEASE), false);
  EXPECT_EQ(ComponentKeyDown(GLFW_REPEAT), std::nullopt);
}

// The calls a target receives, in order, as text.
struct Recorder {
  std::vector<std::string> calls;
  // The functions are given by position: move, button, scroll, key. They capture this, so the
  // recorder must outlive the WindowInput that uses them.
  InputTarget Target() {
    return {[this](float x, float y) { calls.push_back("move " + std::to_string(int(x)) + "," + std::to_string(int(y))); },
            [this](int b, bool down) { calls.push_back("button " + std::to_string(b) + (down ? " down" : " up")); },
            [this](float dx, float dy) { calls.push_back("scroll " + std::to_string(int(dx)) + "," + std::to_string(int(dy))); },
            [this](int k, bool down) { calls.push_back("key " + std::to_string(k) + (down ? " down" : " up")); }};
  }
};

std::string Read(std::FILE* file) {
  std::fflush(file);
  // Reads from the beginning, so the result is everything echoed so far.
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(WindowInputTest, AClickAndAKeyReachTheTargetAndTheEcho) {
  Recorder recorder;
  std::FILE* echo = std::tmpfile();
  WindowInput input(recorder.Target(), echo);
  // Two pixels per window unit: the cursor at 320, 90 becomes 320 * 2 = 640 and (360 - 90) * 2 =
  // 540.
  const WindowSize size{640, 360, 1280, 720};
  input.Cursor(320, 90, size);
  input.MouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
  input.MouseButton(GLFW_MOUSE_BUTTON_5, GLFW_PRESS);  // no such button in the component
  input.MouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
  input.Scroll(0, -2);
  input.Key(GLFW_KEY_LEFT_ALT, GLFW_PRESS);
  input.Key(GLFW_KEY_LEFT_ALT, GLFW_REPEAT);
  input.Key(GLFW_KEY_F1, GLFW_PRESS);
  input.Key(GLFW_KEY_LEFT_ALT, GLFW_RELEASE);
  // The fifth button, the repeat and F1 have no counterpart in the component, so they leave no
  // trace here or in the echo below.
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"move 640,540", "button 0 down", "button 0 up", "scroll 0,-2",
                                                      "key 18 down", "key 18 up"}));
  EXPECT_EQ(Read(echo),
            "golfhost: input: talvik_mouse_move(640, 540)\n"
            "golfhost: input: talvik_mouse_button(0, 1)\n"
            "golfhost: input: talvik_mouse_button(0, 0)\n"
            "golfhost: input: talvik_mouse_scroll(0, -2)\n"
            "golfhost: input: talvik_key_event(18, 1)\n"
            "golfhost: input: talvik_key_event(18, 0)\n");
  std::fclose(echo);
}

TEST(WindowInputTest, WithoutEchoOrTargetNothingIsPrintedOrCalled) {
  // The target's functions are empty, and calling an empty std::function throws, so each event has
  // to check before it calls.
  WindowInput silent(InputTarget{});
  silent.Cursor(1, 2, {10, 10, 10, 10});
  silent.MouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
  silent.Scroll(1, 1);
  silent.Key(GLFW_KEY_W, GLFW_PRESS);
  SUCCEED() << "empty targets are skipped";
}

}  // namespace
}  // namespace golfhost
