#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::GameModes::Training {

// What the host shows of a practice: the range itself or the summary of its shots.
enum class FeatureMode : std::int32_t {
  InRound = 0,
  SessionSummary = 1,
};
TALVIK_ENUM_NAMES(FeatureMode, InRound, SessionSummary)

}  // namespace Talvik::GameModes::Training
