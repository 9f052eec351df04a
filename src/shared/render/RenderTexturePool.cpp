/*
 * Recycles square render textures by moving them between two parts of one process-wide state: a
 * list of active hand-outs and stacks of idle textures grouped by key. Get takes from the matching
 * stack or creates a texture, then lists it as active under a fresh token; ReturnToPool moves it
 * back only when an active entry matches. The state has no locking. A separate helper reads a
 * texture back and stores it as PNG.
 */
#include "src/shared/render/RenderTexturePool.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/render/Texture2D.h"

namespace Talvik::Shared {

namespace {

// Covers the same five fields as RTKey's equality, so equal keys hash alike. The final doubling
// puts the mipmap flag in the lowest bit, so keys that differ only in mipmaps get different
// hashes.
struct KeyHash {
  std::size_t operator()(const RenderTexturePool::RTKey& k) const {
    std::size_t h = static_cast<std::size_t>(k._width);
    h = h * 31 + static_cast<std::size_t>(k._height);
    h = h * 31 + static_cast<std::size_t>(k._depth);
    h = h * 31 + static_cast<std::size_t>(k._format);
    return h * 2 + (k._useMipMap ? 1 : 0);
  }
};

struct Active {
  std::shared_ptr<engine::RenderTexture> texture;
  std::uint64_t token;
};

// nextToken starts at 1, so a default-made Handout, whose token is 0, matches no entry.
struct State {
  std::unordered_map<RenderTexturePool::RTKey, std::vector<std::shared_ptr<engine::RenderTexture>>, KeyHash> pool;
  std::vector<Active> active;
  bool loggingEnabled = false;
  std::uint64_t nextToken = 1;
};

State& S() {
  static State state;
  return state;
}

// Derives the key from the texture itself, so finding the right stack relies on these getters
// reporting the same values that Get put in the descriptor.
RenderTexturePool::RTKey KeyOf(const engine::RenderTexture& rt) {
  return {rt.width(), rt.height(), rt.depth(), rt.useMipMap(), rt.format()};
}

}  // namespace

std::string RenderTexturePool::RTKey::ToString() const {
  return std::to_string(_width) + "x" + std::to_string(_height) + " d:" + std::to_string(_depth) +
         " f:" + engine::ToString(_format) + " mips:" + (_useMipMap ? "True" : "False");
}

RenderTexturePool::Handout RenderTexturePool::Get(const std::string& newName, int size, int depth, bool useMipMap,
                                                  engine::RenderTextureFormat format) {
  State& s = S();
  const RTKey key{size, size, depth, useMipMap, format};
  const std::uint64_t token = s.nextToken++;
  auto it = s.pool.find(key);
  if (it != s.pool.end() && !it->second.empty()) {
    std::shared_ptr<engine::RenderTexture> rt = std::move(it->second.back());
    it->second.pop_back();
    s.active.push_back({rt, token});
    // Logged before the rename, so that rt->name() still gives the previous holder's name.
    LogStatus("[RTPool] Reused RT " + std::to_string(size) + " d:" + std::to_string(depth) +
              " f:" + engine::ToString(format) + " from " + rt->name() + " for " + newName);
    rt->SetName(newName);
    return {rt, token};
  }
  engine::RenderTextureDescriptor desc;
  desc.width = size;
  desc.height = size;
  desc.depthBufferBits = depth;
  desc.colorFormat = format;
  desc.useMipMap = useMipMap;
  desc.memorylessDepth = depth != 0;
  auto rt = std::make_shared<engine::RenderTexture>(desc);
  rt->SetName(newName);
  rt->Create();
  s.active.push_back({rt, token});
  LogStatus("New RT " + std::to_string(size) + " d:" + std::to_string(depth) + " f:" + engine::ToString(format) +
            " for " + newName);
  return {rt, token};
}

void RenderTexturePool::ReturnToPool(const Handout& handout, bool del) {
  State& s = S();
  if (!handout.texture) return;
  // Both parts must match. If a texture went out with token 5, was taken back and went out again
  // with 6, a late return with 5 finds nothing and changes nothing.
  auto it = std::find_if(s.active.begin(), s.active.end(), [&](const Active& a) {
    return a.texture == handout.texture && a.token == handout.token;
  });
  if (it == s.active.end()) return;
  std::shared_ptr<engine::RenderTexture> rt = it->texture;
  s.active.erase(it);
  if (del) {
    LogStatus("Released and deleted " + rt->name());
    rt->Release();
    return;
  }
  s.pool[KeyOf(*rt)].push_back(rt);
  LogStatus("Released " + rt->name());
}

void RenderTexturePool::ReturnAllActiveTextures() {
  // Works on a copy because ReturnToPool erases from the live list during the loop.
  const std::vector<Active> copy = S().active;
  if (S().loggingEnabled) engine::Log::Info("Clearing " + std::to_string(copy.size()) + " active RTs for reuse");
  for (const Active& a : copy) ReturnToPool({a.texture, a.token}, false);
}

void RenderTexturePool::LogStatus(const std::string& message) {
  const State& s = S();
  if (!s.loggingEnabled) return;
  std::size_t pooled = 0;
  for (const auto& [key, stack] : s.pool) pooled += stack.size();
  engine::Log::Info(message + " | " + std::to_string(pooled) + " pooled in " + std::to_string(s.pool.size()) +
                    " stacks, and " + std::to_string(s.active.size()) + " active");
}

void RenderTexturePool::SetLoggingEnabled(bool enabled) { S().loggingEnabled = enabled; }
std::size_t RenderTexturePool::ActiveCount() { return S().active.size(); }

std::size_t RenderTexturePool::PooledCount(const RTKey& key) {
  auto it = S().pool.find(key);
  return it == S().pool.end() ? 0 : it->second.size();
}

// Token numbering carries on, so a hand-out from before the reset cannot match a later one. The
// logging switch is kept too.
void RenderTexturePool::Reset() {
  S().pool.clear();
  S().active.clear();
}

void RenderTextureUtil::SaveRenderTextureToFile(engine::RenderTexture& renderTexture, const std::string& path) {
  // ReadPixels is given no source; it reads from the active render texture, so this must come
  // first.
  engine::RenderTexture::SetActive(&renderTexture);
  auto tex = std::make_unique<engine::Texture2D>(renderTexture.width(), renderTexture.height());
  tex->ReadPixels(engine::Rect(0, 0, static_cast<float>(renderTexture.width()),
                               static_cast<float>(renderTexture.height())),
                  0, 0);
  tex->Apply();
  const std::vector<std::uint8_t> png = tex->EncodeToPNG();
  // Unbound before the file is written, so a write error cannot leave this texture active.
  engine::RenderTexture::SetActive(nullptr);
  engine::FileIo::WriteAllBytesAtomic(path, png.data(), png.size());
}

}  // namespace Talvik::Shared
