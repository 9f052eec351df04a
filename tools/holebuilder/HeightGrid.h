#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/holebuilder/GroundPartition.h"
#include "tools/holebuilder/HeightPrimitive.h"
#include "tools/holebuilder/HoleDescription.h"

namespace Talvik::Tools {

// The ground of a described hole: heights of a regular grid of vertices
// (i along x, j along z), each cell split into two triangles; around it the
// apron's coarser cells, those beside the grid fanned from their centres to
// take in the grid's edge vertices, so the two meet without cracks.
class HeightGrid {
 public:
  HeightGrid(const GridSpec& spec, const std::vector<HeightPrimitive>& primitives);

  std::int32_t CellsX() const { return _spec.cellsX; }
  std::int32_t CellsZ() const { return _spec.cellsZ; }
  std::int64_t CellCount() const { return static_cast<std::int64_t>(_spec.cellsX) * _spec.cellsZ; }
  std::int64_t VertexCount() const { return static_cast<std::int64_t>(_spec.cellsX + 1) * (_spec.cellsZ + 1); }
  std::int64_t VertexIndex(std::int32_t i, std::int32_t j) const {
    return static_cast<std::int64_t>(j) * (_spec.cellsX + 1) + i;
  }

  Vec3f Position(std::int64_t vertex) const;
  Vec3f Normal(std::int64_t vertex) const;
  // The four corners of a cell as (i, j) = (0,0), (0,1), (1,0), (1,1).
  std::array<std::int64_t, 4> CellCorners(std::int64_t cell) const;

  // The whole ground as triangles (the grid's vertices first, in VertexIndex order).
  const GroundMesh& Ground() const { return _ground; }

  // Height of the triangulated ground at p; none off the ground.
  std::optional<float> GroundHeight(Vec2d p) const;

 private:
  double X(std::int32_t i) const { return _spec.min.x + i * _spec.spacing; }
  double Z(std::int32_t j) const { return _spec.min.z + j * _spec.spacing; }
  float HeightAt(std::int32_t i, std::int32_t j) const { return _heights[VertexIndex(i, j)]; }

  void AddApron(const LatticeSpec& apron, const std::vector<HeightPrimitive>& primitives);
  std::optional<float> ApronHeight(Vec2d p) const;

  GridSpec _spec;
  std::vector<float> _heights;
  GroundMesh _ground;
  // The apron's triangles of each of its cells (first triangle, count); none inside the grid.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> _apronCells;
};

}  // namespace Talvik::Tools
