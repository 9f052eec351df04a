/*
 * Loads Draco entries from zip archives built in memory and checks what the loader hands to its
 * callback: name, bounds, tangents and topology. Most tests share the entries made by Archive(),
 * where one good mesh and one point cloud stand beside a corrupt and an empty entry. Failures are
 * compared as lists of messages: LoadError catches the loader's exception and Chain unfolds it
 * from the outermost wrapper inward. The last test calls the decoder on plain bytes, without an
 * archive or the outer wrapper.
 */
#include "src/environment/terrain/DracoLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/ZipArchive.h"
#include "src/shared/util/InvalidResourceException.h"
#include "tests/fixtures/DracoFixture.h"
#include "tests/fixtures/ZipFixture.h"

namespace Talvik::Features::HoleMap {
namespace {

using engine::Vector3;
using engine::Vector4;
using Talvik::Shared::InvalidResourceException;

// Built from iterators rather than a C string, so zero bytes inside the encoded data do not cut it
// short.
std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The messages of an exception and its inner ones, outermost first.
std::vector<std::string> Chain(const std::exception_ptr& error) {
  // Rethrows the current link to get at its type, notes the message and moves on to the inner
  // exception. A standard exception of another type has no inner link here and ends the walk, and
  // a null pointer gives an empty list.
  std::vector<std::string> out;
  std::exception_ptr current = error;
  while (current) {
    try {
      std::rethrow_exception(current);
    } catch (const InvalidResourceException& e) {
      out.push_back(e.what());
      current = e.InnerException();
    } catch (const std::exception& e) {
      out.push_back(e.what());
      current = nullptr;
    }
  }
  return out;
}

// Returns the message chain of a load that must fail. The function returns a value, so a load that
// succeeds is recorded with ADD_FAILURE and gives an empty list. Exceptions of other types pass
// through to the calling test.
std::vector<std::string> LoadError(const engine::ZipArchive& zip, const std::string& name, bool isRequired,
                                   const DracoLoader::MeshLoaded& callback = {}) {
  try {
    DracoLoader::LoadDracoMesh(zip, name, isRequired, false, callback);
  } catch (const InvalidResourceException&) {
    return Chain(std::current_exception());
  }
  ADD_FAILURE() << "no exception for " << name;
  return {};
}

// A slope rising 0.5 per metre along +x, so normals lean toward -x.
fixtures::DracoFixtureMesh Slope() {
  fixtures::DracoFixtureMesh m = fixtures::GridTerrain(2, 1.0f);
  // Perpendicular to the slope's direction (1, 0.5, 0): -0.5 * 1 + 1 * 0.5 = 0.
  const Vector3 n = Vector3{-0.5f, 1.0f, 0.0f}.normalized();
  for (auto& p : m.positions) p.y = 0.5f * p.x;
  for (auto& normal : m.normals) normal = n;
  std::vector<engine::Vector2> uvs;
  // Vertex 5 is in row 1, column 2, and so gets u = 0.1 and v = 0.2.
  for (std::size_t i = 0; i < m.positions.size(); ++i)
    uvs.push_back({0.1f * static_cast<float>(i / 3), 0.1f * static_cast<float>(i % 3)});
  m.uvSets.push_back(uvs);  // u along z, v along x: unlike the top-down mapping
  return m;
}

// The slope is stored in a folder, yet the tests ask for it by its bare file name, so they also
// cover that lookup. The corrupt entry starts with the right magic letters and goes wrong after
// them.
std::unique_ptr<engine::ZipArchive> Archive() {
  fixtures::DracoFixtureMesh points;
  for (int i = 0; i < 6; ++i) points.positions.push_back({1.0f * i, 2.0f, 3.0f});
  return engine::ZipArchive::OpenBytes(fixtures::ZipFixture()
                                           .AddFile("Terrain/Slope.drc", Text(fixtures::EncodeDracoMesh(Slope())))
                                           .AddFile("Tree.drc", Text(fixtures::EncodeDracoPointCloud(points)))
                                           .AddFile("Corrupt.drc", "DRACO but not really")
                                           .AddFile("Empty.drc", "")
                                           .Bytes());
}

TEST(DracoLoaderTest, LoadsANamedMeshWithBoundsBeforeReturning) {
  const auto zip = Archive();
  std::shared_ptr<engine::Mesh> loaded;
  // Keeping a copy of the shared pointer lets the mesh outlive the call. It is checked right after
  // the call with no waiting, so the callback must run before LoadDracoMesh returns.
  DracoLoader::LoadDracoMesh(*zip, "Slope.drc", true, false, [&](const std::shared_ptr<engine::Mesh>& mesh) {
    loaded = mesh;
  });
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->name(), "Slope.drc");
  EXPECT_EQ(loaded->vertexCount(), 9);
  EXPECT_NEAR(loaded->bounds().min().x, 0.0f, 1e-6f);
  EXPECT_NEAR(loaded->bounds().max().x, 2.0f, 1e-6f);
  // The grid is 2 m long in x and rises 0.5 per metre, so its top is at 1.
  EXPECT_NEAR(loaded->bounds().max().y, 1.0f, 1e-6f);
  EXPECT_EQ(loaded->tangents().size(), 9u);

