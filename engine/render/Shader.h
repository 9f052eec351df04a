#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/ShaderPropertySheet.h"

namespace engine {

// A shader by name (the GLSL file data/shaders/<name>.glsl on the GL device),
// the property name-to-id table and the global shader state that every draw sees.
class Shader {
 public:
  // The shader of that name, made on first request; the same pointer for the
  // process. An empty name gives none.
  static Shader* Find(std::string_view name);
  const std::string& name() const { return _name; }

  // Ids are stable for the process, never 0 for a non-empty name, and equal names give equal ids.
  static int PropertyToID(std::string_view name);
  // The name an id was made from; empty for an unknown id.
  static const std::string& IDToName(int id);

  static void SetGlobalFloat(int id, float value);
  static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
  static void SetGlobalInt(int id, int value);
  static void SetGlobalInt(std::string_view name, int value) { SetGlobalInt(PropertyToID(name), value); }
  static void SetGlobalVector(int id, Vector4 value);
  static void SetGlobalVector(std::string_view name, Vector4 value) { SetGlobalVector(PropertyToID(name), value); }
  static void SetGlobalColor(int id, Color value);
  static void SetGlobalColor(std::string_view name, Color value) { SetGlobalColor(PropertyToID(name), value); }
  static void SetGlobalMatrix(int id, const Matrix4x4& value);
  static void SetGlobalMatrix(std::string_view name, const Matrix4x4& value) { SetGlobalMatrix(PropertyToID(name), value); }
  static void SetGlobalTexture(int id, std::shared_ptr<Texture> value);
  static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> value) {
    SetGlobalTexture(PropertyToID(name), std::move(value));
  }
  static void SetGlobalBuffer(int id, std::shared_ptr<GraphicsBuffer> value);
  static void SetGlobalFloatArray(int id, std::span<const float> values);

  static float GetGlobalFloat(int id);
  static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
  static int GetGlobalInt(int id);
  static int GetGlobalInt(std::string_view name) { return GetGlobalInt(PropertyToID(name)); }
  static Vector4 GetGlobalVector(int id);
  static Vector4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
  static Color GetGlobalColor(int id);
  static Color GetGlobalColor(std::string_view name) { return GetGlobalColor(PropertyToID(name)); }
  static Matrix4x4 GetGlobalMatrix(int id);
  static std::shared_ptr<Texture> GetGlobalTexture(int id);
  static std::shared_ptr<Texture> GetGlobalTexture(std::string_view name) { return GetGlobalTexture(PropertyToID(name)); }

  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);

  static const ShaderPropertySheet& globals();
  static const KeywordSet& globalKeywords();
  // Changes with every global value or keyword write.
  static std::uint64_t globalVersion();
  // Forgets every global value and keyword (tests, shutdown); ids stay.
  static void ResetGlobals();

  explicit Shader(std::string name) : _name(std::move(name)) {}

 private:
  std::string _name;
};

}  // namespace engine
