#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include <memory>

#include "engine/render/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace Talvik::Shared {

// The component's global shader properties and keywords, kept on the CPU side. Once per frame,
// before rendering, what changed is copied into the engine's shader globals and global
// keywords, which every draw sees; nothing here touches a GPU.
// Property ids are the engine's own (Shader::PropertyToID), so materials and blocks share them.
class ShaderGlobalsStore {
 public:
  using Texture = std::shared_ptr<engine::Texture>;
  using Value = std::variant<std::monostate, float, int, engine::Vector4, engine::Color, Texture>;

  static ShaderGlobalsStore& Instance();

  int PropertyToID(std::string_view name);
  // The name an id was resolved from; empty for an unknown id.
  const std::string& PropertyName(int id) const;

  // Writes do not allocate once the id has been resolved here.
  void SetFloat(int id, float value) { Write(id, value); }
  void SetInt(int id, int value) { Write(id, value); }
  void SetVector(int id, const engine::Vector4& value) { Write(id, value); }
  void SetColor(int id, const engine::Color& value) { Write(id, value); }
  void SetTexture(int id, Texture value) { Write(id, std::move(value)); }

  // Reads give the renderer's initial value (zero, none) until something was written.
  float GetFloat(int id) const;
  int GetInt(int id) const;
  engine::Vector4 GetVector(int id) const;
  engine::Color GetColor(int id) const;
  Texture GetTexture(int id) const;
  bool HasValue(int id) const;
  const Value& Get(int id) const;

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::set<std::string, std::less<>>& EnabledKeywords() const { return _keywords; }

  // The level-of-detail cross-fade animation duration, in seconds.
  float LodCrossFadeAnimationDuration() const { return _lodCrossFadeDuration; }
  void SetLodCrossFadeAnimationDuration(float seconds) { _lodCrossFadeDuration = seconds; Touch(); }

  // Grows on every change, so a device can skip copying when nothing moved.
  std::uint64_t Version() const { return _version; }

  // Visits every written property as (id, name, value).
  template <class F>
  void ForEachProperty(F&& visit) const {
    for (std::size_t id = 0; id < _values.size(); ++id)
      if (!std::holds_alternative<std::monostate>(_values[id]))
        visit(static_cast<int>(id), PropertyName(static_cast<int>(id)), _values[id]);
  }

  // Forgets every value and keyword; the ids stay.
  void ClearValues();

  // When Version() moved since the last push: writes every value the engine's shader globals do
  // not hold already; a value forgotten here goes back to zero there, a keyword disabled here is
  // disabled there. Runs in every frame's PreRender phase and before every camera render.
  // Main thread.
  void PushToShaders();

 private:
  template <class T>
  void Write(int id, T value) {
    if (id < 0) return;
    if (id >= static_cast<int>(_values.size())) Grow(id);
    _values[static_cast<std::size_t>(id)] = std::move(value);
    Touch();
  }
  void Grow(int id);
  void Touch() { ++_version; }

  std::vector<Value> _values;
  std::set<std::string, std::less<>> _keywords;
  float _lodCrossFadeDuration = 0.3f;
  std::uint64_t _version = 0;

  std::vector<Value> _pushed;
  std::set<std::string, std::less<>> _pushedKeywords;
  std::uint64_t _pushedVersion = ~std::uint64_t{0};
};

}  // namespace Talvik::Shared
