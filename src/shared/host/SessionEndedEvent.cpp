/*
 * Converts the end time to text once, at construction, by way of RoundTripTime.
 */
#include "src/shared/host/SessionEndedEvent.h"

#include "src/shared/host/RoundTripTime.h"

namespace Talvik::Shared {

SessionEndedEvent::SessionEndedEvent(std::chrono::system_clock::time_point endTime) : EndTime(RoundTripTime(endTime)) {}

}  // namespace Talvik::Shared
