#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace Talvik::Shared {

enum class Orientation { Landscape = 0, Portrait = 1 };
enum class DisplayType { Standard = 0, Compact = 1, K73 = 2 };

// One display as seen at one moment.
class DisplayProperties {
 public:
  static constexpr float CompactAspectRatioThreshold = 1.7777778f;

  int DisplayWidth = 0;
  int DisplayHeight = 0;
  int RenderingWidth = 0;
  int RenderingHeight = 0;
  Orientation ViewOrientation = Orientation::Landscape;
  engine::Ref<engine::Camera> Camera;
  bool IsExternalDisplay = false;
  Talvik::Shared::DisplayType DisplayType = DisplayType::Standard;

  DisplayProperties() = default;
  DisplayProperties(int displayWidth, int displayHeight, int renderingWidth, int renderingHeight, engine::Camera* camera,
                    bool isExternalDisplay);

  bool ShouldMapBeHorizontal() const { return false; }
  Talvik::Shared::DisplayType GetDisplayType() const;

  // Sizes, orientation and the same camera object; the external flag and type are not compared.
  bool Equals(const DisplayProperties& other) const;
  bool operator==(const DisplayProperties& other) const { return Equals(other); }
  std::size_t GetHashCode() const;
  std::string ToString() const;
};

}  // namespace Talvik::Shared
