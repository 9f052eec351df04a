/*
 * Keeps one variant value per id in a hash map, with a version counter that lets a holder see that
 * something was written. Typed setters go through Set, which replaces the value whatever type it
 * had. Typed getters go through Find and fall back to a default when the id is missing or holds
 * another type; only float and int convert into each other.
 */
#include "engine/render/ShaderPropertySheet.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::size_t MaxArrayLength = 1023;
}

// The version moves even when the new value equals the old one.
void ShaderPropertySheet::Set(int id, ShaderPropertyValue value) {
  _values[id] = std::move(value);
  ++_version;
}

// Longer input is cut, not refused: 1500 floats keep the first 1023.
void ShaderPropertySheet::SetFloatArray(int id, std::span<const float> values) {
  Set(id, std::vector<float>(values.begin(), values.begin() + std::min(values.size(), MaxArrayLength)));
}

void ShaderPropertySheet::SetVectorArray(int id, std::span<const Vector4> values) {
  Set(id, std::vector<Vector4>(values.begin(), values.begin() + std::min(values.size(), MaxArrayLength)));
}

// The pointer refers into the map, so it is good only until that id is removed or the sheet is
// cleared.
const ShaderPropertyValue* ShaderPropertySheet::Find(int id) const {
  auto it = _values.find(id);
  return it == _values.end() ? nullptr : &it->second;
}

float ShaderPropertySheet::GetFloat(int id) const {
  const ShaderPropertyValue* v = Find(id);
  if (!v) return 0.0f;
  if (auto* f = std::get_if<float>(v)) return *f;
  if (auto* i = std::get_if<int>(v)) return static_cast<float>(*i);
  return 0.0f;
}

int ShaderPropertySheet::GetInt(int id) const {
  const ShaderPropertyValue* v = Find(id);
  if (!v) return 0;
  if (auto* i = std::get_if<int>(v)) return *i;
  // Casting NaN or an out-of-range float to int is undefined in C++, so those read as 0; 2.9 reads
  // as 2.
  if (auto* f = std::get_if<float>(v)) return (*f == *f && *f > -2147483648.0f && *f < 2147483648.0f) ? static_cast<int>(*f) : 0;
  return 0;
}

Vector4 ShaderPropertySheet::GetVector(int id) const {
  const ShaderPropertyValue* v = Find(id);
  if (auto* p = v ? std::get_if<Vector4>(v) : nullptr) return *p;
  return Vector4(0, 0, 0, 0);
}

Matrix4x4 ShaderPropertySheet::GetMatrix(int id) const {
  const ShaderPropertyValue* v = Find(id);
  if (auto* p = v ? std::get_if<Matrix4x4>(v) : nullptr) return *p;
  // The fallback is identity, not a zero matrix.
  return Matrix4x4::identity();
}

std::shared_ptr<Texture> ShaderPropertySheet::GetTexture(int id) const {
  const ShaderPropertyValue* v = Find(id);
  if (auto* p = v ? std::get_if<std::shared_ptr<Texture>>(v) : nullptr) return *p;
  return nullptr;
}

std::shared_ptr<GraphicsBuffer> ShaderPropertySheet::GetBuffer(int id) const {
  const ShaderPropertyValue* v = Find(id);
  if (auto* p = v ? std::get_if<std::shared_ptr<GraphicsBuffer>>(v) : nullptr) return *p;
  return nullptr;
}

std::vector<float> ShaderPropertySheet::GetFloatArray(int id) const {
  const ShaderPropertyValue* v = Find(id);
  if (auto* p = v ? std::get_if<std::vector<float>>(v) : nullptr) return *p;
  return {};
}

void ShaderPropertySheet::Remove(int id) {
  if (_values.erase(id)) ++_version;
}

void ShaderPropertySheet::Clear() {
  _values.clear();
  ++_version;
}

}  // namespace engine
