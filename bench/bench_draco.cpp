// Draco decode through the mesh adapter against libdraco's own decode, on
// meshes made here: a 256 x 256 grid terrain and a 10k point cloud.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draco/compression/decode.h"
#include "engine/render/Mesh.h"
#include "src/environment/terrain/DracoLoader.h"
#include "src/environment/terrain/DracoMeshLoaderSync.h"
#include "tests/fixtures/DracoFixture.h"

namespace {

// Encoded on the first call and kept for the process; the benchmarks fetch the bytes before their
// loops, so encoding is not timed.
const std::vector<std::uint8_t>& GridBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    fixtures::DracoFixtureMesh grid = fixtures::GridTerrain(255, 2.0f);
    std::vector<engine::Vector2> uvs;
    for (const auto& p : grid.positions) {
      // A grid of 255 cells of 2 m spans 510 m, so the UVs span 510 / 512, just under 1.
      uvs.push_back({p.x / 512.0f, p.z / 512.0f});
    }
    // Heights of up to 3 m either way give the encoder a surface with relief to store. The UVs
    // above use only x and z, so they still fit.
    for (auto& p : grid.positions) p.y = 3.0f * std::sin(p.x * 0.05f) * std::cos(p.z * 0.07f);
    grid.uvSets.push_back(uvs);
    fixtures::DracoEncodeOptions options;
    options.edgebreaker = true;
    // With 14 bits an axis has 16,383 steps, about 3 cm each over the 510 m span.
    options.positionBits = 14;
    options.normalBits = 10;
    options.uvBits = 12;
    return fixtures::EncodeDracoMesh(grid, options);
  }();
  return bytes;
}

const std::vector<std::uint8_t>& PointBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    fixtures::DracoFixtureMesh cloud;
    for (int i = 0; i < 10000; ++i) {
      // The unequal strides scatter the points in a 400 x 30 x 300 box, the same on every run.
      // Point 100, for example, lands at about (331, 7, 17).
      cloud.positions.push_back({std::fmod(i * 7.31f, 400.0f), std::fmod(i * 0.37f, 30.0f), std::fmod(i * 3.17f, 300.0f)});
    }
    return fixtures::EncodeDracoPointCloud(cloud);
  }();
  return bytes;
}

// 0 is the grid and any other value the point cloud; `Label` has to follow the same rule.
const std::vector<std::uint8_t>& Bytes(int which) { return which == 0 ? GridBytes() : PointBytes(); }
const char* Label(int which) { return which == 0 ? "grid 256x256" : "points 10k"; }

void LibdracoDecode(benchmark::State& state) {
  const auto& bytes = Bytes(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    draco::DecoderBuffer buffer;
    // The buffer only points at the bytes, which outlive it, and decoding moves its read position,
    // so each iteration sets up a new one.
    buffer.Init(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    draco::Decoder decoder;
    // Draco's point cloud call also decodes a triangle mesh, which it returns as its point cloud
    // base, so one call serves both inputs.
    auto geometry = decoder.DecodePointCloudFromBuffer(&buffer);
    if (!geometry.ok()) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(geometry.value().get());
  }
  state.SetLabel(Label(static_cast<int>(state.range(0))));
}

// Decode, layout and copies into the writable mesh data.
void AdapterConvert(benchmark::State& state) {
  const auto& bytes = Bytes(static_cast<int>(state.range(0)));
  const Draco::DracoMeshLoaderSync loader(true);
  for (auto _ : state) {
    // Fresh mesh data in each iteration keeps its allocation inside the measured time.
    engine::MeshData data;
    const auto result = loader.ConvertDracoMesh(data, bytes, true, true);
    if (!result.success) state.SkipWithError("convert failed");
    benchmark::DoNotOptimize(data.GetVertexData(0).data());
  }
  state.SetLabel(Label(static_cast<int>(state.range(0))));
}

// The above plus the conversion into a Mesh's arrays.
void AdapterToMesh(benchmark::State& state) {
  const auto& bytes = Bytes(static_cast<int>(state.range(0)));
  const Draco::DracoMeshLoaderSync loader(true);
  for (auto _ : state) {
    engine::MeshData data;
    const auto result = loader.ConvertDracoMesh(data, bytes, true, true);
    if (!result.success) state.SkipWithError("convert failed");
    engine::Mesh mesh;
    // Bounds are left out here, so their cost shows only in `LoaderDecode`.
    engine::Mesh::ApplyAndDisposeWritableMeshData(data, mesh, engine::MeshUpdateFlags::DontRecalculateBounds);
    benchmark::DoNotOptimize(mesh.vertices().data());
  }
  state.SetLabel(Label(static_cast<int>(state.range(0))));
}

// What the loader does per entry: the above plus tangents and bounds.
void LoaderDecode(benchmark::State& state) {
  const auto& bytes = Bytes(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The second argument chooses the tangents: 0 for the default ones, anything else for
    // projected ones, as the label reports.
    auto mesh = Talvik::Features::HoleMap::DracoLoader::DecodeDracoMesh(bytes, "Bench.drc", true, state.range(1) != 0);
    benchmark::DoNotOptimize(mesh.get());
  }
  state.SetLabel(std::string(Label(static_cast<int>(state.range(0)))) +
                 (state.range(1) ? ", projected tangents" : ", default tangents"));
}

// With --benchmark_repetitions the minimum is the figure to compare on a busy machine.
double Fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

// The two arguments run the grid and then the points. The added "min" row is computed over
// repetitions, through `Fastest`, which needs at least one run.
BENCHMARK(LibdracoDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(AdapterConvert)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(AdapterToMesh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
// The pairs are input and tangent mode: the grid runs with both modes, the point cloud with
// projected tangents only.
BENCHMARK(LoaderDecode)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

}  // namespace

BENCHMARK_MAIN();
