#pragma once

#include <cstdint>

namespace engine {

// Vertex channels in their fixed order inside a stream.
enum class VertexAttribute : int {
  Position = 0,
  Normal,
  Tangent,
  Color,
  TexCoord0,
  TexCoord1,
  TexCoord2,
  TexCoord3,
  TexCoord4,
  TexCoord5,
  TexCoord6,
  TexCoord7,
  BlendWeight,
  BlendIndices,
};
inline constexpr int kVertexAttributeCount = 14;
inline constexpr int kMaxVertexStreams = 4;
inline constexpr int kMaxUVChannels = 8;

enum class VertexAttributeFormat : int {
  Float32 = 0,
  Float16,
  UNorm8,
  SNorm8,
  UNorm16,
  SNorm16,
  UInt8,
  SInt8,
  UInt16,
  SInt16,
  UInt32,
  SInt32,
};

struct VertexAttributeDescriptor {
  VertexAttribute attribute = VertexAttribute::Position;
  VertexAttributeFormat format = VertexAttributeFormat::Float32;
  int dimension = 3;
  int stream = 0;

  bool operator==(const VertexAttributeDescriptor&) const = default;
};

// "Position", "TexCoord0", ...: the channel's name in log lines.
const char* ToString(VertexAttribute attribute);
const char* ToString(VertexAttributeFormat format);

// Bytes of one component.
int FormatSize(VertexAttributeFormat format);

inline VertexAttribute TexCoordAttribute(int channel) {
  return static_cast<VertexAttribute>(static_cast<int>(VertexAttribute::TexCoord0) + channel);
}

// One component stored in `format` at `source` read as a float: normalised
// formats map to [0, 1] or [-1, 1], integer formats keep their value.
float ReadComponent(const std::uint8_t* source, VertexAttributeFormat format);

}  // namespace engine
