/*
 * Names vertex channels and formats, gives component sizes and decodes a single stored component
 * to float. ReadComponent picks the stored type from the format, loads its bytes in the machine's
 * own byte order and then scales or converts them. It has no bounds check, so the caller must have
 * at least FormatSize(format) readable bytes at the source.
 */
#include "engine/render/VertexAttribute.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

const char* ToString(VertexAttribute attribute) {
  switch (attribute) {
    case VertexAttribute::Position: return "Position";
    case VertexAttribute::Normal: return "Normal";
    case VertexAttribute::Tangent: return "Tangent";
    case VertexAttribute::Color: return "Color";
    case VertexAttribute::TexCoord0: return "TexCoord0";
    case VertexAttribute::TexCoord1: return "TexCoord1";
    case VertexAttribute::TexCoord2: return "TexCoord2";
    case VertexAttribute::TexCoord3: return "TexCoord3";
    case VertexAttribute::TexCoord4: return "TexCoord4";
    case VertexAttribute::TexCoord5: return "TexCoord5";
    case VertexAttribute::TexCoord6: return "TexCoord6";
    case VertexAttribute::TexCoord7: return "TexCoord7";
    case VertexAttribute::BlendWeight: return "BlendWeight";
    case VertexAttribute::BlendIndices: return "BlendIndices";
  }
  // Reached only by a value outside the enum, such as a bad cast; the switch has no default, so
  // compilers can warn when a new channel lacks a case.
  return "Unknown";
}

const char* ToString(VertexAttributeFormat format) {
  switch (format) {
    case VertexAttributeFormat::Float32: return "Float32";
    case VertexAttributeFormat::Float16: return "Float16";
    case VertexAttributeFormat::UNorm8: return "UNorm8";
    case VertexAttributeFormat::SNorm8: return "SNorm8";
    case VertexAttributeFormat::UNorm16: return "UNorm16";
    case VertexAttributeFormat::SNorm16: return "SNorm16";
    case VertexAttributeFormat::UInt8: return "UInt8";
    case VertexAttributeFormat::SInt8: return "SInt8";
    case VertexAttributeFormat::UInt16: return "UInt16";
    case VertexAttributeFormat::SInt16: return "SInt16";
    case VertexAttributeFormat::UInt32: return "UInt32";
    case VertexAttributeFormat::SInt32: return "SInt32";
  }
  return "Unknown";
}

// Must agree with the types ReadComponent loads, since a format listed under the wrong size would
// put strides and offsets out of step with the reads. Multiply by the dimension for a whole
// attribute: three Float16 components take 6 bytes.
int FormatSize(VertexAttributeFormat format) {
  switch (format) {
    case VertexAttributeFormat::Float32:
    case VertexAttributeFormat::UInt32:
    case VertexAttributeFormat::SInt32:
      return 4;
    case VertexAttributeFormat::Float16:
    case VertexAttributeFormat::UNorm16:
    case VertexAttributeFormat::SNorm16:
    case VertexAttributeFormat::UInt16:
    case VertexAttributeFormat::SInt16:
      return 2;
    case VertexAttributeFormat::UNorm8:
    case VertexAttributeFormat::SNorm8:
    case VertexAttributeFormat::UInt8:
    case VertexAttributeFormat::SInt8:
      return 1;
  }
  // A value outside the enum has size 0, so check before dividing by it.
  return 0;
}

namespace {

// Components can sit at any byte offset in a vertex; memcpy avoids the alignment and aliasing
// rules that a pointer cast would break.
template <class T>
T Load(const std::uint8_t* source) {
  T value;
  std::memcpy(&value, source, sizeof(T));
  return value;
}

// Splits the 16 bits into 1 sign, 5 exponent and 10 mantissa bits.
float HalfToFloat(std::uint16_t half) {
  const int sign = (half >> 15) ? -1 : 1;
  const int exponent = (half >> 10) & 0x1f;
  const int mantissa = half & 0x3ff;
  // Zero and subnormals have no implicit leading bit: 0x0001 gives 2^-24, and 0x8000 keeps its
  // sign as -0.
  if (exponent == 0) return sign * std::ldexp(static_cast<float>(mantissa), -24);
  if (exponent == 31) {
    return mantissa ? std::numeric_limits<float>::quiet_NaN()
                    : sign * std::numeric_limits<float>::infinity();
  }
  // The bias of 15 plus the 10 mantissa bits make 25: 0x3C00 has exponent 15 and mantissa 0, so
  // 1024 * 2^-10 = 1.
  return sign * std::ldexp(static_cast<float>(mantissa | 0x400), exponent - 25);
}

}  // namespace

float ReadComponent(const std::uint8_t* source, VertexAttributeFormat format) {
  switch (format) {
    case VertexAttributeFormat::Float32: return Load<float>(source);
    case VertexAttributeFormat::Float16: return HalfToFloat(Load<std::uint16_t>(source));
    case VertexAttributeFormat::UNorm8: return Load<std::uint8_t>(source) / 255.0f;
    // The signed range has one extra negative step: -128 / 127 is about -1.008, so it is held at
    // -1, the same as -127.
    case VertexAttributeFormat::SNorm8: return std::max(Load<std::int8_t>(source) / 127.0f, -1.0f);
    case VertexAttributeFormat::UNorm16: return Load<std::uint16_t>(source) / 65535.0f;
    case VertexAttributeFormat::SNorm16:
      return std::max(Load<std::int16_t>(source) / 32767.0f, -1.0f);
    case VertexAttributeFormat::UInt8: return Load<std::uint8_t>(source);
    case VertexAttributeFormat::SInt8: return Load<std::int8_t>(source);
    case VertexAttributeFormat::UInt16: return Load<std::uint16_t>(source);
    case VertexAttributeFormat::SInt16: return Load<std::int16_t>(source);
    // A float holds integers exactly only up to 2^24, so larger ones may round: 16777217 reads as
    // 16777216.
    case VertexAttributeFormat::UInt32: return static_cast<float>(Load<std::uint32_t>(source));
    case VertexAttributeFormat::SInt32: return static_cast<float>(Load<std::int32_t>(source));
  }
  return 0.0f;
}

}  // namespace engine
