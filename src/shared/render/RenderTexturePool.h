#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/RenderTexture.h"

namespace Talvik::Shared {

// Square render textures handed out and taken back for reuse, so large bake and snapshot
// targets are allocated once per size and kind. Every hand-out carries a token: a return
// only counts with the token of the texture's current hand-out, so a holder that returns
// late (after a hole load took its texture back and gave it to someone else) cannot pool
// a texture that is in use again. Main thread only.
class RenderTexturePool {
 public:
  struct RTKey {
    int _width = 0;
    int _height = 0;
    int _depth = 0;
    bool _useMipMap = false;
    engine::RenderTextureFormat _format = engine::RenderTextureFormat::ARGB32;

    bool operator==(const RTKey&) const = default;
    // "{w}x{h} d:{depth} f:{format} mips:{True|False}"
    std::string ToString() const;
  };

  // One hand-out: the texture and the token that returns it.
  struct Handout {
    std::shared_ptr<engine::RenderTexture> texture;
    std::uint64_t token = 0;
    explicit operator bool() const { return texture != nullptr; }
  };

  RenderTexturePool() = delete;

  // Pops the last texture returned under the key (not cleared), else creates one on the GPU
  // (memoryless depth when depth is not 0); either way it is now active, named newName.
  static Handout Get(const std::string& newName, int size, int depth, bool useMipMap,
                     engine::RenderTextureFormat format);
  // Ignored unless the texture is active under this hand-out's token. With del the texture
  // is released and forgotten; otherwise it is pushed onto its key's stack.
  static void ReturnToPool(const Handout& handout, bool del);
  // Every active texture back to its stack, in hand-out order; their tokens go stale.
  static void ReturnAllActiveTextures();
  static void LogStatus(const std::string& message);

  static void SetLoggingEnabled(bool enabled);
  static std::size_t ActiveCount();
  static std::size_t PooledCount(const RTKey& key);
  // Forgets every pooled and active texture (tests).
  static void Reset();
};

class RenderTextureUtil {
 public:
  RenderTextureUtil() = delete;
  // Reads the texture back as 8-bit RGBA and writes a PNG at path; file errors pass through.
  static void SaveRenderTextureToFile(engine::RenderTexture& renderTexture, const std::string& path);
};

}  // namespace Talvik::Shared
