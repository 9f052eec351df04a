/*
 * Turns world-space meshes and point lists into Draco bytes. Both encoders fill a Draco object
 * through AddFloatAttribute, which converts each value on the way in, then encode sequentially and
 * let Finish either throw or copy out the result. Mirroring the positions and reversing the faces
 * belong together: doing one without the other would turn the surfaces inside out.
 */
#include "tools/holebuilder/DracoEncoding.h"

#include <draco/compression/config/compression_shared.h>
#include <draco/compression/encode.h>
#include <draco/mesh/mesh.h>
#include <draco/point_cloud/point_cloud.h>

#include "tools/holebuilder/HoleBuildError.h"

namespace Talvik::Tools {

namespace {

// Convert must return contiguous floats, as many as components says, because Draco copies that
// many raw values from data().
template <typename Value, typename Convert>
void AddFloatAttribute(draco::PointCloud& cloud, draco::GeometryAttribute::Type type, int components,
                       const std::vector<Value>& values, Convert convert) {
  draco::GeometryAttribute attribute;
  attribute.Init(type, nullptr, static_cast<std::int8_t>(components), draco::DT_FLOAT32, false,
                 sizeof(float) * components, 0);
  // The identity mapping (true) makes point i use value i, so no index table is needed, but the
  // values must number as many as the cloud's points.
  const int id = cloud.AddAttribute(attribute, true, static_cast<std::uint32_t>(values.size()));
  draco::PointAttribute* target = cloud.attribute(id);
  for (size_t i = 0; i < values.size(); ++i) {
    const auto converted = convert(values[i]);
    target->SetAttributeValue(draco::AttributeValueIndex(static_cast<std::uint32_t>(i)), converted.data());
  }
}

std::array<float, 3> FileVector(const Vec3f& world) {
  const Vec3f v = ToFileSpace(world);
  return {v.x, v.y, v.z};
}

// The bytes are copied because the buffer is a local of the calling encoder.
std::vector<std::uint8_t> Finish(const draco::Status& status, const draco::EncoderBuffer& buffer) {
  if (!status.ok()) throw HoleBuildError(std::string("Draco encoding failed: ") + status.error_msg());
  return std::vector<std::uint8_t>(buffer.data(), buffer.data() + buffer.size());
}

}  // namespace

Vec3f ToFileSpace(Vec3f world) { return {-world.x, world.y, world.z}; }

// Keeping the first corner and swapping the others reverses the turn: {4, 5, 6} becomes {4, 6, 5}.
Triangle ToFileWinding(const Triangle& world) { return {world[0], world[2], world[1]}; }

std::vector<std::uint8_t> EncodeDracoMesh(const WorldMesh& mesh) {
  draco::Mesh target;
  // Positions set the point count; normals and uvs, when present, need one entry per position.
  target.set_num_points(static_cast<std::uint32_t>(mesh.positions.size()));
  AddFloatAttribute(target, draco::GeometryAttribute::POSITION, 3, mesh.positions, FileVector);
  if (!mesh.normals.empty()) AddFloatAttribute(target, draco::GeometryAttribute::NORMAL, 3, mesh.normals, FileVector);
  if (!mesh.uvs.empty()) {
    // Texture coordinates are not spatial, so they pass through without mirroring.
    AddFloatAttribute(target, draco::GeometryAttribute::TEX_COORD, 2, mesh.uvs, [](const Vec2f& uv) {
      return std::array<float, 2>{uv.x, uv.y};
    });
  }
  for (const Triangle& world : mesh.triangles) {
    const Triangle file = ToFileWinding(world);
    draco::Mesh::Face face;
    for (int i = 0; i < 3; ++i) face[i] = draco::PointIndex(file[i]);
    target.AddFace(face);
  }
  // Sequential coding keeps vertex and face order; without quantization the
  // floats come back bit for bit.
  draco::Encoder encoder;
  encoder.SetEncodingMethod(draco::MESH_SEQUENTIAL_ENCODING);
  draco::EncoderBuffer buffer;
  const draco::Status status = encoder.EncodeMeshToBuffer(target, &buffer);
  return Finish(status, buffer);
}

std::vector<std::uint8_t> EncodeDracoPointCloud(const std::vector<Vec3f>& worldPoints) {
  draco::PointCloud target;
  target.set_num_points(static_cast<std::uint32_t>(worldPoints.size()));
  AddFloatAttribute(target, draco::GeometryAttribute::POSITION, 3, worldPoints, FileVector);
  // The feature decoder reads instances from consecutive points: the order
  // must survive, which rules out the kd-tree coding.
  draco::Encoder encoder;
  encoder.SetEncodingMethod(draco::POINT_CLOUD_SEQUENTIAL_ENCODING);
  draco::EncoderBuffer buffer;
  const draco::Status status = encoder.EncodePointCloudToBuffer(target, &buffer);
  return Finish(status, buffer);
}

}  // namespace Talvik::Tools
