/*
 * Runs named compute kernels either on the device's compute back-end or by calling a C++ reference
 * function once per thread. Register fills a process-wide table, and a kernel's index is its
 * position there. Register a shader's kernels before constructing its ComputeShader, because the
 * constructor sizes the per-kernel binding lists from the table. The setters store parameters on
 * the asset until Dispatch checks its arguments and picks the back-end. On the CPU path, bound
 * render textures are copied into CpuImage objects, the kernel works on those, and the ones it
 * stored to are written back.
 */
#include "engine/render/ComputeShader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/ComputeDevice.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

// Built on first use, so registrations made during static initialisation find it ready. Map nodes
// do not move, so the list returned by Of stays in place when other shaders register, but adding a
// kernel to the same shader may move its entries.
std::map<std::string, std::vector<ComputeKernels::Entry>>& KernelTable() {
  static std::map<std::string, std::vector<ComputeKernels::Entry>> kernels;
  return kernels;
}

bool& ForcedCpu() {
  static bool forced = false;
  return forced;
}

// The accessors return references, so a bad kernel index needs empty maps that outlive the call.
const std::map<std::string, std::shared_ptr<Texture>> NoTextures;
const std::map<std::string, std::shared_ptr<GraphicsBuffer>> NoBuffers;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Gives the value an 8-bit channel would hold: 0.5 scales to 127.5, rounds to 128 and comes back
// as about 0.50196.
float Round8(float v) { return std::round(Clamp01(v) * 255.0f) / 255.0f; }

}  // namespace

// Works on the magnitude and puts the sign back at the end, so negative zero survives. Infinities
// and NaN pass through unchanged.
float RoundToHalf(float value) {
  if (!std::isfinite(value)) return value;
  float a = std::fabs(value);
  // The largest finite half is 65504, and 65520 lies midway between it and the next step, so from
  // there on values round to infinity.
  if (a >= 65520.0f) return std::copysign(INFINITY, value);
  // Below 2^-14 halves are subnormal and evenly spaced 2^-24 apart, so the value is rounded to a
  // multiple of that step; anything under half a step becomes zero.
  if (a < 6.103515625e-05f) return std::copysign(std::round(a / 5.960464477539063e-08f) * 5.960464477539063e-08f, value);
  int e = 0;
  float m = std::frexp(a, &e);                 // a = m * 2^e, m in [0.5, 1)
  // For example 1.0006 has m = 0.5003 and e = 1; 0.5003 * 2048 is about 1024.6 and rounds to 1025,
  // giving 1025 / 1024. If q rounds up to 1, ldexp still yields the right power of two.
  float q = std::round(m * 2048.0f) / 2048.0f;  // 11 significant bits
  return std::copysign(std::ldexp(q, e), value);
}

// --- CpuImage ---------------------------------------------------------------------------------

CpuImage::CpuImage(RenderTexture& texture, std::vector<float> texels)
    : _texture(&texture), _width(texture.width()), _height(texture.height()), _texels(std::move(texels)) {
  // Load and Store index by width and height alone, so the vector must have exactly that size; a
  // short or empty read-back is filled up with zeros.
  _texels.resize(static_cast<std::size_t>(_width) * _height * 4, 0.0f);
}

