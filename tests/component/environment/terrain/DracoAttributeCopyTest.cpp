// The decoder's values go straight into the vertex streams: what lands there
// must be what a data block would have held, vertex by vertex, and nothing
// between the vertices may change.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "src/environment/terrain/DracoNative.h"
#include "tests/fixtures/DracoFixture.h"

namespace Draco {
namespace {

using fixtures::DracoAttributeData;

// The mesh's attributes by unique id: 0 position, 1 normal, 2 colour, then the extras.
struct Decoded {
  // Filled in by the first decode step and released in the destructor, so pointers taken from it
  // must not be used after this object is gone.
  DracoMesh* mesh = nullptr;
  std::vector<std::uint8_t> bytes;

  // Runs both decode steps: the first reports success with a value of zero or more, the second
  // with exactly 0. The checks are EXPECT because GoogleTest's ASSERT macros cannot be used in a
  // constructor, so a test has to check mesh for null itself before going on.
  explicit Decoded(const fixtures::DracoFixtureMesh& world) : bytes(fixtures::EncodeDracoMesh(world)) {
    void* decoder = nullptr;
    void* buffer = nullptr;
    EXPECT_GE(Native::DecodeDracoMeshStep1(bytes.data(), static_cast<int>(bytes.size()), &mesh, &decoder, &buffer), 0);
    EXPECT_EQ(Native::DecodeDracoMeshStep2(&mesh, decoder, buffer), 0);
  }
  ~Decoded() { Native::ReleaseDracoMesh(&mesh); }
};

// Takes the block from GetAttributeData as the reference and compares CopyAttributeData's output
// with it byte by byte, for several component types, with and without mirroring.
TEST(DracoAttributeCopyTest, StridedCopiesHoldWhatTheDataBlockHoldsAndLeaveTheGapsAlone) {
  fixtures::DracoFixtureMesh world = fixtures::GridTerrain(2, 1.0f);
  const int points = static_cast<int>(world.positions.size());
  for (int i = 0; i < points; ++i) {
    // Nine grid points give reds from 0 to 160, which still fit a byte.
    world.colorsRgb.insert(world.colorsRgb.end(), {static_cast<std::uint8_t>(20 * i), 7, 255});
  }
  std::vector<std::int16_t> signedPairs;
  std::vector<std::uint16_t> unsignedTriples;
  for (int i = 0; i < points; ++i) {
    // Vertex 0 holds the one 16-bit value whose negation does not fit, so the mirrored pass covers
    // that case in the comparison as well.
    signedPairs.insert(signedPairs.end(), {static_cast<std::int16_t>(i == 0 ? std::numeric_limits<std::int16_t>::min()
                                                                            : -300 * i),
                                           static_cast<std::int16_t>(i)});
    unsignedTriples.insert(unsignedTriples.end(), {static_cast<std::uint16_t>(i), 65535, 9});
  }
  // The extras take the next unique ids in the order they are pushed: the pairs become 3 and the
  // triples 4, as the case table expects.
  world.extra.push_back(DracoAttributeData::Of(draco::GeometryAttribute::GENERIC, draco::DT_INT16, 2, signedPairs));
  world.extra.push_back(DracoAttributeData::Of(draco::GeometryAttribute::GENERIC, draco::DT_UINT16, 3, unsignedTriples));
  Decoded decoded(world);
  ASSERT_NE(decoded.mesh, nullptr);

  // The stride counts components, not bytes. valueBytes is that stride times the component size:
  // three floats make 12, and RGB padded to four bytes makes 4.
  struct Case {
    const char* name;
    int uniqueId;
    int componentStride;
    int valueBytes;  // of one vertex, filler included
  };
  const Case cases[] = {
      {"positions", 0, 3, 12}, {"positions with a filler", 0, 4, 16}, {"RGB bytes", 2, 4, 4},
      {"signed pairs", 3, 2, 4}, {"unsigned triples", 4, 4, 8},
  };
  constexpr std::size_t kGap = 6;
  constexpr std::uint8_t kUntouched = 0xab;
  for (const Case& c : cases) {
    for (const bool flip : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (flip ? ", mirrored" : ""));
      DracoAttribute* attribute = nullptr;
      ASSERT_TRUE(Native::GetAttributeByUniqueId(decoded.mesh, c.uniqueId, &attribute));
      DracoData* block = nullptr;
      ASSERT_TRUE(Native::GetAttributeData(decoded.mesh, attribute, &block, flip, c.componentStride));

      const std::size_t stride = c.valueBytes + kGap;
      // Three marker bytes in front put the first vertex at an odd address, so the copy cannot
      // count on an aligned destination.
      std::vector<std::uint8_t> stream(stride * points + 3, kUntouched);
      ASSERT_TRUE(Native::CopyAttributeData(decoded.mesh, attribute, stream.data() + 3, stream.size() - 3, stride, flip,
                                            c.componentStride));
      const auto* values = static_cast<const std::uint8_t*>(block->data);
      for (int v = 0; v < points; ++v) {
        const std::uint8_t* vertex = stream.data() + 3 + stride * v;
        // The comparison spans the filler components too, so both routes must fill them alike.
        EXPECT_EQ(std::memcmp(vertex, values + c.valueBytes * v, c.valueBytes), 0) << "vertex " << v;
        for (std::size_t b = c.valueBytes; b < stride && 3 + stride * v + b < stream.size(); ++b)
          EXPECT_EQ(vertex[b], kUntouched);
      }
      for (int b = 0; b < 3; ++b) EXPECT_EQ(stream[b], kUntouched);

      // Too small a destination or stride: refused, nothing written.
      std::vector<std::uint8_t> small(stride * (points - 1) + c.valueBytes - 1, kUntouched);
      EXPECT_FALSE(Native::CopyAttributeData(decoded.mesh, attribute, small.data(), small.size(), stride, flip,
                                             c.componentStride));
      // With a stride one byte below the value size, neighbouring vertices would overlap.
      EXPECT_FALSE(Native::CopyAttributeData(decoded.mesh, attribute, stream.data(), stream.size(), c.valueBytes - 1,
                                             flip, c.componentStride));
      EXPECT_EQ(std::count(small.begin(), small.end(), kUntouched), static_cast<long>(small.size()));
      // Both handles are fetched anew in each pass, so both are released before the next one.
      Native::ReleaseDracoData(&block);
      Native::ReleaseDracoAttribute(&attribute);
    }
  }
}

// The four-point grid has no colours, so the two extras get the unique ids 2 and 3.
TEST(DracoAttributeCopyTest, MirroringKeepsTheSignedRangeAndLeavesUnsignedValues) {
  fixtures::DracoFixtureMesh world = fixtures::GridTerrain(1, 1.0f);
  world.extra.push_back(DracoAttributeData::Of(draco::GeometryAttribute::GENERIC, draco::DT_INT16, 1,
                                               std::vector<std::int16_t>{-32768, -5, 0, 32767}));
  world.extra.push_back(DracoAttributeData::Of(draco::GeometryAttribute::GENERIC, draco::DT_UINT16, 1,
                                               std::vector<std::uint16_t>{0, 5, 65535, 1}));
  Decoded decoded(world);
  ASSERT_NE(decoded.mesh, nullptr);
  // Copies one 16-bit component per vertex, mirrored and tightly packed: four vertices at a stride
  // of 2 fill the 8 bytes.
  auto copy = [&](int uniqueId) {
    DracoAttribute* attribute = nullptr;
    EXPECT_TRUE(Native::GetAttributeByUniqueId(decoded.mesh, uniqueId, &attribute));
    std::vector<std::uint16_t> out(4);
    EXPECT_TRUE(Native::CopyAttributeData(decoded.mesh, attribute, reinterpret_cast<std::uint8_t*>(out.data()), 8, 2,
                                          /*flip=*/true, 1));
    Native::ReleaseDracoAttribute(&attribute);
    return out;
  };
  const std::vector<std::uint16_t> mirrored = copy(2);
  std::vector<std::int16_t> asSigned(4);
  // Copies the bits unchanged, so the signed values are read just as the copy wrote them.
  std::memcpy(asSigned.data(), mirrored.data(), 8);
  EXPECT_EQ(asSigned, (std::vector<std::int16_t>{32767, 5, 0, -32767}));  // -(-32768) does not fit: the nearest
  EXPECT_EQ(copy(3), (std::vector<std::uint16_t>{0, 5, 65535, 1}));
}

}  // namespace
}  // namespace Draco
