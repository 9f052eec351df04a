/*
 * Turns the text of a hole record into a HoleInfo in world coordinates. FromJsonString parses and
 * checks the record before it applies the map offset, so a rejected record raises and no
 * half-built one is returned.
 */
#include "src/environment/holemap/HoleInfo.h"

#include <stdexcept>

#include "engine/io/JsonReader.h"

namespace Talvik::Features::HoleMap {

namespace {

// The layout needs both lists; an absent or null one is a record that cannot be used.
void RequireList(const engine::JsonNode& root, std::string_view key) {
  // Key case is ignored, so a record that spells it "doglegs" passes.
  const engine::JsonReadContext keys(engine::JsonKeyMatch::IgnoreCase);
  const engine::JsonNode* member = keys.FindMember(root, key);
  if (member == nullptr || member->is_null()) throw std::invalid_argument("The hole record has no " + std::string(key));
}

}  // namespace

HoleInfo HoleInfo::FromJsonString(std::optional<std::string_view> json, const engine::Vector3& mapOffset) {
  if (!json) throw std::invalid_argument("JSON string must not be null");
  const std::optional<engine::JsonNode> root = engine::JsonText::Parse(*json);
  if (!root || root->is_null()) throw std::invalid_argument("Failed to parse JSON string");

  HoleInfo info;
  engine::JsonReader::ReadNode(*root, info);
  // Checked on the JSON tree, because in the filled object a missing list looks like an empty one.
  // An empty list is accepted.
  RequireList(*root, "Doglegs");
  RequireList(*root, "TeeLocations");
  for (std::size_t i = 0; i < info.Doglegs.size(); ++i)
    if (info.Doglegs[i].Line.empty())
      throw std::invalid_argument("Dogleg " + std::to_string(i) + " of the hole record has no points");

  // The result is ignored, so an unknown order name does not fail the load.
  engine::TryParseEnum(info.DoglegOrder, info.DoglegOrderType);
  for (DoglegInfo& dogleg : info.Doglegs) dogleg.Initialize(mapOffset);
  for (auto& tee : info.TeeLocations) tee.Initialize(mapOffset);
  return info;
}

}  // namespace Talvik::Features::HoleMap
