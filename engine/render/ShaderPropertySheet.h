#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;
class GraphicsBuffer;

using ShaderPropertyValue = std::variant<float, int, Vector4, Matrix4x4, std::shared_ptr<Texture>,
                                         std::shared_ptr<GraphicsBuffer>, std::vector<float>, std::vector<Vector4>>;

// Named shader values by property id: the one store behind materials, property
// blocks and the global state. Colours are stored as vectors, as shaders see them.
class ShaderPropertySheet {
 public:
  void SetFloat(int id, float value) { Set(id, value); }
  void SetInt(int id, int value) { Set(id, value); }
  void SetVector(int id, Vector4 value) { Set(id, value); }
  void SetColor(int id, Color value) { Set(id, Vector4(value)); }
  void SetMatrix(int id, const Matrix4x4& value) { Set(id, value); }
  void SetTexture(int id, std::shared_ptr<Texture> value) { Set(id, std::move(value)); }
  void SetBuffer(int id, std::shared_ptr<GraphicsBuffer> value) { Set(id, std::move(value)); }
  // Arrays keep at most 1023 values, as the original's.
  void SetFloatArray(int id, std::span<const float> values);
  void SetVectorArray(int id, std::span<const Vector4> values);

  // Missing values read as 0 / zero / none; an int reads as a float and back.
  float GetFloat(int id) const;
  int GetInt(int id) const;
  Vector4 GetVector(int id) const;
  Color GetColor(int id) const { return Color(GetVector(id)); }
  Matrix4x4 GetMatrix(int id) const;
  std::shared_ptr<Texture> GetTexture(int id) const;
  std::shared_ptr<GraphicsBuffer> GetBuffer(int id) const;
  std::vector<float> GetFloatArray(int id) const;

  bool Has(int id) const { return _values.count(id) > 0; }
  const ShaderPropertyValue* Find(int id) const;
  void Remove(int id);
  void Clear();
  bool empty() const { return _values.empty(); }
  const std::unordered_map<int, ShaderPropertyValue>& values() const { return _values; }

  // Changes with every write.
  std::uint64_t version() const { return _version; }

 private:
  void Set(int id, ShaderPropertyValue value);
  std::unordered_map<int, ShaderPropertyValue> _values;
  std::uint64_t _version = 1;
};

// Enabled keywords, sorted, for variant keys.
using KeywordSet = std::set<std::string, std::less<>>;

}  // namespace engine
