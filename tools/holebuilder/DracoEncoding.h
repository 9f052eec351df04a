#pragma once
// Draco files of a hole archive. The component's mesh adapter converts what
// it decodes into the renderer's left-handed space by mirroring x (positions
// and normals) and reversing each triangle's winding. The files therefore
// hold the mirror image of the world geometry, so that the decoded meshes
// equal the description exactly.

#include <cstdint>
#include <vector>

#include "tools/holebuilder/Geometry.h"

namespace Talvik::Tools {

Vec3f ToFileSpace(Vec3f world);
Triangle ToFileWinding(const Triangle& world);

// Lossless, order-preserving encodings: positions, normals (when present) and
// uvs as 32-bit floats, vertices and faces in the mesh's own order.
std::vector<std::uint8_t> EncodeDracoMesh(const WorldMesh& mesh);
std::vector<std::uint8_t> EncodeDracoPointCloud(const std::vector<Vec3f>& worldPoints);

}  // namespace Talvik::Tools
