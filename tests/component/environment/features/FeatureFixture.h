#pragma once

// Feature point clouds made in code: records packed as the hole archive packs them, written
// as Draco point-cloud entries of an in-memory archive.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/ZipArchive.h"
#include "engine/math/Vector3.h"
#include "tests/fixtures/DracoFixture.h"
#include "tests/fixtures/ZipFixture.h"

namespace fixtures {

struct PackedFeature {
  int id = 1;
  int code = 1;  // tier, or tier << 4 | shadow
  engine::Vector3 position;
  engine::Vector3 euler;
  float scale = 1.0f;
  engine::Vector3 gradientR, gradientG, normal;  // six-point layout only
};

inline std::vector<engine::Vector3> PackFeatures(const std::vector<PackedFeature>& features, bool gradients) {
  std::vector<engine::Vector3> points;
  auto reversed = [](engine::Vector3 v) { return engine::Vector3{v.z * 100, v.y * 100, v.x * 100}; };
  for (const PackedFeature& f : features) {
    points.push_back(f.position);
    points.push_back(f.euler);
    points.push_back({f.scale * -100.0f, static_cast<float>(f.id), static_cast<float>(f.code)});
    if (gradients) {
      points.push_back(reversed(f.gradientR));
      points.push_back(reversed(f.gradientG));
      points.push_back(reversed(f.normal));
    }
  }
  return points;
}

inline std::string CloudEntry(const std::vector<engine::Vector3>& points) {
  DracoFixtureMesh cloud;
  cloud.positions = points;
  const auto bytes = EncodeDracoPointCloud(cloud);
  return std::string(bytes.begin(), bytes.end());
}

// An open archive with the given entries (name → bytes).
inline std::unique_ptr<engine::ZipArchive> FeatureArchive(const std::map<std::string, std::string>& entries) {
  ZipFixture zip;
  for (const auto& [name, content] : entries) zip.AddFile(name, content);
  return engine::ZipArchive::OpenBytes(zip.Bytes());
}

}  // namespace fixtures
