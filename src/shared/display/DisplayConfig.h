#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "src/shared/display/DisplayProperties.h"

namespace Talvik::Shared {

// The whole display set-up at one moment.
class DisplayConfig {
 public:
  bool HasSecondaryDisplay = false;
  bool MirrorMode = false;
  std::optional<DisplayProperties> PrimaryDisplayProperties;
  std::optional<DisplayProperties> SecondaryDisplayProperties;  // none without a second display in use

  // Two absent properties count as equal, one absent as different.
  bool Equals(const DisplayConfig& other) const;
  bool operator==(const DisplayConfig& other) const { return Equals(other); }
  std::size_t GetHashCode() const;
  std::string ToString() const;
};

// Which display shows the 3D view.
class DisplayConfigExtensions {
 public:
  static const std::optional<DisplayProperties>& PerspectiveDisplayProperties(const DisplayConfig& config);
  static const std::optional<DisplayProperties>& NonPerspectiveDisplayProperties(const DisplayConfig& config);
  static bool IsPerpsectiveOnPrimaryDisplay(const DisplayConfig& config);
};

}  // namespace Talvik::Shared
