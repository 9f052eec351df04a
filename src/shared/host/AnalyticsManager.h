#pragma once

#include "src/shared/host/AnalyticsEventType.h"
#include "src/shared/host/SessionEndedEvent.h"
#include "src/shared/host/SessionStartedEvent.h"

namespace Talvik::Shared {

// The analytics front. No analytics service is attached: every operation does nothing.
class AnalyticsManager {
 public:
  template <class TEventData>
  static void LogEvent(AnalyticsEventType, const TEventData&) {}
  static void LogSessionStartEvent(const SessionStartedEvent&) {}
  static void CheckForPreviousSessionAnalytics() {}
  static void LogSessionEndedEvent(const SessionEndedEvent&) {}
  // Makes the progress record of this moment and drops it: there is nowhere to send it.
  static void LogSessionProgress();
};

}  // namespace Talvik::Shared
