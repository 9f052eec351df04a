/*
 * Compares, hashes and prints a display set-up, and decides which of its two displays carries the
 * perspective view. That view is on the primary display when mirroring or when there is no second
 * display, and on the secondary otherwise. Both property getters rely on this one test, so for the
 * same configuration they return opposite members.
 */
#include "src/shared/display/DisplayConfig.h"

namespace Talvik::Shared {

bool DisplayConfig::Equals(const DisplayConfig& other) const {
  return HasSecondaryDisplay == other.HasSecondaryDisplay && MirrorMode == other.MirrorMode &&
         PrimaryDisplayProperties == other.PrimaryDisplayProperties &&
         SecondaryDisplayProperties == other.SecondaryDisplayProperties;
}

std::size_t DisplayConfig::GetHashCode() const {
  // The flags give four distinct start values: neither set is 0, mirroring alone 1, a second
  // display alone 2, both 3. An absent property adds 0, so equal configurations hash alike as long
  // as the properties do.
  std::size_t h = (HasSecondaryDisplay ? 1u : 0u) * 2 + (MirrorMode ? 1u : 0u);
  h = h * 31 + (PrimaryDisplayProperties ? PrimaryDisplayProperties->GetHashCode() : 0);
  return h * 31 + (SecondaryDisplayProperties ? SecondaryDisplayProperties->GetHashCode() : 0);
}

std::string DisplayConfig::ToString() const {
  auto text = [](const std::optional<DisplayProperties>& p) { return p ? p->ToString() : std::string(); };
  return std::string("HasSecondaryDisplay: ") + (HasSecondaryDisplay ? "True" : "False") +
         ", MirrorMode: " + (MirrorMode ? "True" : "False") + ", PrimaryDisplayProperties: " + text(PrimaryDisplayProperties) +
         ", SecondaryDisplayProperties: " + text(SecondaryDisplayProperties);
}

// The result refers into config, so config has to outlive it; it may also be an empty optional.
const std::optional<DisplayProperties>& DisplayConfigExtensions::PerspectiveDisplayProperties(const DisplayConfig& config) {
  return IsPerpsectiveOnPrimaryDisplay(config) ? config.PrimaryDisplayProperties : config.SecondaryDisplayProperties;
}

const std::optional<DisplayProperties>& DisplayConfigExtensions::NonPerspectiveDisplayProperties(const DisplayConfig& config) {
  return IsPerpsectiveOnPrimaryDisplay(config) ? config.SecondaryDisplayProperties : config.PrimaryDisplayProperties;
}

bool DisplayConfigExtensions::IsPerpsectiveOnPrimaryDisplay(const DisplayConfig& config) {
  return config.MirrorMode || !config.HasSecondaryDisplay;
}

}  // namespace Talvik::Shared
