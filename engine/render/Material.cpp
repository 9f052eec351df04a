/*
 * Builds materials from a shader or its name and edits their keyword set, moving the version only
 * when the set really changes.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
const std::string NoShader;
}

Material::Material(std::string_view shaderName) : Material(Shader::Find(shaderName)) {}

Material::Material(Shader* shader) : _name(shader ? shader->name() : ""), _shader(shader) {}

Material::Material(const Material& other)
    : _name(other._name + "(Clone)"),
      _shader(other._shader),
      _renderQueue(other._renderQueue),
      _properties(other._properties),
      _keywords(other._keywords) {}

// Returns a reference, so the case without a shader needs a string that outlives the call.
const std::string& Material::shaderName() const { return _shader ? _shader->name() : NoShader; }

void Material::EnableKeyword(std::string_view keyword) {
  if (!keyword.empty() && _keywords.emplace(keyword).second) Touch();
}

void Material::DisableKeyword(std::string_view keyword) {
  auto it = _keywords.find(keyword);
  if (it == _keywords.end()) return;
  _keywords.erase(it);
  Touch();
}

}  // namespace engine
