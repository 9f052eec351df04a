/*
 * Builds rotations from Euler angles, axes and directions, converts them back, and interpolates
 * between them. Angles enter and leave in degrees and are turned into radians only for the
 * trigonometry. Rotations defined by directions are first built as a RotationMatrix and then
 * converted, while the interpolators work on the four components and flip one input's sign when
 * needed to take the shorter arc. Directions or axes too short to normalise produce the identity
 * instead of a division by nearly zero.
 */
#include "engine/math/Quaternion.h"

#include "engine/core/Log.h"
#include "engine/math/RotationMatrix.h"

namespace engine {

namespace {

// Shortest direction that LookRotation and FromToRotation will divide by. Their tests are written
// as !(length >= limit) so that a NaN length is rejected too.
constexpr float kVectorEpsilon = 0.00001f;

// Adds or removes at most one turn, which is enough because the angles from asin and atan2 lie
// within -180..180. For example, -90 becomes 270.
Vector3 MakePositive(Vector3 euler) {
  // Values a hair below 0 stay put instead of jumping to 360.
  const float negativeFlip = -0.0001f * Mathf::Rad2Deg;
  // About 359.994. Values above it wrap to just below 0, the mirror of the tolerance at the lower
  // end.
  const float positiveFlip = 360.0f + negativeFlip;
  for (int i = 0; i < 3; ++i) {
    float& e = euler[i];
    if (e < negativeFlip) {
      e += 360.0f;
    } else if (e > positiveFlip) {
      e -= 360.0f;
    }
  }
  return euler;
}

// Rotation taking the unit vector `from` to the unit vector `to` (Moeller and Hughes).
RotationMatrix FromToMatrix(Vector3 from, Vector3 to) {
  RotationMatrix m;
  Vector3 v = Vector3::Cross(from, to);
  float e = Vector3::Dot(from, to);
  float f = e < 0.0f ? -e : e;
  // Catches both the same and the opposite direction. At e near -1 the general formula below would
  // divide by almost zero.
  if (f > 1.0f - 0.000001f) {
    // Nearly parallel: two reflections through the axis least aligned with `from`.
    Vector3 a{Mathf::Abs(from.x), Mathf::Abs(from.y), Mathf::Abs(from.z)};
    // Choosing the axis by the smallest component of `from` keeps u and w well away from zero
    // length, so c1 and c2 stay finite.
    Vector3 axis;
    if (a.x < a.y) {
      axis = a.x < a.z ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
    } else {
      axis = a.y < a.z ? Vector3{0, 1, 0} : Vector3{0, 0, 1};
    }
    Vector3 u = axis - from;
    Vector3 w = axis - to;
    float c1 = 2.0f / Vector3::Dot(u, u);
    float c2 = 2.0f / Vector3::Dot(w, w);
    float c3 = c1 * c2 * Vector3::Dot(u, w);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        // With from = (0,0,1) and to = (0,0,-1), the axis is y, u = (0,1,-1), w = (0,1,1), c1 = c2
        // = 1 and c3 = 0. The result is diag(1, -1, -1), a half turn about x.
        m.m[i][j] = -c1 * u[i] * u[j] - c2 * w[i] * w[j] + c3 * w[i] * u[j];
      }
      m.m[i][i] += 1.0f;
    }
    return m;
  }
  // Equals (1 - e) / Dot(v, v) for unit inputs, so the matrix needs no trigonometry and no
  // normalised axis.
  float h = 1.0f / (1.0f + e);
  float hvx = h * v.x;
  float hvz = h * v.z;
  float hvxy = hvx * v.y;
  float hvxz = hvx * v.z;
  float hvyz = hvz * v.y;
  m.m[0][0] = e + hvx * v.x;
  m.m[0][1] = hvxy - v.z;
  m.m[0][2] = hvxz + v.y;
  m.m[1][0] = hvxy + v.z;
  m.m[1][1] = e + h * v.y * v.y;
  m.m[1][2] = hvyz - v.x;
  m.m[2][0] = hvxz - v.y;
  m.m[2][1] = hvyz + v.x;
  m.m[2][2] = e + hvz * v.z;
  return m;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  // Halved because a quaternion holds the sine and cosine of half the angle: x = 90 gives qx =
  // (0.707, 0, 0, 0.707).
  float hx = x * Mathf::Deg2Rad * 0.5f;
  float hy = y * Mathf::Deg2Rad * 0.5f;
  float hz = z * Mathf::Deg2Rad * 0.5f;
  Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
  Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
  Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
  // The rightmost factor acts first. eulerAngles() assumes this exact order, so the two must
  // change together.
  return (qy * qx) * qz;
}

