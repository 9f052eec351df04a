/*
 * Builds the start record from a time point, stored as RoundTripTime text, and a session type,
 * stored unchanged.
 */
#include "src/shared/host/SessionStartedEvent.h"

#include "src/shared/host/RoundTripTime.h"

namespace Talvik::Shared {

SessionStartedEvent::SessionStartedEvent(std::chrono::system_clock::time_point startTime,
                                         Shared::SessionType sessionType)
    : StartTime(RoundTripTime(startTime)), SessionType(sessionType) {}

}  // namespace Talvik::Shared
