/*
 * Turns a hole description into two JSON texts, one for the hole map and one for the hole. Both
 * are gathered in an ordered_json, so keys come out in the order they are assigned here. Only
 * dogleg and tee points are shifted by the map offset; the hole-map record writes its vectors
 * unchanged.
 */
#include "tools/holebuilder/HoleRecords.h"

#include <nlohmann/json.hpp>

namespace Talvik::Tools {

namespace {

using ordered_json = nlohmann::ordered_json;

ordered_json Vector(const Vec3d& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

// Y in the record is the world z, not a height: with a map offset of (100, 5, 200), world point
// [10, 20] becomes X 110, Y 220.
ordered_json MapPoint(const Vec2d& world, const Vec3d& mapOffset) {
  return {{"X", world.x + mapOffset.x}, {"Y", world.z + mapOffset.z}};
}

}  // namespace

// The caller passes mapSize because the description's own is optional.
std::string HolemapRecordJson(const HoleDescription& description, const Vec3d& mapSize) {
  const HolemapSpec& holemap = description.holemap;
  ordered_json record;
  record["mapOffset"] = Vector(holemap.mapOffset);
  record["mapSize"] = Vector(mapSize);
  record["reflectionProbePoint"] = Vector(holemap.reflectionProbePoint);
  record["oceanVersion"] = holemap.oceanVersion;
  return record.dump(2) + "\n";
}

std::string HoleRecordJson(const HoleDescription& description) {
  const HoleSpec& hole = description.hole;
  const Vec3d& offset = description.holemap.mapOffset;
  // Made an array up front, since a default json value is null; a hole without doglegs then gets
  // [].
  ordered_json doglegs = ordered_json::array();
  for (const DoglegSpec& dogleg : description.doglegs) {
    ordered_json line = ordered_json::array();
    for (const Vec2d& point : dogleg.points) line.push_back(MapPoint(point, offset));
    doglegs.push_back({{"GlobalId", dogleg.id}, {"Line", std::move(line)}});
  }
  ordered_json tees = ordered_json::array();
  for (const TeeSpec& tee : description.tees) {
    ordered_json entry = {{"Sets", tee.sets}};
    // Merges X and Y into the entry itself, after Sets, instead of nesting them.
    entry.update(MapPoint(tee.at, offset));
    tees.push_back(std::move(entry));
  }
  ordered_json record;
  record["GlobalId"] = hole.globalId;
  record["HoleNumber"] = hole.holeNumber;
  record["Doglegs"] = std::move(doglegs);
  record["TeeLocations"] = std::move(tees);
  record["DoglegOrder"] = hole.doglegOrder;
  record["DoglegOrderType"] = hole.doglegOrderType;
  record["Biome"] = hole.biome;
  record["ProviderId"] = hole.providerId;
  record["HasTargets"] = hole.hasTargets;
  record["RefLat"] = hole.refLat;
  record["RefLon"] = hole.refLon;
  record["CourseGenVersion"] = hole.courseGenVersion;
  return record.dump(2) + "\n";
}

}  // namespace Talvik::Tools