Vector3 Quaternion::eulerAngles() const {
  float xx = x * x, yy = y * y, zz = z * z, ww = w * w;
  // -sin of the x angle: row 1, column 2 of the rotation matrix.
  float m12 = 2.0f * (y * z - w * x);
  Vector3 euler;
  // Squared so that one comparison covers both signs. It is reached about 0.11 degrees from x =
  // +-90, and it also keeps asin from receiving a value that rounding pushed beyond 1.
  constexpr float kCutoff = (1.0f - 2.0e-6f) * (1.0f - 2.0e-6f);
  if (m12 * m12 < kCutoff) {
    euler.x = -std::asin(m12);
    // Both atan2 arguments carry the same factor cos(x), which is positive in this branch and so
    // does not affect the angle.
    euler.y = std::atan2(2.0f * (x * z + w * y), zz + ww - yy - xx);
    euler.z = std::atan2(2.0f * (x * y + w * z), yy + ww - zz - xx);
  } else {
    // Gimbal lock: y and z turn about the same axis; put it all into y.
    float m01 = 2.0f * (x * y - w * z);
    float m00 = ww + xx - yy - zz;
    // m12 is -sin(x), so a negative value means x = +90. There only y - z can be recovered:
    // Euler(90, 30, 10) comes back as (90, 20, 0). At -90 it is y + z instead.
    if (m12 < 0.0f) {
      euler.x = Mathf::PI * 0.5f;
      euler.y = std::atan2(m01, m00);
    } else {
      euler.x = -Mathf::PI * 0.5f;
      euler.y = std::atan2(-m01, m00);
    }
    euler.z = 0.0f;
  }
  return MakePositive(euler * Mathf::Rad2Deg);
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  // acos needs the w of a unit quaternion; the clamp after it absorbs rounding.
  Quaternion q = Normalize(*this);
  float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
  // Ranges up to 360, since the sign of w is kept: w = -0.707 gives 270 degrees.
  angle = 2.0f * std::acos(cw) * Mathf::Rad2Deg;
  float s = std::sqrt(Mathf::Max(0.0f, 1.0f - cw * cw));
  // s is the sine of the half angle. Near zero the axis cannot be recovered, so both no turn and a
  // full turn are reported as 0 about +x.
  if (s > 0.00001f) {
    axis = Vector3{q.x / s, q.y / s, q.z / s};
  } else {
    angle = 0.0f;
    axis = Vector3::right();
  }
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  float mag = axis.magnitude();
  if (!(mag > 0.000001f)) return identity();
  float half = angle * Mathf::Deg2Rad * 0.5f;
  // Dividing by the length here means the axis need not be a unit vector.
  float s = std::sin(half) / mag;
  return {s * axis.x, s * axis.y, s * axis.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  float mag = forward.magnitude();
  if (!(mag >= kVectorEpsilon)) {
    Log::Info("Look rotation viewing vector is zero");
    return identity();
  }
  Vector3 zAxis = forward / mag;
  // The operand order makes x point right: up (0,1,0) and forward (0,0,1) give (1,0,0). `upwards`
  // is only a hint, as the real y axis is rebuilt below.
  Vector3 xAxis = Vector3::Cross(upwards, zAxis);
  float xMag = xAxis.magnitude();
  if (!(xMag >= kVectorEpsilon)) return FromToRotation(Vector3::forward(), zAxis);
  xAxis = xAxis / xMag;
  // Already of unit length, because zAxis and xAxis are perpendicular unit vectors.
  Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
  return RotationMatrix::FromColumns(xAxis, yAxis, zAxis).ToQuaternion();
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
  float fromMag = fromDirection.magnitude();
  float toMag = toDirection.magnitude();
  if (!(fromMag >= kVectorEpsilon) || !(toMag >= kVectorEpsilon)) return identity();
  // FromToMatrix requires unit vectors, hence the divisions.
  return FromToMatrix(fromDirection / fromMag, toDirection / toMag).ToQuaternion();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float dot = Dot(a, b);
  // Take the short way round: q and -q are the same rotation.
  if (dot < 0.0f) {
    // Negated together with b, so that acos gives the angle of the shorter arc.
    dot = -dot;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  // 0.95 corresponds to rotations about 36 degrees apart. Beyond that the sine weights give
  // constant angular speed, with t = 0 yielding a and t = 1 yielding b or its negation.
  if (dot < 0.95f) {
    float angle = std::acos(dot);
    float invSin = 1.0f / std::sin(angle);
    float sinT = std::sin(angle * t);
    float sinOneMinusT = std::sin(angle * (1.0f - t));
    return {(a.x * sinOneMinusT + b.x * sinT) * invSin, (a.y * sinOneMinusT + b.y * sinT) * invSin,
            (a.z * sinOneMinusT + b.z * sinT) * invSin, (a.w * sinOneMinusT + b.w * sinT) * invSin};
  }
  // Close rotations: a normalised lerp is accurate and avoids dividing by a tiny sine.
  return LerpUnclamped(a, b, t);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  // Needed for direct callers; after SlerpUnclamped the dot product is already non-negative.
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Normalize({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z),
                    a.w + t * (b.w - a.w)});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  // Prevents a division by zero below.
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3. The cap at 1 prevents overshooting, while a
  // negative limit turns away from `to`.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value makes q and -q zero degrees apart, though operator== treats them as
  // different.
  float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  // Differences under about 0.16 degrees count as 0, so RotateTowards then goes straight to its
  // target.
  if (dot > 1.0f - kEpsilon) return 0.0f;
  return std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
  float mag = std::sqrt(Dot(q, q));
  if (!(mag >= Mathf::Epsilon)) return identity();
  return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

}  // namespace engine
