// Decoding every Draco entry of the bundled target-range hole: through the mesh
// adapter as the component does, through the adapter's mesh-data step alone, and
// with libdraco alone (decode plus reading every attribute and the faces out to
// plain arrays, the least work that leaves a usable mesh); and the loader's
// tangents and bounds on their own.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/SampleHole.h"
#include "draco/compression/decode.h"
#include "engine/io/ZipArchive.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshData.h"
#include "src/environment/terrain/DracoLoader.h"
#include "src/environment/terrain/DracoMeshLoaderSync.h"

namespace {

struct Entry {
  std::string name;
  bool projectTangents = false;
  std::vector<std::uint8_t> bytes;
};

// The entries the component loads with tangents projected from above: the
// layers so marked and the feature point clouds.
bool ProjectsTangents(const std::string& name) {
  static const std::set<std::string> names = {
      "PhysicsMesh.drc", "Rough2.drc",   "Bunker.drc", "Cartpath.drc",          "AdjBunker.drc",
      "Beach.drc",       "UnderOcean.drc", "DryLeaves.drc", "Cliff.drc",         "Ocean.drc",
      "OceanBeachOverlay.drc", "InlandCliff.drc", "Tree.drc", "Foliage.drc",     "Rock.drc",
      "ExpandedRock.drc", "GenericFeatures.drc"};
  return names.count(name) > 0;
}

using bench::Die;

const std::vector<Entry>& HoleEntries() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> list;
    try {
      auto zip = bench::OpenSampleHole();
      for (const engine::ZipEntry& entry : zip->Entries()) {
        if (!entry.isFile || entry.name.size() < 4 || entry.name.compare(entry.name.size() - 4, 4, ".drc") != 0)
          continue;
        list.push_back({entry.name, ProjectsTangents(entry.name), zip->ReadEntry(entry)});
      }
    } catch (const std::exception& e) {
      Die(std::string("cannot read the sample hole (build talvik_sample_holes first): ") + e.what());
    }
    if (list.empty()) Die("the sample hole has no Draco entries");
    return list;
  }();
  return entries;
}

std::int64_t EncodedBytes() {
  std::int64_t total = 0;
  for (const Entry& e : HoleEntries()) total += static_cast<std::int64_t>(e.bytes.size());
  return total;
}

void Report(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(HoleEntries().size()));
  state.SetBytesProcessed(state.iterations() * EncodedBytes());
}

// What a caller of libdraco alone ends up with: one tightly packed array per attribute
// and the faces as 32-bit indices.
struct PlainMesh {
  std::vector<std::vector<std::uint8_t>> attributes;
  std::vector<std::uint32_t> indices;
};

void ReadOut(const draco::PointCloud& geometry, const draco::Mesh* mesh, PlainMesh& out) {
  const std::uint32_t points = geometry.num_points();
  out.attributes.resize(static_cast<std::size_t>(geometry.num_attributes()));
  for (int a = 0; a < geometry.num_attributes(); ++a) {
    const draco::PointAttribute& attr = *geometry.attribute(a);
    const std::size_t valueBytes =
        static_cast<std::size_t>(draco::DataTypeLength(attr.data_type())) * attr.num_components();
    std::vector<std::uint8_t>& values = out.attributes[static_cast<std::size_t>(a)];
    values.resize(valueBytes * points);
    for (std::uint32_t i = 0; i < points; ++i)
      std::memcpy(values.data() + valueBytes * i, attr.GetAddressOfMappedIndex(draco::PointIndex(i)), valueBytes);
  }
  out.indices.clear();
  if (!mesh) return;
  out.indices.resize(static_cast<std::size_t>(mesh->num_faces()) * 3);
  std::uint32_t* index = out.indices.data();
  for (draco::FaceIndex f(0); f < mesh->num_faces(); ++f) {
    const auto& face = mesh->face(f);
    *index++ = face[0].value();
    *index++ = face[1].value();
    *index++ = face[2].value();
  }
}

