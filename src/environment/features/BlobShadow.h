#pragma once

#include "engine/core/Component.h"

namespace Talvik::Features::HoleMap {

// On a renderer that darkens the ground under a feature; each instance weights it.
class BlobShadow : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.BlobShadow")
 public:
  static constexpr const char* ContributionProperty = "_BlobShadowInstanceContribution";
  // Replaces the renderer's property block with one holding only the contribution.
  void SetPerInstanceBlobShadowContribution(float instanceContribution);
};

}  // namespace Talvik::Features::HoleMap
