/*
 * Asks for the device model again on each call and stores no result.
 */
#include "src/shared/display/Platform.h"

#include "engine/host/SystemInfo.h"

namespace Talvik::Shared {

bool Platform::IsK73() { return engine::SystemInfo::deviceModel().find("K73") != std::string::npos; }

}  // namespace Talvik::Shared
