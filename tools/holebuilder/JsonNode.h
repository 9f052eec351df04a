#pragma once
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/holebuilder/Geometry.h"

namespace Talvik::Tools {

// A value of the description with its path ("terrain.surfaces[2].shape"), so
// that every complaint names the key it is about. Failures raise HoleBuildError.
class JsonNode {
 public:
  JsonNode(const nlohmann::json& value, std::string path);

  const std::string& Path() const { return _path; }
  bool IsObject() const { return _value->is_object(); }

  // Members of an object; Require() also checks that the node is an object
  // holding no keys but the allowed ones.
  void RequireObject(std::initializer_list<const char*> allowedKeys) const;
  JsonNode Member(const char* key) const;
  std::optional<JsonNode> OptionalMember(const char* key) const;

  double Number() const;  // finite and within +-1e7
  std::int64_t Integer(std::int64_t min, std::int64_t max) const;
  bool Bool() const;
  std::string String() const;
  std::vector<JsonNode> Array(size_t minSize, size_t maxSize) const;
  Vec2d Point2() const;  // [x, z]
  Vec3d Point3() const;  // [x, y, z]

  [[noreturn]] void Fail(const std::string& problem) const;

 private:
  const nlohmann::json* _value;
  std::string _path;
};

}  // namespace Talvik::Tools
