#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/RectInt.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderPropertySheet.h"

namespace engine {

// Draws nothing and records what the last frame drew, so tests can assert what would be drawn.
// Passes and blits hold the current frame's (they start over at the first of a frame after
// Present); renders outside the frame loop (a bake at load) add to them until the next frame.
// Every list is bounded (the oldest half goes past MaxRecords), so a long headless run stays small.
// Uploads and transform pushes are counted with the same rules as the GL device:
// a mesh when it is new or its version moved, a renderer's matrix when it changed.
class NullDevice final : public RenderDevice {
 public:
  struct Draw {
    std::string object;
    std::string mesh;
    std::string material;
    std::string shader;
    KeywordSet keywords;  // the material's and the global ones
    int subMesh = 0;
    int queue = 0;
    int instanceCount = 1;
    bool instanced = false;
    bool indirect = false;
    Vector3 boundsCenter;
    float lodFade = 1.0f;
  };
  struct Pass {
    std::string camera;
    std::string target;  // the render texture's name, or "display"
    int display = 0;
    int cubeFace = -1;
    int width = 0;
    int height = 0;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color clearColor;
    bool fog = false;
    std::vector<Draw> draws;
  };
  struct Allocation {
    std::string name;
    int width = 0;
    int height = 0;
    int depth = 0;
    RenderTextureFormat format = RenderTextureFormat::ARGB32;
    bool useMipMap = false;
    bool memorylessDepth = false;
  };
  // A texture's pixels sent as the GL device would send them: all of them, or one rectangle.
  struct TextureUpload {
    std::string texture;
    bool whole = true;
    RectInt region;  // when not whole
  };
  struct BlitRecord {
    std::string source;
    std::string destination;
    std::string material;
  };

  const char* name() const override { return "null"; }
  bool drawsPixels() const override { return false; }
  void RenderPass(const CameraPass& pass, std::span<const DrawItem> draws) override;
  bool CreateRenderTexture(RenderTexture& texture) override;
  void ReleaseRenderTexture(RenderTexture& texture) override;
  void Blit(Texture* source, RenderTexture* destination, Material* material) override;
  bool ReadPixels(RenderTexture* source, std::vector<std::uint8_t>& rgba, int& width, int& height) override;
  void SetDisplaySize(int width, int height) override;
  int displayWidth() const override { return _width; }
  int displayHeight() const override { return _height; }
  void SetExtraDisplaySize(int display, int width, int height) override;
  int extraDisplayWidth(int display) const override;
  int extraDisplayHeight(int display) const override;
  bool ReadDisplayPixels(int display, std::vector<std::uint8_t>& rgba, int& width, int& height) override;
  void Present() override {
    if (drawsDisplays()) ++presents;
    _frameEnded = true;
  }
  void ForgetTexture(std::uint64_t id) override {
    _live.erase(id);
    _textures.erase(id);
    _texels.erase(id);
  }
  // Texels exist only where a CPU kernel wrote them (or a copy carried them); a copy or a
  // blit through a material carries them over as they are, the material's effect aside.
  bool ReadTexels(RenderTexture& texture, std::vector<float>& rgba) override;
  void WriteTexels(RenderTexture& texture, std::span<const float> rgba) override;
  void ForgetBuffer(std::uint64_t) override {}

  std::vector<Pass> passes;  // this frame's
  std::vector<Allocation> allocations;  // creations and releases, in order
  std::vector<std::string> releases;
  std::vector<BlitRecord> blits;  // this frame's
  std::vector<TextureUpload> textureUploads;  // this frame's, of the textures the draws sample, in order
  int meshUploads = 0;
  int transformPushes = 0;
  int presents = 0;
  // Textures created on this device and not released.
  int liveTextureCount() const { return static_cast<int>(_live.size()); }
  void ClearRecords();
  static constexpr std::size_t MaxRecords = 4096;

 private:
  int _width = 1280;
  int _height = 720;
  std::map<int, std::pair<int, int>> _extra;  // display -> size
  std::map<std::uint64_t, Allocation> _live;
  struct HeldMesh {
    std::weak_ptr<Mesh> owner;  // a new mesh at a freed address is new
    std::uint64_t version = 0;
  };
  std::map<const Mesh*, HeldMesh> _meshVersions;
  std::map<int, std::uint64_t> _poses;  // renderer -> transform version pushed
  struct HeldTexture {
    std::uint64_t version = 0;
    int width = 0, height = 0;
  };
  std::map<std::uint64_t, HeldTexture> _textures;  // texture id -> what was last sent
  void SendTextures(const ShaderPropertySheet& sheet);
  std::map<std::uint64_t, std::vector<float>> _texels;  // render texture -> kernel output
  bool _frameEnded = false;

  void StartFrameRecords();
};

}  // namespace engine
