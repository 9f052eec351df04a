/*
 * Carries one feature's values from the point cloud loader to the placers: ID picks the template,
 * and position, rotation and scale pose the copy made of it.
 */
#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Talvik::Features::HoleMap {

// One feature instance as the hole archive's point clouds pack it.
struct FeatureParams {
  // Key into the mapping tables; foliage and generic features skip a record whose ID their table
  // lacks.
  std::int32_t ID = 0;
  std::int32_t Tier = 0;
  engine::Vector3 Position;
  engine::Quaternion Rotation = engine::Quaternion::identity();
  float Scale = 1.0f;
  float ShadowIntensity = 1.0f;
  bool BlendingFeatures = false;
  engine::Vector3 GradientR;
  engine::Vector3 GradientG;
  engine::Vector3 SurfaceNormal;

  FeatureParams() = default;
  // Scale and shadowIntensity are neighbouring floats and the last three arguments share a type,
  // so swapped arguments still compile.
  FeatureParams(std::int32_t id, std::int32_t tier, engine::Vector3 position, engine::Quaternion rotation, float scale,
                float shadowIntensity, bool blendingFeatures, engine::Vector3 gradientR, engine::Vector3 gradientG,
                engine::Vector3 surfaceNormal)
      : ID(id), Tier(tier), Position(position), Rotation(rotation), Scale(scale), ShadowIntensity(shadowIntensity),
        BlendingFeatures(blendingFeatures), GradientR(gradientR), GradientG(gradientG), SurfaceNormal(surfaceNormal) {}
};

}  // namespace Talvik::Features::HoleMap
