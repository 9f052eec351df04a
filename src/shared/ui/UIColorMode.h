/*
 * Defines the light and dark colour modes, their registered names and a small light-mode test.
 */
#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::Shared {

enum class UIColorMode : std::int32_t { Light = 0, Dark = 1 };
TALVIK_ENUM_NAMES(UIColorMode, Light, Dark)

struct UITraitExtensions {
  static constexpr bool IsLightMode(UIColorMode mode) { return mode == UIColorMode::Light; }
};

}  // namespace Talvik::Shared
