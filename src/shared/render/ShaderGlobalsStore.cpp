/*
 * Keeps a CPU-side table of shader globals indexed by the engine's property ids, plus a keyword
 * set and the cross-fade time, and mirrors them into the engine. Changes raise a version;
 * PushToShaders compares it with the last pushed one and then writes the values and keywords the
 * engine does not already hold. The first Instance call installs the hooks that run the push.
 */
#include "src/shared/render/ShaderGlobalsStore.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Shader.h"

namespace Talvik::Shared {
namespace {

// Before the render hooks, so every camera of the frame sees the frame's values.
constexpr int PushPriority = -1000;

// Whether the engine's global `id` already holds `value`.
bool EngineHolds(int id, const ShaderGlobalsStore::Value& value) {
  using engine::Shader;
  // The comparison is exact, with no tolerance; a NaN never equals itself, so it is rewritten on
  // every push that gets this far.
  if (auto* f = std::get_if<float>(&value)) return Shader::GetGlobalFloat(id) == *f;
  if (auto* i = std::get_if<int>(&value)) return Shader::GetGlobalInt(id) == *i;
  if (auto* v = std::get_if<engine::Vector4>(&value)) {
    const engine::Vector4 w = Shader::GetGlobalVector(id);
    return v->x == w.x && v->y == w.y && v->z == w.z && v->w == w.w;
  }
  if (auto* c = std::get_if<engine::Color>(&value)) {
    const engine::Color d = Shader::GetGlobalColor(id);
    return c->r == d.r && c->g == d.g && c->b == d.b && c->a == d.a;
  }
  if (auto* t = std::get_if<ShaderGlobalsStore::Texture>(&value)) return Shader::GetGlobalTexture(id) == *t;
  return true;
}

// Writes `value` into the engine's global `id`; an unset value clears what `previous` wrote.
void WriteGlobal(int id, const ShaderGlobalsStore::Value& value, const ShaderGlobalsStore::Value& previous) {
  // An unset value has no type of its own, so the last pushed value picks the setter: if 5.0f was
  // pushed and the slot is now empty, this calls SetGlobalFloat(id, 0). If both are empty, no
  // branch matches and nothing is written.
  const ShaderGlobalsStore::Value& kind = std::holds_alternative<std::monostate>(value) ? previous : value;
  const bool unset = &kind != &value;
  if (auto* f = std::get_if<float>(&kind)) engine::Shader::SetGlobalFloat(id, unset ? 0.0f : *f);
  else if (auto* i = std::get_if<int>(&kind)) engine::Shader::SetGlobalInt(id, unset ? 0 : *i);
  else if (auto* v = std::get_if<engine::Vector4>(&kind)) engine::Shader::SetGlobalVector(id, unset ? engine::Vector4::zero() : *v);
  else if (auto* c = std::get_if<engine::Color>(&kind)) engine::Shader::SetGlobalColor(id, unset ? engine::Color(0, 0, 0, 0) : *c);
  else if (auto* t = std::get_if<ShaderGlobalsStore::Texture>(&kind)) engine::Shader::SetGlobalTexture(id, unset ? nullptr : *t);
}

}  // namespace

ShaderGlobalsStore& ShaderGlobalsStore::Instance() {
  static ShaderGlobalsStore store;
  // Hooks outlive runtime restarts, so one for the process.
  static const int hook = engine::Runtime::AddPhaseHook(
      engine::Runtime::Phase::PreRender, [] { Instance().PushToShaders(); }, PushPriority);
  // Cameras rendered on demand mid-frame (snapshots, bakes) must see what was written since
  // the frame's push, not the previous frame's values.
  static const engine::EventToken perCamera =
      engine::Camera::onPreRender().Add([](engine::Camera*) { Instance().PushToShaders(); });
  (void)hook;
  (void)perCamera;
  return store;
}

void ShaderGlobalsStore::PushToShaders() {
  // _pushedVersion starts at the largest 64-bit value, so the first call gets past this even at
  // version 0. While nothing here changes, further calls cost one comparison.
  if (_version == _pushedVersion) return;
  if (_pushed.size() < _values.size()) _pushed.resize(_values.size());
  // Compared with the engine's own values, so a reset or another writer there is mended too.
  for (std::size_t id = 0; id < _values.size(); ++id) {
    const Value& value = _values[id];
    const bool unset = std::holds_alternative<std::monostate>(value);
    // An empty slot is settled only if nothing was pushed for it earlier; otherwise it has to be
    // zeroed once, after which its _pushed entry is empty too.
    if (unset ? std::holds_alternative<std::monostate>(_pushed[id]) : EngineHolds(static_cast<int>(id), value)) {
      _pushed[id] = value;
      continue;
    }
    WriteGlobal(static_cast<int>(id), value, _pushed[id]);
    _pushed[id] = value;
  }
  // Only keywords from the previous push are switched off, so ones enabled purely elsewhere are
  // left alone.
  for (const std::string& keyword : _pushedKeywords)
    if (!_keywords.count(keyword)) engine::Shader::DisableKeyword(keyword);
  for (const std::string& keyword : _keywords)
    if (!engine::Shader::IsKeywordEnabled(keyword)) engine::Shader::EnableKeyword(keyword);
  _pushedKeywords = _keywords;
  engine::LODGroup::crossFadeAnimationDuration = _lodCrossFadeDuration;
  // Recorded last, so a push cut short by an exception is tried again in full.
  _pushedVersion = _version;
}

int ShaderGlobalsStore::PropertyToID(std::string_view name) {
  int id = engine::Shader::PropertyToID(name);
  if (id >= static_cast<int>(_values.size())) Grow(id);
  return id;
}

// Called only with an id at or past the end, so it never shrinks the table; new slots start unset.
// Growing can move the storage, so a reference from Get must not be held across it.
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
  // Returning without Touch keeps the version still, so a repeated enable causes no push.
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

// The table keeps its length so resolved ids stay valid, and _pushed is left untouched because the
// next push needs it to know which engine globals to zero.
void ShaderGlobalsStore::ClearValues() {
  for (auto& v : _values) v = std::monostate{};
  _keywords.clear();
  _lodCrossFadeDuration = 0.3f;
  Touch();
}

}  // namespace Talvik::Shared
