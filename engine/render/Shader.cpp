/*
 * Keeps the process-wide shader state: the table of property names and ids, the global property
 * values, the enabled keywords and the shaders by name. Callers turn a name into an id once with
 * PropertyToID and use that id with the global setters and getters. Changes to keywords raise a
 * counter that globalVersion adds to the version of the values, so a reader can compare one number
 * to see whether its copy is out of date. Only the id table is guarded by a lock.
 */
#include "engine/render/Shader.h"

#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Together with std::equal_to<>, is_transparent lets the map look up a string_view without
// building a std::string for each search.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct IdTable {
  std::mutex mutex;  // ids may be asked for off the main thread (static set-ups)
  std::unordered_map<std::string, int, StringHash, std::equal_to<>> ids;
  // An id is an index into this list. Slot 0 is filled from the start, so the first name gets id 1
  // and 0 stays free to mean no property.
  std::vector<std::string> names{""};
};

IdTable& Ids() {
  static IdTable table;
  return table;
}

struct GlobalState {
  ShaderPropertySheet values;
  KeywordSet keywords;
  std::uint64_t keywordVersion = 0;
  std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
};

GlobalState& Globals() {
  static GlobalState state;
  return state;
}

}  // namespace

// An unknown name creates its shader, so only an empty name gives null. The map holds unique_ptrs
// and nothing here erases them, so the same name keeps giving the same pointer, even after
// ResetGlobals.
Shader* Shader::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  auto& shaders = Globals().shaders;
  auto it = shaders.find(name);
  if (it != shaders.end()) return it->second.get();
  return shaders.emplace(std::string(name), std::make_unique<Shader>(std::string(name))).first->second.get();
}

int Shader::PropertyToID(std::string_view name) {
  auto& t = Ids();
  // Held across both the search and the insert; otherwise two threads could give one name two ids.
  std::lock_guard lock(t.mutex);
  auto it = t.ids.find(name);
  if (it != t.ids.end()) return it->second;
  // The size before the append is the index the new name is about to get, so this line must stay
  // ahead of emplace_back.
  int id = static_cast<int>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(std::string(name), id);
  return id;
}

const std::string& Shader::IDToName(int id) {
  auto& t = Ids();
  std::lock_guard lock(t.mutex);
  // Zero, negative and too large ids all get the entry in slot 0 instead of reading outside the
  // list.
  if (id <= 0 || id >= static_cast<int>(t.names.size())) return t.names[0];
  return t.names[static_cast<std::size_t>(id)];
}

void Shader::SetGlobalFloat(int id, float value) { Globals().values.SetFloat(id, value); }
void Shader::SetGlobalInt(int id, int value) { Globals().values.SetInt(id, value); }
void Shader::SetGlobalVector(int id, Vector4 value) { Globals().values.SetVector(id, value); }
void Shader::SetGlobalColor(int id, Color value) { Globals().values.SetColor(id, value); }
void Shader::SetGlobalMatrix(int id, const Matrix4x4& value) { Globals().values.SetMatrix(id, value); }
void Shader::SetGlobalTexture(int id, std::shared_ptr<Texture> value) { Globals().values.SetTexture(id, std::move(value)); }
void Shader::SetGlobalBuffer(int id, std::shared_ptr<GraphicsBuffer> value) { Globals().values.SetBuffer(id, std::move(value)); }
void Shader::SetGlobalFloatArray(int id, std::span<const float> values) { Globals().values.SetFloatArray(id, values); }

float Shader::GetGlobalFloat(int id) { return Globals().values.GetFloat(id); }
int Shader::GetGlobalInt(int id) { return Globals().values.GetInt(id); }
Vector4 Shader::GetGlobalVector(int id) { return Globals().values.GetVector(id); }
Color Shader::GetGlobalColor(int id) { return Globals().values.GetColor(id); }
Matrix4x4 Shader::GetGlobalMatrix(int id) { return Globals().values.GetMatrix(id); }
std::shared_ptr<Texture> Shader::GetGlobalTexture(int id) { return Globals().values.GetTexture(id); }

void Shader::EnableKeyword(std::string_view keyword) {
  if (keyword.empty()) return;
  // Counts only a keyword that was really added. Enabling one twice and then disabling it raises
  // the version by 2, not 3.
  if (Globals().keywords.emplace(keyword).second) ++Globals().keywordVersion;
}

void Shader::DisableKeyword(std::string_view keyword) {
  auto& k = Globals().keywords;
  auto it = k.find(keyword);
  if (it == k.end()) return;
  k.erase(it);
  ++Globals().keywordVersion;
}

bool Shader::IsKeywordEnabled(std::string_view keyword) { return Globals().keywords.count(keyword) > 0; }

const ShaderPropertySheet& Shader::globals() { return Globals().values; }
const KeywordSet& Shader::globalKeywords() { return Globals().keywords; }
// The sum changes when either part grows, which holds only while neither counter goes back; a fall
// in one could hide a rise in the other.
std::uint64_t Shader::globalVersion() { return Globals().values.version() + Globals().keywordVersion; }

void Shader::ResetGlobals() {
  Globals().values.Clear();
  Globals().keywords.clear();
  // Raised rather than set to zero, so that a version seen before the reset is not met again by
  // the keyword counter.
  ++Globals().keywordVersion;
}

}  // namespace engine
