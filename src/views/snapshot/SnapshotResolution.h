/*
 * Turns a performance tier into a size in two steps: GetResolution picks the field for the tier,
 * and AsInt turns that enum value into a number. The enum values are indexes and not sizes, so a
 * cast would give 2 where AsInt gives 4096.
 */
#pragma once

#include "src/shared/display/PerformanceTierUtil.h"

namespace Talvik::Features::MapView {

enum class SnapshotResolution { _1024 = 0, _2048 = 1, _4096 = 2 };

struct SnapshotResolutionExtensions {
  static int AsInt(SnapshotResolution resolution) {
    switch (resolution) {
      case SnapshotResolution::_1024: return 1024;
      case SnapshotResolution::_2048: return 2048;
      // Takes _4096 and also a stored number outside the enum.
      default: return 4096;
    }
  }
};

// Snapshot sizes per performance tier. Kept as scene data; the snapshots are made at 4096
// whatever these say.
struct SnapShotResolutions {
  SnapshotResolution Unknown = SnapshotResolution::_4096;
  SnapshotResolution Low = SnapshotResolution::_4096;
  SnapshotResolution Medium = SnapshotResolution::_4096;
  SnapshotResolution High = SnapshotResolution::_4096;
  SnapshotResolution K73 = SnapshotResolution::_4096;

  SnapshotResolution GetResolution(Shared::PerformanceTier tier) const {
    switch (tier) {
      case Shared::PerformanceTier::Unknown: return Unknown;
      case Shared::PerformanceTier::Low: return Low;
      case Shared::PerformanceTier::Medium: return Medium;
      case Shared::PerformanceTier::K73: return K73;
      // High shares this branch with tiers not named above, so a newly added tier gets the High
      // size.
      default: return High;
    }
  }
};

}  // namespace Talvik::Features::MapView
