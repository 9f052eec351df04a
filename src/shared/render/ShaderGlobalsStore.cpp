#include "src/shared/render/ShaderGlobalsStore.h"

#include "engine/render/Shader.h"

namespace Talvik::Shared {

ShaderGlobalsStore& ShaderGlobalsStore::Instance() {
  static ShaderGlobalsStore store;
  return store;
}

int ShaderGlobalsStore::PropertyToID(std::string_view name) {
  int id = engine::Shader::PropertyToID(name);
  if (id >= static_cast<int>(_values.size())) Grow(id);
  return id;
}

void ShaderGlobalsStore::Grow(int id) { _values.resize(static_cast<std::size_t>(id) + 1); }

const std::string& ShaderGlobalsStore::PropertyName(int id) const { return engine::Shader::IDToName(id); }

const ShaderGlobalsStore::Value& ShaderGlobalsStore::Get(int id) const {
  static const Value none;
  if (id < 0 || id >= static_cast<int>(_values.size())) return none;
  return _values[static_cast<std::size_t>(id)];
}

bool ShaderGlobalsStore::HasValue(int id) const { return !std::holds_alternative<std::monostate>(Get(id)); }

float ShaderGlobalsStore::GetFloat(int id) const {
  const Value& v = Get(id);
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  return 0.0f;
}

int ShaderGlobalsStore::GetInt(int id) const {
  const Value& v = Get(id);
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
  return 0;
}

engine::Vector4 ShaderGlobalsStore::GetVector(int id) const {
  const Value& v = Get(id);
  if (auto* p = std::get_if<engine::Vector4>(&v)) return *p;
  if (auto* c = std::get_if<engine::Color>(&v)) return {c->r, c->g, c->b, c->a};
  return engine::Vector4::zero();
}

engine::Color ShaderGlobalsStore::GetColor(int id) const {
  const Value& v = Get(id);
  if (auto* c = std::get_if<engine::Color>(&v)) return *c;
  if (auto* p = std::get_if<engine::Vector4>(&v)) return engine::Color(*p);
  return {};
}

ShaderGlobalsStore::Texture ShaderGlobalsStore::GetTexture(int id) const {
  const Value& v = Get(id);
  if (auto* t = std::get_if<Texture>(&v)) return *t;
  return {};
}

void ShaderGlobalsStore::EnableKeyword(std::string_view keyword) {
  if (_keywords.find(keyword) != _keywords.end()) return;
  _keywords.emplace(keyword);
  Touch();
}

void ShaderGlobalsStore::DisableKeyword(std::string_view keyword) {
  auto it = _keywords.find(keyword);
  if (it == _keywords.end()) return;
  _keywords.erase(it);
  Touch();
}

bool ShaderGlobalsStore::IsKeywordEnabled(std::string_view keyword) const {
  return _keywords.find(keyword) != _keywords.end();
}

void ShaderGlobalsStore::ClearValues() {
  for (auto& v : _values) v = std::monostate{};
  _keywords.clear();
  _lodCrossFadeDuration = 0.3f;
  Touch();
}

}  // namespace Talvik::Shared