  // No callback given: nothing to hand over, no error.
  EXPECT_NO_THROW(DracoLoader::LoadDracoMesh(*zip, "Slope.drc", true, true, nullptr));
}

// Loads the same entry with and without projected tangents, so that a difference beyond the
// tangents would show.
TEST(DracoLoaderTest, ProjectedTangentsFollowWorldXOnTheSurfaceAndTouchNothingElse) {
  const auto zip = Archive();
  std::shared_ptr<engine::Mesh> projected;
  std::shared_ptr<engine::Mesh> plain;
  DracoLoader::LoadDracoMesh(*zip, "Slope.drc", true, true, [&](const auto& mesh) { projected = mesh; });
  DracoLoader::LoadDracoMesh(*zip, "Slope.drc", true, false, [&](const auto& mesh) { plain = mesh; });
  ASSERT_TRUE(projected && plain);

  // World x with its part along the normal removed is (0.8, 0.4, 0), or about (0.894, 0.447, 0) at
  // unit length.
  const Vector3 along = Vector3{1.0f, 0.5f, 0.0f}.normalized();  // +x up the slope
  for (int i = 0; i < projected->vertexCount(); ++i) {
    const Vector4 t = projected->tangents()[i];
    EXPECT_NEAR(t.x, along.x, 1e-5f);
    EXPECT_NEAR(t.y, along.y, 1e-5f);
    EXPECT_NEAR(t.z, 0.0f, 1e-5f);
    // The handedness sign is the opposite of the one the default tangents have below.
    EXPECT_EQ(t.w, -1.0f);
    // The file's normals and coordinates are what the mesh keeps.
    EXPECT_EQ(projected->normals()[i], plain->normals()[i]);
    EXPECT_EQ(projected->uv()[i].x, plain->uv()[i].x);
    EXPECT_EQ(projected->uv()[i].y, plain->uv()[i].y);
    // Default tangents follow the file's u, which runs along +z.
    const Vector4 d = plain->tangents()[i];
    // The +z direction already lies in the slope, so the tangent needs no tilt.
    EXPECT_NEAR(d.z, 1.0f, 1e-5f);
    EXPECT_EQ(d.w, 1.0f);
  }
}

// Projection is asked for here, but a point cloud has no surface to project onto, so tangents that
// exist must be zero.
TEST(DracoLoaderTest, PointCloudGetsNoTangentStep) {
  const auto zip = Archive();
  std::shared_ptr<engine::Mesh> cloud;
  DracoLoader::LoadDracoMesh(*zip, "Tree.drc", false, true, [&](const auto& mesh) { cloud = mesh; });
  ASSERT_TRUE(cloud);
  EXPECT_EQ(cloud->GetTopology(0), engine::MeshTopology::Points);
  ASSERT_EQ(cloud->vertexCount(), 6);
  EXPECT_EQ(cloud->vertices()[5], (Vector3{5.0f, 2.0f, 3.0f}));
  for (const Vector4& t : cloud->tangents()) EXPECT_EQ(t, Vector4::zero());
  EXPECT_NEAR(cloud->bounds().max().x, 5.0f, 1e-6f);
}

TEST(DracoLoaderTest, MissingOptionalEntryEndsQuietly) {
  const auto zip = Archive();
  // Set up before the load, so that a message logged during it would be caught.
  engine::LogCapture log;
  bool called = false;
  EXPECT_NO_THROW(DracoLoader::LoadDracoMesh(*zip, "Fairway.drc", false, false, [&](const auto&) { called = true; }));
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Texts().empty());
}

