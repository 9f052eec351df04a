/*
 * Builds a snapshot of one display and gives it a type, comparison, a hash and a log text. The
 * constructor stores orientation and type as plain fields, so they do not follow later changes to
 * the camera or to the sizes. Equality and hash read the same six fields; change them together, or
 * equal objects could hash differently.
 */
#include "src/shared/display/DisplayProperties.h"

#include <functional>

#include "src/shared/display/Platform.h"

namespace Talvik::Shared {

DisplayProperties::DisplayProperties(int displayWidth, int displayHeight, int renderingWidth, int renderingHeight,
                                     engine::Camera* camera, bool isExternalDisplay)
    : DisplayWidth(displayWidth),
      DisplayHeight(displayHeight),
      RenderingWidth(renderingWidth),
      RenderingHeight(renderingHeight),
      Camera(camera),
      IsExternalDisplay(isExternalDisplay) {
  // Sides are cut to whole pixels before the comparison, and a square counts as Landscape. Without
  // a camera the default, Landscape, stays.
  if (camera) {
    engine::Rect r = camera->pixelRect();
    ViewOrientation = static_cast<int>(r.width) < static_cast<int>(r.height) ? Orientation::Portrait : Orientation::Landscape;
  }
  DisplayType = GetDisplayType();
}

Talvik::Shared::DisplayType DisplayProperties::GetDisplayType() const {
  // Order matters: an external display is Standard whatever its shape, and a K73 device is never
  // judged by its ratio.
  if (IsExternalDisplay) return DisplayType::Standard;
  if (Platform::IsK73()) return DisplayType::K73;
  // Converted to float because integer division would drop the fraction. 2400 x 1080 gives 2.22
  // and is Compact, as is 1080 x 2400 through h / w; 1600 x 1200 gives 1.33 and is Standard.
  float w = static_cast<float>(DisplayWidth), h = static_cast<float>(DisplayHeight);
  // A 0 side gives an infinite or NaN ratio; NaN compares false, so 0 x 0 stays Standard.
  if (w / h > CompactAspectRatioThreshold || h / w > CompactAspectRatioThreshold) return DisplayType::Compact;
  return DisplayType::Standard;
}

bool DisplayProperties::Equals(const DisplayProperties& other) const {
  return DisplayWidth == other.DisplayWidth && DisplayHeight == other.DisplayHeight &&
         RenderingWidth == other.RenderingWidth && RenderingHeight == other.RenderingHeight &&
         ViewOrientation == other.ViewOrientation && Camera.Unchecked() == other.Camera.Unchecked();
}

std::size_t DisplayProperties::GetHashCode() const {
  std::size_t h = std::hash<int>()(DisplayWidth);
  // Multiplying by 31 at each step makes the hash depend on field order, so swapped width and
  // height normally differ. Unsigned overflow just wraps.
  for (int v : {DisplayHeight, RenderingWidth, RenderingHeight, static_cast<int>(ViewOrientation)}) h = h * 31 + std::hash<int>()(v);
  return h * 31 + std::hash<const void*>()(Camera.Unchecked());
}

std::string DisplayProperties::ToString() const {
  // Fetched once and tested at each use, so a missing camera prints as null with 0 x 0 pixels.
  engine::Camera* camera = Camera.get();
  return "DisplayWidth: " + std::to_string(DisplayWidth) + ", DisplayHeight: " + std::to_string(DisplayHeight) +
         ", RenderingWidth: " + std::to_string(RenderingWidth) + ", RenderingHeight: " + std::to_string(RenderingHeight) +
         ", ViewOrientation: " + (ViewOrientation == Orientation::Portrait ? "Portrait" : "Landscape") +
         ", Camera: " + (camera ? camera->gameObject()->name() : std::string("null")) +
         ", camera pixelWidth: " + std::to_string(camera ? camera->pixelWidth() : 0) +
         ", camera pixelHeight: " + std::to_string(camera ? camera->pixelHeight() : 0);
}

}  // namespace Talvik::Shared
