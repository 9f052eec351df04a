/*
 * Tolerant comparisons for vectors and rotations, shared by the geometry, matrix and quaternion
 * tests.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace engine::testing {

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation: q and -q are equivalent.
inline void ExpectSameRotation(Quaternion actual, Quaternion expected, float tolerance = 1e-5f) {
  // For unit quaternions this is the cosine of half the angle between them, so 1 means equal.
  // Inputs must have unit length.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, tolerance)
      << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
      << ") expected (" << expected.x << ", " << expected.y << ", " << expected.z << ", "
      << expected.w << ")";
}

}  // namespace engine::testing
