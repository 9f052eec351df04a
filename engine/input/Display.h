#pragma once

#include <vector>

namespace engine {

// The platform's display list: display 0 is the device's own screen (its size follows Screen),
// later ones are connected displays. The host (or a test) adds and removes them.
class Display {
 public:
  int systemWidth = 0;
  int systemHeight = 0;
  int renderingWidth = 0;
  int renderingHeight = 0;
  bool active = false;

  // Always at least 1: the device's own screen.
  static int count();
  // None outside 0..count()-1.
  static Display* Get(int index);
  static void SetConnected(std::vector<Display> external);

  // A size of 0 keeps the display's own size.
  void Activate(int width, int height);
  void SetRenderingResolution(int width, int height);

  // Dynamic-resolution buffers, (width, height) factors.
  static float dynamicWidthScale();
  static float dynamicHeightScale();
  static void ResizeDynamicBuffers(float widthScale, float heightScale);

  static void Reset();
};

}  // namespace engine