Vector4 CpuImage::Load(int x, int y) const {
  // Leaves before the clamps, whose upper bound of -1 would lie below the lower one for an empty
  // image.
  if (_width <= 0 || _height <= 0) return {};
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  const float* p = &_texels[(static_cast<std::size_t>(y) * _width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void CpuImage::Store(int x, int y, Vector4 v) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;  // as an image store out of range
  float* p = &_texels[(static_cast<std::size_t>(y) * _width + x) * 4];
  // Rounding happens at the store, so a later Load in the same dispatch already sees what the
  // texture would keep. Channels the format lacks become 0, and a missing alpha becomes 1.
  switch (_texture->format()) {
    case RenderTextureFormat::R8: v = {Round8(v.x), 0, 0, 1}; break;
    case RenderTextureFormat::ARGB32: v = {Round8(v.x), Round8(v.y), Round8(v.z), Round8(v.w)}; break;
    case RenderTextureFormat::RHalf: v = {RoundToHalf(v.x), 0, 0, 1}; break;
    case RenderTextureFormat::RGHalf: v = {RoundToHalf(v.x), RoundToHalf(v.y), 0, 1}; break;
    case RenderTextureFormat::ARGBHalf:
      v = {RoundToHalf(v.x), RoundToHalf(v.y), RoundToHalf(v.z), RoundToHalf(v.w)};
      break;
    case RenderTextureFormat::RFloat: v = {v.x, 0, 0, 1}; break;
    case RenderTextureFormat::Depth: break;
  }
  p[0] = v.x, p[1] = v.y, p[2] = v.z, p[3] = v.w;
  // DispatchCpu uploads only images with this flag; a store outside the image returns earlier and
  // does not set it.
  _written = true;
}

Vector4 CpuImage::Sample(float u, float v) const {
  // Texel centres at (i + 0.5) / size, clamped to the edge, as GL samples a clamped texture.
  float fx = u * static_cast<float>(_width) - 0.5f, fy = v * static_cast<float>(_height) - 0.5f;
  // floor is needed because fx can be negative: u = 0 gives -0.5, so x0 = -1 and tx = 0.5, and
  // Load clamps texel -1 to 0. At width 4, u = 0.5 gives fx = 1.5, an even mix of texels 1 and 2.
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  Vector4 a = Load(x0, y0), b = Load(x0 + 1, y0), c = Load(x0, y0 + 1), d = Load(x0 + 1, y0 + 1);
  auto lerp = [](Vector4 p, Vector4 q, float t) { return p + (q - p) * t; };
  return lerp(lerp(a, b, tx), lerp(c, d, tx), ty);
}

// --- CpuKernelContext -------------------------------------------------------------------------

int CpuKernelContext::Int(const std::string& name) const {
  auto it = _shader->_values.find(name);
  if (it == _shader->_values.end()) return 0;
  // Type 0 keeps its value in i, the others in v. Reading a float as an int cuts the fraction, so
  // 2.9 reads as 2. A name never set reads as 0.
  return it->second.type == 0 ? it->second.i : static_cast<int>(it->second.v.x);
}

float CpuKernelContext::Float(const std::string& name) const {
  auto it = _shader->_values.find(name);
  if (it == _shader->_values.end()) return 0.0f;
  return it->second.type == 0 ? static_cast<float>(it->second.i) : it->second.v.x;
}

Vector4 CpuKernelContext::Vector(const std::string& name) const {
  auto it = _shader->_values.find(name);
  if (it == _shader->_values.end()) return {};
  return it->second.type == 0 ? Vector4(static_cast<float>(it->second.i), 0, 0, 0) : it->second.v;
}

// The context owns the image, so the pointer is good only during the dispatch. The image is
// mutable although the context is const, which is how kernels store their results.
CpuImage* CpuKernelContext::Image(const std::string& name) const {
  auto it = _images.find(name);
  return it == _images.end() ? nullptr : it->second.get();
}

std::span<std::uint8_t> CpuKernelContext::Buffer(const std::string& name) const {
  auto it = _buffers.find(name);
  return it == _buffers.end() ? std::span<std::uint8_t>() : it->second;
}

// --- Registry ---------------------------------------------------------------------------------

void ComputeKernels::Register(const std::string& shader, const std::string& kernel, std::array<int, 3> localSize,
                              CpuKernel reference) {
  auto& list = KernelTable()[shader];
  // Registering a name again replaces the entry in place and new names go to the end, so indexes
  // already handed out by FindKernel stay valid.
  for (auto& e : list)
    if (e.name == kernel) {
      e.localSize = localSize;
      e.reference = std::move(reference);
      return;
    }
  list.push_back({kernel, localSize, std::move(reference)});
}

const std::vector<ComputeKernels::Entry>* ComputeKernels::Of(const std::string& shader) {
  auto it = KernelTable().find(shader);
  return it == KernelTable().end() ? nullptr : &it->second;
}

// --- ComputeShader ----------------------------------------------------------------------------

std::shared_ptr<ComputeShader> ComputeShader::Find(const std::string& name) {
  if (!ComputeKernels::Of(name)) return nullptr;
  // Each call makes a separate asset, so parameters and bindings set on one are not seen by
  // another of the same name.
  return std::make_shared<ComputeShader>(name);
}

ComputeShader::ComputeShader(std::string name) : _name(std::move(name)) {
  std::size_t n = kernelCount();
  // SetTexture and SetBuffer check the kernel index against these sizes, not against the table.
  _textures.resize(n);
  _buffers.resize(n);
}

int ComputeShader::kernelCount() const {
  const auto* list = ComputeKernels::Of(_name);
  return list ? static_cast<int>(list->size()) : 0;
}

int ComputeShader::FindKernel(const std::string& kernel) const {
  if (const auto* list = ComputeKernels::Of(_name))
    for (std::size_t i = 0; i < list->size(); ++i)
      if ((*list)[i].name == kernel) return static_cast<int>(i);
  Log::Error("Kernel '" + kernel + "' not found in compute shader " + _name);
  return -1;
}

bool ComputeShader::HasKernel(const std::string& kernel) const {
  if (const auto* list = ComputeKernels::Of(_name))
    for (const auto& e : *list)
      if (e.name == kernel) return true;
  return false;
}

const std::string& ComputeShader::KernelName(int kernel) const {
  static const std::string none;
  const auto* list = ComputeKernels::Of(_name);
  if (!list || kernel < 0 || kernel >= static_cast<int>(list->size())) return none;
  return (*list)[static_cast<std::size_t>(kernel)].name;
}

void ComputeShader::ForceCpuReference(bool value) { ForcedCpu() = value; }

bool ComputeShader::UsesGpu() const {
  // Evaluated afresh on each call, so a change of back-end or of the global override takes effect
  // at the next dispatch.
  return _backend == ComputeBackend::Auto && !ForcedCpu() && Graphics::device().compute() != nullptr;
}

bool ComputeShader::GetKernelThreadGroupSizes(int kernel, std::uint32_t& x, std::uint32_t& y,
                                              std::uint32_t& z) const {
  const auto* list = ComputeKernels::Of(_name);
  if (!list || kernel < 0 || kernel >= static_cast<int>(list->size())) return false;
  // The registered size is the fallback, replaced only when the device reports a compiled one. For
  // a bad kernel the outputs are left untouched.
  std::array<int, 3> size = (*list)[static_cast<std::size_t>(kernel)].localSize;
  if (UsesGpu()) {
    int gl[3] = {0, 0, 0};
    if (Graphics::device().compute()->LocalSize(_name, KernelName(kernel), gl)) size = {gl[0], gl[1], gl[2]};
  }
  x = static_cast<std::uint32_t>(size[0]);
  y = static_cast<std::uint32_t>(size[1]);
  z = static_cast<std::uint32_t>(size[2]);
  return true;
}

// The three setters share one map, so setting a name again replaces both its value and its type.
void ComputeShader::SetInt(const std::string& name, int value) { _values[name] = {0, value, {}}; }
void ComputeShader::SetFloat(const std::string& name, float value) { _values[name] = {1, 0, {value, 0, 0, 0}}; }
void ComputeShader::SetVector(const std::string& name, Vector4 value) { _values[name] = {2, 0, value}; }
void ComputeShader::SetFloats(const std::string& name, std::span<const float> values) {
  Vector4 v;
  float* out[4] = {&v.x, &v.y, &v.z, &v.w};
  // Floats past the fourth are ignored and missing ones stay 0; a span of one or none is stored as
  // a plain float.
  for (std::size_t i = 0; i < values.size() && i < 4; ++i) *out[i] = values[i];
  _values[name] = {values.size() <= 1 ? 1 : 2, 0, v};
}

void ComputeShader::SetTexture(int kernel, const std::string& name, std::shared_ptr<Texture> texture) {
  if (kernel < 0 || kernel >= static_cast<int>(_textures.size())) {
    Log::Error("ComputeShader " + _name + ": SetTexture on a kernel that does not exist");
    return;
  }
  // The asset shares ownership of the texture while it is bound. A null pointer is stored too, and
  // the CPU path passes over it.
  _textures[static_cast<std::size_t>(kernel)][name] = std::move(texture);
}

void ComputeShader::SetBuffer(int kernel, const std::string& name, std::shared_ptr<GraphicsBuffer> buffer) {
  if (kernel < 0 || kernel >= static_cast<int>(_buffers.size())) {
    Log::Error("ComputeShader " + _name + ": SetBuffer on a kernel that does not exist");
    return;
  }
  _buffers[static_cast<std::size_t>(kernel)][name] = std::move(buffer);
}

const std::map<std::string, std::shared_ptr<Texture>>& ComputeShader::textures(int kernel) const {
  if (kernel < 0 || kernel >= static_cast<int>(_textures.size())) return NoTextures;
  return _textures[static_cast<std::size_t>(kernel)];
}

const std::map<std::string, std::shared_ptr<GraphicsBuffer>>& ComputeShader::buffers(int kernel) const {
  if (kernel < 0 || kernel >= static_cast<int>(_buffers.size())) return NoBuffers;
  return _buffers[static_cast<std::size_t>(kernel)];
}

bool ComputeShader::Dispatch(int kernel, int x, int y, int z) {
  if (kernel < 0 || kernel >= kernelCount()) {
    Log::Error("ComputeShader " + _name + ": Dispatch of a kernel that does not exist");
    return false;
  }
  if (x <= 0 || y <= 0 || z <= 0) {
    Log::Error("ComputeShader " + _name + ": Dispatch with zero thread groups");
    return false;
  }
  // The device's result is final: a failed GPU dispatch does not fall back to the CPU reference.
  if (UsesGpu()) return Graphics::device().compute()->Dispatch(*this, kernel, x, y, z);
  return DispatchCpu(kernel, x, y, z);
}

// Relies on Dispatch having checked the kernel index and the group counts, since the table entry
// is dereferenced without a test.
bool ComputeShader::DispatchCpu(int kernel, int x, int y, int z) {
  const auto& entry = (*ComputeKernels::Of(_name))[static_cast<std::size_t>(kernel)];
  RenderDevice& device = Graphics::device();
  CpuKernelContext ctx;
  ctx._shader = this;
  ctx.groups = {x, y, z};
  ctx.localSize = entry.localSize;
  for (const auto& [name, texture] : textures(kernel)) {
    // Null and textures other than render textures are skipped, so Image returns null to the
    // kernel for them.
    auto* rt = dynamic_cast<RenderTexture*>(texture.get());
    if (!rt) continue;
    // The texture must exist on the device before its texels can be read.
    if (!rt->IsCreated()) rt->Create();
    std::vector<float> texels;
    device.ReadTexels(*rt, texels);
    ctx._images[name] = std::make_unique<CpuImage>(*rt, std::move(texels));
  }
  // Buffers are handed over as spans of their own bytes rather than as copies, so the end of this
  // method has no write-back for them.
  for (const auto& [name, buffer] : buffers(kernel))
    if (buffer && buffer->IsValid()) ctx._buffers[name] = buffer->MutableBytes();
  // Groups times local size: 32 x 32 x 1 groups of 8 x 8 x 1 run 256 x 256 x 1 threads.
  std::array<int, 3> total = {x * entry.localSize[0], y * entry.localSize[1], z * entry.localSize[2]};
  // Threads run one after another with x fastest, so each sees the stores of those before it. A
  // GPU promises no such order, so a kernel meant to match on both must not depend on it.
  for (int k = 0; k < total[2]; ++k)
    for (int j = 0; j < total[1]; ++j)
      for (int i = 0; i < total[0]; ++i) entry.reference(ctx, {i, j, k});
  for (const auto& [name, image] : ctx._images)
    if (image->written()) device.WriteTexels(image->texture(), image->texels());
  return true;
}

}  // namespace engine
