/*
 * Stamps a progress record with the engine clock; the record ends with the call.
 */
#include "src/shared/host/AnalyticsManager.h"

#include "engine/core/Time.h"
#include "src/shared/host/SessionProgressData.h"

namespace Talvik::Shared {

void AnalyticsManager::LogSessionProgress() {
  [[maybe_unused]] const SessionProgressData progress(engine::Time::now());
}

}  // namespace Talvik::Shared
