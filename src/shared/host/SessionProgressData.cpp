/*
 * Turns the start time into RoundTripTime text when the record is built.
 */
#include "src/shared/host/SessionProgressData.h"

#include "src/shared/host/RoundTripTime.h"

namespace Talvik::Shared {

SessionProgressData::SessionProgressData(std::chrono::system_clock::time_point startTime)
    : StartTime(RoundTripTime(startTime)) {}

}  // namespace Talvik::Shared
