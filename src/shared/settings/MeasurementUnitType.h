#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::Shared {

// The overall measurement system the user chose.
enum class MeasurementUnitType : std::int32_t { Metric = 0, Statute = 1, StatuteUK = 2 };
TALVIK_ENUM_NAMES(MeasurementUnitType, Metric, Statute, StatuteUK)

}  // namespace Talvik::Shared
