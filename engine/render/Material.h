/*
 * Holds the values a shader is drawn with, either as a whole material or as a block of overrides
 * for one renderer. Both classes keep them in a ShaderPropertySheet keyed by integer id; the
 * overloads taking a name look the id up through Shader::PropertyToID and call the id version. A
 * material's setters also raise its version through Touch, which is how a device learns that the
 * values it sent are stale. A property block has no such counter.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertySheet.h"

namespace engine {

// Shader by name plus the values and keywords it is drawn with. Renderers hold
// materials through std::shared_ptr; a copy is an independent material.
class Material {
 public:
  explicit Material(std::string_view shaderName);
  // A null shader is accepted: the name and shaderName() are then empty.
  explicit Material(Shader* shader);
  // Copies shader, values, keywords and queue; the name gets "(Clone)" appended.
  Material(const Material& other);
  // With assignment deleted and a copy constructor declared, no move constructor exists either, so
  // std::move on a material still copies it and appends "(Clone)".
  Material& operator=(const Material&) = delete;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); Touch(); }
  Shader* shader() const { return _shader; }
  // The name, values and keywords stay as they were, including a name taken from the former
  // shader.
  void SetShader(Shader* shader) { _shader = shader; Touch(); }
  const std::string& shaderName() const;

  // Renderers with this material, the same mesh and no property block are drawn as one
  // instanced batch (opaque queues only); the shader must place vertices with the instance
  // matrix under INSTANCING_ON (Include/Common.glsl does).
  bool enableInstancing = false;

  // -1 means the shader's own queue (2000, geometry).
  int renderQueue() const { return _renderQueue < 0 ? 2000 : _renderQueue; }
  // Any negative value goes back to the shader's queue: -1 reads as 2000 from renderQueue(), while
  // 2450 reads as 2450.
  void SetRenderQueue(int queue) { _renderQueue = queue; Touch(); }

  // The version moves even when the new value equals the old one, so setting an unchanged value
  // each frame makes the device send the values again.
  void SetFloat(int id, float v) { _properties.SetFloat(id, v); Touch(); }
  // The name is resolved on every call; code that sets a value often can keep the id from
  // Shader::PropertyToID and use the other overload.
  void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
  void SetInt(int id, int v) { _properties.SetInt(id, v); Touch(); }
  void SetInt(std::string_view name, int v) { SetInt(Shader::PropertyToID(name), v); }
  void SetColor(int id, Color v) { _properties.SetColor(id, v); Touch(); }
  void SetColor(std::string_view name, Color v) { SetColor(Shader::PropertyToID(name), v); }
  void SetVector(int id, Vector4 v) { _properties.SetVector(id, v); Touch(); }
  void SetVector(std::string_view name, Vector4 v) { SetVector(Shader::PropertyToID(name), v); }
  void SetMatrix(int id, const Matrix4x4& v) { _properties.SetMatrix(id, v); Touch(); }
  void SetMatrix(std::string_view name, const Matrix4x4& v) { SetMatrix(Shader::PropertyToID(name), v); }
  void SetTexture(int id, std::shared_ptr<Texture> v) { _properties.SetTexture(id, std::move(v)); Touch(); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> v) { SetTexture(Shader::PropertyToID(name), std::move(v)); }
  // Assigning a buffer moves the material's version; new contents written through
  // GraphicsBuffer::SetData move the buffer's own version instead.
  void SetBuffer(int id, std::shared_ptr<GraphicsBuffer> v) { _properties.SetBuffer(id, std::move(v)); Touch(); }
  void SetBuffer(std::string_view name, std::shared_ptr<GraphicsBuffer> v) { SetBuffer(Shader::PropertyToID(name), std::move(v)); }

  float GetFloat(int id) const { return _properties.GetFloat(id); }
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  int GetInt(int id) const { return _properties.GetInt(id); }
  int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
  Color GetColor(int id) const { return _properties.GetColor(id); }
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  Vector4 GetVector(int id) const { return _properties.GetVector(id); }
  Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  std::shared_ptr<Texture> GetTexture(int id) const { return _properties.GetTexture(id); }
  std::shared_ptr<Texture> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
  bool HasProperty(int id) const { return _properties.Has(id); }
  bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

  // The common names.
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  // Looks only at this material's own set; global keywords reach the shader library as a separate
  // set.
  bool IsKeywordEnabled(std::string_view keyword) const { return _keywords.count(keyword) > 0; }
  const KeywordSet& keywords() const { return _keywords; }

  // Read-only, because an edit made past the setters would leave the version unchanged.
  const ShaderPropertySheet& properties() const { return _properties; }
  // Changes with every edit; devices re-send the values when it moves.
  std::uint64_t version() const { return _version; }

 private:
  void Touch() { ++_version; }
  std::string _name;
  // Not owned; may be null, which shaderName() allows for.
  Shader* _shader;
  int _renderQueue = -1;
  ShaderPropertySheet _properties;
  KeywordSet _keywords;
  // Not carried over by a copy, which starts at 1 again, so versions can only be compared for one
  // and the same material.
  std::uint64_t _version = 1;
};

// Per-renderer values that override the material's without copying it.
class MaterialPropertyBlock {
 public:
  // Unlike Material's setters, these leave no trace of a change, so code that caches a block's
  // values has to compare or re-read them.
  void SetFloat(int id, float v) { _properties.SetFloat(id, v); }
  void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
  void SetInt(int id, int v) { _properties.SetInt(id, v); }
  void SetColor(int id, Color v) { _properties.SetColor(id, v); }
  void SetColor(std::string_view name, Color v) { SetColor(Shader::PropertyToID(name), v); }
  void SetVector(int id, Vector4 v) { _properties.SetVector(id, v); }
  void SetVector(std::string_view name, Vector4 v) { SetVector(Shader::PropertyToID(name), v); }
  void SetMatrix(int id, const Matrix4x4& v) { _properties.SetMatrix(id, v); }
  void SetTexture(int id, std::shared_ptr<Texture> v) { _properties.SetTexture(id, std::move(v)); }
  void SetBuffer(int id, std::shared_ptr<GraphicsBuffer> v) { _properties.SetBuffer(id, std::move(v)); }
  void SetBuffer(std::string_view name, std::shared_ptr<GraphicsBuffer> v) { SetBuffer(Shader::PropertyToID(name), std::move(v)); }
  void SetFloatArray(int id, std::span<const float> values) { _properties.SetFloatArray(id, values); }
  void SetFloatArray(std::string_view name, std::span<const float> values) { SetFloatArray(Shader::PropertyToID(name), values); }
  void SetVectorArray(int id, std::span<const Vector4> values) { _properties.SetVectorArray(id, values); }

  float GetFloat(int id) const { return _properties.GetFloat(id); }
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  Color GetColor(int id) const { return _properties.GetColor(id); }
  Vector4 GetVector(int id) const { return _properties.GetVector(id); }
  // Returns a separate vector on each call, so changing it leaves the block as it was.
  std::vector<float> GetFloatArray(int id) const { return _properties.GetFloatArray(id); }
  std::vector<float> GetFloatArray(std::string_view name) const { return GetFloatArray(Shader::PropertyToID(name)); }
  bool HasProperty(int id) const { return _properties.Has(id); }

  bool isEmpty() const { return _properties.empty(); }
  void Clear() { _properties.Clear(); }
  const ShaderPropertySheet& properties() const { return _properties; }

 private:
  ShaderPropertySheet _properties;
};

}  // namespace engine
