/*
 * Manages textures the GPU draws into: their description, their allocation on the device and a
 * pool of temporaries. A texture starts as a description that the setters may edit; Create hands
 * it to the device and locks the description until Release. GetTemporary takes a matching texture
 * from the pool or creates one, and ReleaseTemporary puts it back without freeing its GPU memory.
 * The pool and the active target are process-wide and have no lock.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

// Not owning; null stands for the display. The destructor clears it, so it does not outlive its
// texture.
RenderTexture* activeTexture = nullptr;

struct TemporaryPool {
  // Only textures not in use are listed here; one that is handed out leaves the list until it is
  // released.
  std::vector<std::shared_ptr<RenderTexture>> free;
};

TemporaryPool& Temporaries() {
  static TemporaryPool pool;
  return pool;
}

// Every field of the descriptor has to be compared here. A field added later but left out would
// let the pool hand out a texture of the wrong kind.
bool SameDescription(const RenderTextureDescriptor& a, const RenderTextureDescriptor& b) {
  return a.width == b.width && a.height == b.height && a.depthBufferBits == b.depthBufferBits &&
         a.colorFormat == b.colorFormat && a.useMipMap == b.useMipMap && a.autoGenerateMips == b.autoGenerateMips &&
         a.enableRandomWrite == b.enableRandomWrite && a.memorylessDepth == b.memorylessDepth &&
         a.dimension == b.dimension;
}

RenderTextureDescriptor Describe(int width, int height, int depth, RenderTextureFormat format) {
  RenderTextureDescriptor d;
  d.width = width;
  d.height = height;
  d.depthBufferBits = depth;
  d.colorFormat = format;
  return d;
}

}  // namespace

const char* ToString(RenderTextureFormat format) {
  switch (format) {
    case RenderTextureFormat::ARGB32: return "ARGB32";
    case RenderTextureFormat::Depth: return "Depth";
    case RenderTextureFormat::ARGBHalf: return "ARGBHalf";
    case RenderTextureFormat::RFloat: return "RFloat";
    case RenderTextureFormat::RHalf: return "RHalf";
    case RenderTextureFormat::R8: return "R8";
    case RenderTextureFormat::RGHalf: return "RGHalf";
  }
  // Only a value outside the enum gets here. With no default label above, a compiler can warn when
  // a new format lacks its case.
  return "Unknown";
}

int BytesPerPixel(RenderTextureFormat format) {
  switch (format) {
    case RenderTextureFormat::ARGB32: return 4;
    // A depth texture counts no colour bytes, so callers must not divide by this result.
    case RenderTextureFormat::Depth: return 0;
    case RenderTextureFormat::ARGBHalf: return 8;
    case RenderTextureFormat::RFloat: return 4;
    case RenderTextureFormat::RHalf: return 2;
    case RenderTextureFormat::R8: return 1;
    case RenderTextureFormat::RGHalf: return 4;
  }
  return 4;
}

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : RenderTexture(Describe(width, height, depth, format)) {}

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor)
    : Texture("", descriptor.width, descriptor.height), _desc(descriptor) {
  // Takes the size back from the base class, so that the description and the texture's own width
  // and height agree.
  _desc.width = _width;
  _desc.height = _height;
}

RenderTexture::~RenderTexture() {
  if (activeTexture == this) activeTexture = nullptr;
  Release();
}

// Guards the setters: once the device holds the texture, a changed description would no longer
// match its memory. Call Release first, then set, then Create again.
bool RenderTexture::Editable(const char* what) const {
  if (!_created) return true;
  Log::Error(std::string("Setting ") + what + " of already created render texture is not supported!");
  return false;
}

void RenderTexture::SetWidth(int width) {
  // The comma keeps Touch() under the if, so a refused change leaves the texture untouched. A
  // width of -5 is stored as 0, which Create then rejects.
  if (Editable("width")) _width = _desc.width = std::max(0, width), Touch();
}
void RenderTexture::SetHeight(int height) {
  if (Editable("height")) _height = _desc.height = std::max(0, height), Touch();
}
void RenderTexture::SetDepth(int depth) {
  if (Editable("depth")) _desc.depthBufferBits = depth, Touch();
}
void RenderTexture::SetFormat(RenderTextureFormat format) {
  if (Editable("format")) _desc.colorFormat = format, Touch();
}
void RenderTexture::SetUseMipMap(bool value) {
  if (Editable("mipmap")) _desc.useMipMap = value, Touch();
}
void RenderTexture::SetAutoGenerateMips(bool value) {
  if (Editable("mipmap generation")) _desc.autoGenerateMips = value, Touch();
}
void RenderTexture::SetEnableRandomWrite(bool value) {
  if (Editable("random write")) _desc.enableRandomWrite = value, Touch();
}
void RenderTexture::SetDimension(TextureDimension dimension) {
  if (Editable("dimension")) _desc.dimension = dimension, Touch();
}
void RenderTexture::SetMemorylessDepth(bool value) {
  if (Editable("memoryless mode")) _desc.memorylessDepth = value, Touch();
}

bool RenderTexture::Create() {
  if (_created) return true;
  if (_width <= 0 || _height <= 0) {
    Log::Error("RenderTexture.Create failed: width & height must be larger than 0");
    return false;
  }
  // A refusal by the device leaves _created false, so a later call tries again and the setters
  // still work.
  _created = Graphics::device().CreateRenderTexture(*this);
  return _created;
}

void RenderTexture::Release() {
  // Makes a second call harmless, which matters because the destructor calls this too, whether or
  // not the owner already did.
  if (!_created) return;
  Graphics::device().ReleaseRenderTexture(*this);
  _created = false;
}

RenderTexture* RenderTexture::active() { return activeTexture; }
void RenderTexture::SetActive(RenderTexture* texture) { activeTexture = texture; }

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
  return GetTemporary(Describe(width, height, depth, format));
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
  auto& free = Temporaries().free;
  auto it = std::find_if(free.begin(), free.end(),
                         [&](const auto& rt) { return SameDescription(rt->descriptor(), descriptor); });
  if (it != free.end()) {
    // The pointer is copied before the erase, which would otherwise drop the pool's reference and
    // end the iterator. The texture comes back as it was released: nothing here clears it, renames
    // it or calls Create() again.
    auto rt = *it;
    free.erase(it);
    return rt;
  }
  auto rt = std::make_shared<RenderTexture>(descriptor);
  rt->SetName("TempBuffer " + std::to_string(rt->id()) + " " + std::to_string(descriptor.width) + "x" +
              std::to_string(descriptor.height));
  // The texture is returned even if this fails, so a caller that needs the memory at once checks
  // IsCreated().
  rt->Create();
  return rt;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
  if (!texture) return;
  auto& free = Temporaries().free;
  // A texture listed twice would be handed to two callers at the same time, so a repeated release
  // is ignored. The caller should stop using its own pointer after this.
  if (std::find(free.begin(), free.end(), texture) == free.end()) free.push_back(texture);
}

// A texture nobody else holds is destroyed here, and its destructor calls the device if it is
// still created, so the device must still exist.
void RenderTexture::ReleaseAllTemporaries() { Temporaries().free.clear(); }

}  // namespace engine
