#include "src/shared/host/AnalyticsManager.h"

#include <chrono>

#include "src/shared/host/SessionProgressData.h"

namespace Talvik::Shared {

void AnalyticsManager::LogSessionProgress() {
  [[maybe_unused]] const SessionProgressData progress(std::chrono::system_clock::now());
}

}  // namespace Talvik::Shared
