#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A 32-bit set of layers (bit n = layer n). Layer names come from the project's layer table.
struct LayerMask {
  std::int32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(std::int32_t v) : value(v) {}
  constexpr operator std::int32_t() const { return value; }

  // -1 when the name is not in the table.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // Unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  // The project's layer table; layers 0-31. Built-in names: 0 "Default", 1 "TransparentFX",
  // 2 "Ignore Raycast", 4 "Water", 5 "UI".
  static void SetLayerName(int layer, std::string name);
  static void ResetLayerNames();
};

}  // namespace engine
