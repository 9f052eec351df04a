#pragma once
// Shares the ground's triangles out among surfaces whose edges follow their shapes.
//
// Every piece of ground starts unclaimed; Claim(shape, owner) gives the part inside the
// shape to owner, cutting each piece whose corners lie on both sides of the outline along
// the chord where the outline crosses its edges. Claims paint over earlier ones. A cut
// point is found once per edge and shape and shared by the pieces on both sides, so the
// pieces tile the ground: neighbours share their edges, with no gap or overlap.
//
//   GroundPartition partition(ground);
//   partition.Claim(fairway, 0);
//   partition.Claim(green, 1);
//   for (const auto& piece : partition.Pieces()) ...  // owner -1: nobody's (the rough)

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "tools/holebuilder/Geometry.h"
#include "tools/holebuilder/Shape.h"

namespace Talvik::Tools {

// A triangulated ground: positions, their normals, triangles wound as in WorldMesh.
struct GroundMesh {
  std::vector<Vec3d> positions;
  std::vector<Vec3f> normals;
  std::vector<Triangle> triangles;
};

class GroundPartition {
 public:
  struct Piece {
    Triangle corners;  // points of the partition
    std::int32_t owner = -1;
  };

  explicit GroundPartition(const GroundMesh& ground);

  // Gives owner what of the ground lies inside shape; returns the area it took.
  double Claim(const Shape& shape, std::int32_t owner);

  const std::vector<Piece>& Pieces() const { return _pieces; }
  std::size_t PointCount() const { return _positions.size(); }
  const Vec3d& Position(std::uint32_t point) const { return _positions[point]; }
  const Vec3f& Normal(std::uint32_t point) const { return _normals[point]; }
  // Horizontal area of a piece.
  double Area(const Piece& piece) const;

 private:
  std::uint32_t CutPoint(std::uint32_t a, std::uint32_t b, const Shape& shape, bool insideA);

  std::unordered_map<std::uint64_t, std::uint32_t> _cuts;  // by edge, for the claim under way
  std::vector<Vec3d> _positions;
  std::vector<Vec3f> _normals;
  std::vector<Piece> _pieces;
};

}  // namespace Talvik::Tools
