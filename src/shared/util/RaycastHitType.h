#pragma once

// The physics engine's cast result, or an empty stand-in while the build has no physics layer.
#if __has_include("engine/physics/Physics.h")
#include "engine/physics/Physics.h"
#define TALVIK_HAS_PHYSICS 1
#else
namespace engine {
struct RaycastHit {};
}  // namespace engine
#define TALVIK_HAS_PHYSICS 0
#endif
