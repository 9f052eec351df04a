#pragma once

#include <memory>
#include <string>

#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// The OpenGL device (4.5 core, 3.3 core where 4.5 is missing): an EGL
// surfaceless context of its own, a GLFW window, or the host's current context.
// None, with the reason, when no context can be made.
std::unique_ptr<RenderDevice> CreateGlDevice(const DeviceRequest& request, std::string& reason);

}  // namespace engine