void BM_HoleLibdraco(benchmark::State& state) {
  const std::vector<Entry>& entries = HoleEntries();
  for (auto _ : state) {
    for (const Entry& entry : entries) {
      draco::DecoderBuffer buffer;
      buffer.Init(reinterpret_cast<const char*>(entry.bytes.data()), entry.bytes.size());
      auto type = draco::Decoder::GetEncodedGeometryType(&buffer);
      if (!type.ok()) {
        state.SkipWithError(("not Draco data: " + entry.name).c_str());
        return;
      }
      draco::Decoder decoder;
      PlainMesh plain;
      if (type.value() == draco::TRIANGULAR_MESH) {
        auto decoded = decoder.DecodeMeshFromBuffer(&buffer);
        if (!decoded.ok()) {
          state.SkipWithError(("decode failed: " + entry.name).c_str());
          return;
        }
        ReadOut(*decoded.value(), decoded.value().get(), plain);
      } else {
        auto decoded = decoder.DecodePointCloudFromBuffer(&buffer);
        if (!decoded.ok()) {
          state.SkipWithError(("decode failed: " + entry.name).c_str());
          return;
        }
        ReadOut(*decoded.value(), nullptr, plain);
      }
      benchmark::DoNotOptimize(plain.attributes.data());
      benchmark::DoNotOptimize(plain.indices.data());
    }
  }
  Report(state);
}
BENCHMARK(BM_HoleLibdraco)->Unit(benchmark::kMillisecond);

// The adapter up to the filled writable mesh data (layout, indices, attribute copies).
void BM_HoleAdapterMeshData(benchmark::State& state) {
  const std::vector<Entry>& entries = HoleEntries();
  const Draco::DracoMeshLoaderSync loader(/*convertSpace=*/true);
  for (auto _ : state) {
    for (const Entry& entry : entries) {
      engine::MeshData data;
      const auto result = loader.ConvertDracoMesh(data, entry.bytes, /*requireNormals=*/true, /*requireTangents=*/true);
      if (!result.success) {
        state.SkipWithError(("convert failed: " + entry.name).c_str());
        return;
      }
      benchmark::DoNotOptimize(data.GetVertexData(0).data());
    }
  }
  Report(state);
}
BENCHMARK(BM_HoleAdapterMeshData)->Unit(benchmark::kMillisecond);

// The whole adapter as the component runs it: mesh data, the Mesh, tangents and bounds.
void BM_HoleAdapter(benchmark::State& state) {
  const std::vector<Entry>& entries = HoleEntries();
  for (auto _ : state) {
    for (const Entry& entry : entries) {
      auto mesh = Talvik::Features::HoleMap::DracoLoader::DecodeDracoMesh(entry.bytes, entry.name,
                                                                          /*isRequired=*/true, entry.projectTangents);
      benchmark::DoNotOptimize(mesh.get());
    }
  }
  Report(state);
}
BENCHMARK(BM_HoleAdapter)->Unit(benchmark::kMillisecond);

// The loader's own work on meshes already decoded: tangents (projected or from
// the file's coordinates) and bounds, as DecodeDracoMesh does after the adapter.
void BM_HoleTangentsAndBounds(benchmark::State& state) {
  const std::vector<Entry>& entries = HoleEntries();
  std::vector<std::shared_ptr<engine::Mesh>> meshes;
  for (const Entry& entry : entries) {
    meshes.push_back(Talvik::Features::HoleMap::DracoLoader::DecodeDracoMesh(entry.bytes, entry.name,
                                                                             /*isRequired=*/true, entry.projectTangents));
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].projectTangents) {
        Talvik::Features::HoleMap::DracoLoader::ProjectTangents(*meshes[i]);
      } else {
        Talvik::Features::HoleMap::DracoLoader::CalculateDefaultTangents(*meshes[i]);
      }
      meshes[i]->RecalculateBounds();
      benchmark::DoNotOptimize(meshes[i]->tangents().data());
    }
  }
  Report(state);
}
BENCHMARK(BM_HoleTangentsAndBounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
