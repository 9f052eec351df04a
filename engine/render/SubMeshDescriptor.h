#pragma once

#include "engine/math/Bounds.h"

namespace engine {

enum class MeshTopology : int { Triangles = 0, Lines = 3, Points = 5 };

enum class IndexFormat : int { UInt16 = 0, UInt32 = 1 };

// Options of SetSubMesh and of applying writable mesh data.
enum class MeshUpdateFlags : int {
  Default = 0,
  DontValidateIndices = 1,
  DontResetBoneBounds = 2,
  DontNotifyMeshUsers = 4,
  DontRecalculateBounds = 8,
};

inline constexpr MeshUpdateFlags operator|(MeshUpdateFlags a, MeshUpdateFlags b) {
  return static_cast<MeshUpdateFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline constexpr bool HasFlag(MeshUpdateFlags flags, MeshUpdateFlags flag) {
  return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

// A range of the index buffer drawn with one topology. Indices are relative to
// baseVertex; firstVertex and vertexCount bound the vertices it uses.
struct SubMeshDescriptor {
  int indexStart = 0;
  int indexCount = 0;
  MeshTopology topology = MeshTopology::Triangles;
  int baseVertex = 0;
  int firstVertex = 0;
  int vertexCount = 0;
  Bounds bounds{};
};

}  // namespace engine
