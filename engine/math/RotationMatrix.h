/*
 * Carries a rotation from a set of basis vectors or a computed matrix into a quaternion.
 * FromColumns copies the axes without checking them, so they should be perpendicular unit vectors
 * forming a right-handed basis; ToQuaternion then reads the angles out of the sums and differences
 * of the elements.
 */
#pragma once

#include "engine/math/Quaternion.h"

namespace engine {

// A 3x3 rotation (m[row][col]) used to build quaternions from bases.
struct RotationMatrix {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  static RotationMatrix FromColumns(Vector3 c0, Vector3 c1, Vector3 c2) {
    RotationMatrix r;
    for (int i = 0; i < 3; ++i) {
      r.m[i][0] = c0[i];
      r.m[i][1] = c1[i];
      r.m[i][2] = c2[i];
    }
    return r;
  }

  // Shoemake's method; picks the largest diagonal term for stability.
  Quaternion ToQuaternion() const {
    Quaternion q;
    float trace = m[0][0] + m[1][1] + m[2][2];
    if (trace > 0.0f) {
      // For a rotation the trace is 4w² - 1, so root is 2w. The identity has trace 3, root 2 and w
      // = 1.
      float root = std::sqrt(trace + 1.0f);
      q.w = 0.5f * root;
      root = 0.5f / root;
      q.x = (m[2][1] - m[1][2]) * root;
      q.y = (m[0][2] - m[2][0]) * root;
      q.z = (m[1][0] - m[0][1]) * root;
    } else {
      // Cyclic successors keep i, j, k in right-handed order, so the signs below hold for any
      // choice of i.
      static constexpr int kNext[3] = {1, 2, 0};
      int i = 0;
      if (m[1][1] > m[0][0]) i = 1;
      if (m[2][2] > m[i][i]) i = 2;
      int j = kNext[i];
      int k = kNext[j];
      // For diag(1, -1, -1), i is 0 and root is 2, giving x = 1 and the rest 0. The clamp guards
      // the square root against rounding below zero.
      float root = std::sqrt(Mathf::Max(0.0f, m[i][i] - m[j][j] - m[k][k] + 1.0f));
      float xyz[3];
      xyz[i] = 0.5f * root;
      root = root > 0.0f ? 0.5f / root : 0.0f;
      q.w = (m[k][j] - m[j][k]) * root;
      xyz[j] = (m[j][i] + m[i][j]) * root;
      xyz[k] = (m[k][i] + m[i][k]) * root;
      q.x = xyz[0];
      q.y = xyz[1];
      q.z = xyz[2];
    }
    return Quaternion::Normalize(q);
  }
};

}  // namespace engine