// A missing required entry gives three messages, because reading the file adds a link of its own.
// A decode failure gives two. In both cases the callback must not run and the log must stay empty,
// so the exception is the one report of the failure.
TEST(DracoLoaderTest, EveryFailureIsOneWrappedResourceError) {
  const auto zip = Archive();
  engine::LogCapture log;
  struct Case {
    const char* name;
    bool required;
    std::vector<std::string> chain;
  };
  const Case cases[] = {
      {"PhysicsMesh.drc", true,
       {"Exception while loading mesh PhysicsMesh.drc", "Exception while loading draco mesh file PhysicsMesh.drc",
        "Could not find file in zip archive: PhysicsMesh.drc"}},
      {"Corrupt.drc", true, {"Exception while loading mesh Corrupt.drc", "Could not load draco mesh file Corrupt.drc"}},
      // Being optional does not soften a decode failure.
      {"Corrupt.drc", false, {"Exception while loading mesh Corrupt.drc", "Could not load draco mesh file Corrupt.drc"}},
      {"Empty.drc", false, {"Exception while loading mesh Empty.drc", "Could not load draco mesh file Empty.drc"}},
  };
  for (const Case& c : cases) {
    bool called = false;
    EXPECT_EQ(LoadError(*zip, c.name, c.required, [&](const auto&) { called = true; }), c.chain) << c.name;
    EXPECT_FALSE(called) << c.name;
  }
  EXPECT_TRUE(log.Texts().empty());
}

// The callback runs inside the loader's own error handling, so what it throws gets the same outer
// message as a failed load. This holds for the loader's exception type and for an unrelated
// standard one.
TEST(DracoLoaderTest, CallbackErrorsAreWrappedToo) {
  const auto zip = Archive();
  const auto raise = [](const auto&) { throw InvalidResourceException("Invalid Draco file."); };
  EXPECT_EQ(LoadError(*zip, "Tree.drc", false, raise),
            (std::vector<std::string>{"Exception while loading mesh Tree.drc", "Invalid Draco file."}));
  const auto other = [](const auto&) { throw std::logic_error("placement failed"); };
  EXPECT_EQ(LoadError(*zip, "Tree.drc", false, other),
            (std::vector<std::string>{"Exception while loading mesh Tree.drc", "placement failed"}));
}

TEST(DracoLoaderTest, ZipReaderErrorsPassInsideTheWrapper) {
  const auto zip = engine::ZipArchive::OpenBytes(fixtures::ZipFixture()
                                                     .Encrypt(fixtures::ZipEncryption::Aes256, "right")
                                                     .AddFile("Rough.drc", "secret bytes")
                                                     .Bytes());
  // The archive opens without a password, so the wrong one matters only once the entry is read.
  zip->SetPassword("wrong");
  // Not a missing entry, so not softened for an optional entry either.
  const auto chain = LoadError(*zip, "Rough.drc", false);
  // A fatal check, because chain[0] is read next. The text of the inner message is left open.
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[0], "Exception while loading mesh Rough.drc");
}

// Called directly, the decoder gives a single message. It is the same text that appears as the
// inner link when a corrupt entry is loaded from an archive.
TEST(DracoLoaderTest, DecodeOnBytesNamesTheEntry) {
  const auto bytes = fixtures::EncodeDracoMesh(fixtures::GridTerrain(1, 1.0f));
  const auto mesh = DracoLoader::DecodeDracoMesh(bytes, "Backplate.drc", false, true);
  EXPECT_EQ(mesh->name(), "Backplate.drc");
  const std::vector<std::uint8_t> junk = {1, 2, 3};
  try {
    DracoLoader::DecodeDracoMesh(junk, "Backplate.drc", false, true);
    ADD_FAILURE() << "junk decoded";
  } catch (const InvalidResourceException& e) {
    EXPECT_STREQ(e.what(), "Could not load draco mesh file Backplate.drc");
  }
}

}  // namespace
}  // namespace Talvik::Features::HoleMap
