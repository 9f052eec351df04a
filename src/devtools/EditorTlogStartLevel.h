#pragma once

#include "engine/core/Component.h"
#include "src/shared/util/LoggingLevel.h"

namespace Talvik::Developer {

// The logging level an editor session starts with; a build takes the host's, so nothing reads it.
class EditorTlogStartLevel final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Developer.EditorTlogStartLevel")
 public:
  // Scene data.
  Shared::LoggingLevel _level = Shared::LoggingLevel::Status;
};

}  // namespace Talvik::Developer
