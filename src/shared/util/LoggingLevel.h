#pragma once

#include <cstdint>

namespace Talvik::Shared {

// Ordered by value: IterateLoggingLevel walks them in this order.
enum class LoggingLevel : std::int32_t {
  Off = 0,
  Debug = 1,
  Status = 2,
  Verbose = 3,
};

}  // namespace Talvik::Shared
