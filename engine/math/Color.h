/*
 * Holds colours in two forms, floats for arithmetic and bytes for compact storage, with implicit
 * conversions both ways. Going to bytes clamps and rounds, while going to floats divides by 255,
 * so a byte colour survives the round trip unchanged. Color also converts to and from Vector4,
 * which supplies its equality test. In both types Lerp limits t and hands over to LerpUnclamped.
 */
#pragma once

#include <cstdint>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

// Linear RGBA with float components, nominally 0..1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  // Alpha defaults to 1 here, so a colour built from three components is opaque, while a
  // default-constructed one is fully transparent.
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  constexpr operator Vector4() const { return {r, g, b, a}; }

  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  // Green and blue are 235/255 and 4/255, so converting this to Color32 gives 255, 235, 4 and not
  // 255, 255, 0.
  static constexpr Color yellow() { return {1.0f, 0.9215686f, 0.01568628f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  float& operator[](int index) {
    switch (index) {
      case 0: return r;
      case 1: return g;
      case 2: return b;
      case 3: return a;
      default: throw std::out_of_range("Invalid Color index!");
    }
  }
  // The mutable overload only looks the component up, so casting const away writes nothing here,
  // and the result is returned as a copy. A bad index throws in the same way.
  float operator[](int index) const { return const_cast<Color&>(*this)[index]; }

  // The weights sum to 1, so a grey keeps its level; pure green gives 0.587. Alpha plays no part.
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
  // sRGB conversions of r, g and b; alpha is kept.
  Color linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
  }
  Color gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
  }

  // Only t is limited. Components outside 0..1 in a or b pass through into the result.
  static Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // A t outside 0..1 extrapolates: from 0 to 1 at t = 1.5 gives 1.5.
  static constexpr Color LerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

// The arithmetic operators treat alpha like the other components and do not clamp: white() +
// white() has alpha 2.
constexpr Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
constexpr Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
constexpr Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
constexpr Color operator*(Color a, float d) { return {a.r * d, a.g * d, a.b * d, a.a * d}; }
constexpr Color operator*(float d, Color a) { return {a.r * d, a.g * d, a.b * d, a.a * d}; }
constexpr Color operator/(Color a, float d) { return {a.r / d, a.g / d, a.b / d, a.a / d}; }
// Vector4's equality decides, so any tolerance it has, or lacks, applies to colours as well.
constexpr bool operator==(Color a, Color b) { return Vector4(a) == Vector4(b); }
constexpr bool operator!=(Color a, Color b) { return !(a == b); }

// RGBA with 8-bit components.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
      : r(r_), g(g_), b(b_), a(a_) {}
  // Each component clamped to 0..1 and rounded (ties to even) to 0..255.
  Color32(Color c)
      : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  // The float divisor avoids integer division; 255 becomes exactly 1.
  constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

  static Color32 Lerp(Color32 a, Color32 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Color32 LerpUnclamped(Color32 a, Color32 b, float t) {
    // The mix is computed in double and cut off, not rounded: 0 to 255 at t = 0.5 gives 127.5 and
    // stores 127, while converting a Color of 0.5 stores 128.
    auto mix = [t](std::uint8_t from, std::uint8_t to) {
      // Truncation like the original; wrapped into a byte so out-of-range t stays defined.
      int v = Mathf::detail::TruncateToInt(from + (to - from) * static_cast<double>(t));
      // Keeps the low 8 bits, so 300 becomes 44 and -1 becomes 255.
      return static_cast<std::uint8_t>(static_cast<unsigned>(v) & 0xFFu);
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
  }

 private:
  static std::uint8_t ToByte(float v) {
    // NaN clamps to itself; treat it as 0 rather than converting it.
    float clamped = Mathf::Clamp01(v);
    if (clamped != clamped) return 0;
    // The clamp has already limited the scaled value to 0..255, so the cast cannot go out of
    // range.
    return static_cast<std::uint8_t>(Mathf::Round(clamped * 255.0f));
  }
};

// Two Color32 operands match this overload exactly, so the bytes are compared without a conversion
// to float.
constexpr bool operator==(Color32 x, Color32 y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }

}  // namespace engine

#include "engine/math/ColorUtility.h"
