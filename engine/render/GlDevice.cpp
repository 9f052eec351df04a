#include "engine/render/GlDevice.h"

namespace engine {

std::unique_ptr<RenderDevice> CreateGlDevice(const DeviceRequest&, std::string& reason) {
  reason = "the GL device is not built in";
  return nullptr;
}

}  // namespace engine
