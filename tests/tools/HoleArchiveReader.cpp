/*
 * Reads a hole archive back and unpacks its Draco geometry so that tests can check what was
 * written. ReadArchive gives each entry's bytes and encryption method by name; such bytes, when
 * they hold Draco data, go to DecodeWorldMesh, and CoversPoint then asks whether the decoded
 * triangles lie over a ground point. Archive errors come back as text, while decoding errors are
 * recorded as test failures.
 */
#include "tests/tools/HoleArchiveReader.h"

#include <draco/compression/decode.h>
#include <draco/mesh/mesh.h>
#include <gtest/gtest.h>
#include <zip.h>

#include "engine/io/ZipArchive.h"

namespace Talvik::Tools::Testing {

// Returns nullopt with error set if either library fails, dropping entries already read. A null
// password leaves the archive without one.
std::optional<ArchiveContents> ReadArchive(const std::string& path, const char* password, std::string& error) {
  // The product's reader reads the data; libzip, the writer's library, says how each entry was encrypted.
  ArchiveContents contents;
  try {
    const auto archive = engine::ZipArchive::OpenFile(path);
    if (password != nullptr) archive->SetPassword(password);
    for (const engine::ZipEntry& entry : archive->Entries()) {
      contents.names.push_back(entry.name);
      contents.data[entry.name] = archive->ReadEntry(entry);
    }
  } catch (const engine::ZipException& e) {
    error = e.what();
    return std::nullopt;
  }
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (archive == nullptr) {
    error = "libzip cannot open " + path;
    return std::nullopt;
  }
  for (const std::string& name : contents.names) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // An entry libzip cannot stat gets no encryption value, so a lookup must allow for its
    // absence.
    if (zip_stat(archive, name.c_str(), 0, &stat) == 0) contents.encryption[name] = stat.encryption_method;
  }
  // Closes the handle without writing anything back.
  zip_discard(archive);
  return contents;
}

DecodedMesh DecodeWorldMesh(const std::vector<std::uint8_t>& bytes) {
  DecodedMesh result;
  draco::DecoderBuffer buffer;
  buffer.Init(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  auto type = draco::Decoder::GetEncodedGeometryType(&buffer);
  // EXPECT rather than ASSERT, which cannot be used in a function returning a value; the caller
  // gets an empty mesh.
  EXPECT_TRUE(type.ok());
  if (!type.ok()) return result;
  draco::Decoder decoder;
  std::unique_ptr<draco::PointCloud> cloud;
  const draco::Mesh* mesh = nullptr;
  if (type.value() == draco::TRIANGULAR_MESH) {
    auto decoded = decoder.DecodeMeshFromBuffer(&buffer);
    EXPECT_TRUE(decoded.ok()) << decoded.status().error_msg();
    if (!decoded.ok()) return result;
    // Taken before the move: ownership passes to cloud, but the mesh stays at the same address.
    mesh = decoded.value().get();
    cloud = std::move(decoded).value();
  } else {
    auto decoded = decoder.DecodePointCloudFromBuffer(&buffer);
    EXPECT_TRUE(decoded.ok()) << decoded.status().error_msg();
    if (!decoded.ok()) return result;
    cloud = std::move(decoded).value();
    result.isPointCloud = true;
  }

  auto readVectors = [&](draco::GeometryAttribute::Type kind, std::vector<Vec3f>& out) {
    const draco::PointAttribute* attribute = cloud->GetNamedAttribute(kind);
    if (attribute == nullptr) return;
    EXPECT_EQ(attribute->data_type(), draco::DT_FLOAT32);
    for (draco::PointIndex p(0); p < cloud->num_points(); ++p) {
      float v[3];
      // Points may share a stored value; mapped_index expands them, so positions, normals and uvs
      // line up with the face indices.
      attribute->ConvertValue<float, 3>(attribute->mapped_index(p), v);
      out.push_back({-v[0], v[1], v[2]});  // the adapter mirrors x
    }
  };
  readVectors(draco::GeometryAttribute::POSITION, result.positions);
  readVectors(draco::GeometryAttribute::NORMAL, result.normals);
  if (const draco::PointAttribute* uv = cloud->GetNamedAttribute(draco::GeometryAttribute::TEX_COORD)) {
    for (draco::PointIndex p(0); p < cloud->num_points(); ++p) {
      float v[2];
      uv->ConvertValue<float, 2>(uv->mapped_index(p), v);
      result.uvs.push_back({v[0], v[1]});
    }
  }
  if (mesh != nullptr) {
    for (draco::FaceIndex f(0); f < mesh->num_faces(); ++f) {
      const auto& face = mesh->face(f);
      // ... and reverses the winding to match.
      result.triangles.push_back({face[0].value(), face[2].value(), face[1].value()});
    }
  }
  return result;
}

// Seen from above, y ignored. For corners (0,0), (4,0), (0,4), point (1,1) gives sides 4, 8, 4:
// covered; (5,1) gives 4, -8, 20: not.
bool CoversPoint(const DecodedMesh& mesh, double x, double z) {
  for (const Triangle& t : mesh.triangles) {
    const Vec3f& a = mesh.positions[t[0]];
    const Vec3f& b = mesh.positions[t[1]];
    const Vec3f& c = mesh.positions[t[2]];
    auto side = [&](const Vec3f& p, const Vec3f& q) { return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x); };
    const double d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    const bool hasNegative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool hasPositive = d1 > 0 || d2 > 0 || d3 > 0;
    // Either winding passes, and a zero counts as inside, so points on shared edges are covered.
    if (!(hasNegative && hasPositive)) return true;
  }
  return false;
}

}  // namespace Talvik::Tools::Testing
