#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, RFloat = 14, RHalf = 15, R8 = 16, RGHalf = 13 };

const char* ToString(RenderTextureFormat format);
// Bytes of one pixel of the colour buffer.
int BytesPerPixel(RenderTextureFormat format);

enum class TextureDimension { Tex2D = 2, Cube = 4 };

struct RenderTextureDescriptor {
  int width = 0;
  int height = 0;
  int depthBufferBits = 0;  // 0, 16 or 24
  RenderTextureFormat colorFormat = RenderTextureFormat::ARGB32;
  bool useMipMap = false;
  bool autoGenerateMips = true;
  bool enableRandomWrite = false;
  bool memorylessDepth = false;
  TextureDimension dimension = TextureDimension::Tex2D;  // a cube has six square faces
};

// A texture the GPU renders into. Create() allocates it on the device (the
// first render does so too); Release() frees the GPU memory and keeps the
// description, so it can be created again.
class RenderTexture final : public Texture {
 public:
  RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::ARGB32);
  explicit RenderTexture(const RenderTextureDescriptor& descriptor);
  ~RenderTexture() override;

  const RenderTextureDescriptor& descriptor() const { return _desc; }
  int depth() const { return _desc.depthBufferBits; }
  RenderTextureFormat format() const { return _desc.colorFormat; }
  bool useMipMap() const { return _desc.useMipMap; }
  bool autoGenerateMips() const { return _desc.autoGenerateMips; }
  bool enableRandomWrite() const { return _desc.enableRandomWrite; }
  bool memorylessDepth() const { return _desc.memorylessDepth; }
  TextureDimension dimension() const { return _desc.dimension; }
  void SetDimension(TextureDimension dimension);
  // Description changes apply only while the texture is not created, as on the original.
  void SetWidth(int width);
  void SetHeight(int height);
  void SetDepth(int depth);
  void SetFormat(RenderTextureFormat format);
  void SetUseMipMap(bool value);
  void SetAutoGenerateMips(bool value);
  void SetEnableRandomWrite(bool value);
  void SetMemorylessDepth(bool value);

  bool IsCreated() const { return _created; }
  bool Create();
  void Release();

  // The target of ReadPixels and Blit without a destination; none is the display.
  static RenderTexture* active();
  static void SetActive(RenderTexture* texture);

  // Temporary textures: reused by description once released (never freed while
  // the process runs, matching how the callers pool them).
  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                                     RenderTextureFormat format = RenderTextureFormat::ARGB32);
  static std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
  // Drops the free temporaries (tests, shutdown).
  static void ReleaseAllTemporaries();

 private:
  bool Editable(const char* what) const;
  RenderTextureDescriptor _desc;
  bool _created = false;
};

}  // namespace engine
