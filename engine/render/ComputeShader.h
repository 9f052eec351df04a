#pragma once

// Compute kernels: a compute asset holding several named kernels, each with a GLSL body
// (the GL back-end, OpenGL 4.3 and up) and a C++ reference (the CPU back-end, used on the
// null device, below GL 4.3, and on request). Both back-ends see the same parameters.
//
//   ComputeKernels::Register("Talvik/OceanMask", "ThresholdBW", {8, 8, 1}, ThresholdCpu);  // once
//   auto cs = ComputeShader::Find("Talvik/OceanMask");
//   int k = cs->FindKernel("ThresholdBW");
//   cs->SetInt("_Width", 256);
//   cs->SetTexture(k, "_MaskOut", mask);
//   cs->Dispatch(k, 32, 32, 1);
//
// The GLSL file is "<shader folder>/<name>.compute"; each kernel is compiled with
// "#define KERNEL_<kernel> 1" and declares its own local size. Ints, floats and vectors are
// set on the asset and seen by every kernel (as uniforms of that name); textures and buffers
// are set per kernel. Textures a kernel writes need enableRandomWrite; a texture bound to an
// image2D uniform is read and written, to a sampler2D uniform only sampled. After every
// dispatch the writes are visible to later draws, kernels and read-backs, and textures with
// automatic mips get their mips again.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Vector4.h"

namespace engine {

class GraphicsBuffer;
class RenderTexture;
class Texture;

enum class ComputeBackend { Auto, Cpu };

// One texture as the CPU reference sees it: four floats per texel, bottom row first.
// Stores are rounded to the texture's format (8-bit or half precision, missing channels).
class CpuImage {
 public:
  CpuImage(RenderTexture& texture, std::vector<float> texels);
  int width() const { return _width; }
  int height() const { return _height; }
  Vector4 Load(int x, int y) const;  // clamped to the edge
  void Store(int x, int y, Vector4 value);
  // Bilinear at texture coordinates (clamped), level 0.
  Vector4 Sample(float u, float v) const;
  RenderTexture& texture() const { return *_texture; }
  bool written() const { return _written; }
  const std::vector<float>& texels() const { return _texels; }

 private:
  RenderTexture* _texture;
  int _width, _height;
  std::vector<float> _texels;
  bool _written = false;
};

// What a CPU kernel reads and writes in one dispatch.
class CpuKernelContext {
 public:
  int Int(const std::string& name) const;
  float Float(const std::string& name) const;
  Vector4 Vector(const std::string& name) const;
  // None when the kernel has no texture or buffer of that name.
  CpuImage* Image(const std::string& name) const;
  std::span<std::uint8_t> Buffer(const std::string& name) const;
  std::array<int, 3> groups{1, 1, 1};
  std::array<int, 3> localSize{1, 1, 1};

 private:
  friend class ComputeShader;
  const class ComputeShader* _shader = nullptr;
  std::map<std::string, std::unique_ptr<CpuImage>> _images;
  std::map<std::string, std::span<std::uint8_t>> _buffers;
};

// A CPU kernel runs once per thread; id is the global thread id (group * local size + local).
using CpuKernel = std::function<void(const CpuKernelContext&, std::array<int, 3> id)>;

class ComputeKernels {
 public:
  static void Register(const std::string& shader, const std::string& kernel, std::array<int, 3> localSize,
                       CpuKernel reference);
  struct Entry {
    std::string name;
    std::array<int, 3> localSize;
    CpuKernel reference;
  };
  // The kernels of a shader in registration order (none: unknown shader).
  static const std::vector<Entry>* Of(const std::string& shader);
};

class ComputeShader {
 public:
  // The asset of that name when it has kernels registered; none otherwise.
  static std::shared_ptr<ComputeShader> Find(const std::string& name);
  explicit ComputeShader(std::string name);

  const std::string& name() const { return _name; }
  // Index of the kernel, or -1 (logged) when the asset has none of that name.
  int FindKernel(const std::string& kernel) const;
  bool HasKernel(const std::string& kernel) const;
  int kernelCount() const;
  const std::string& KernelName(int kernel) const;
  // The kernel's compiled local size (GL), or the reference's.
  bool GetKernelThreadGroupSizes(int kernel, std::uint32_t& x, std::uint32_t& y, std::uint32_t& z) const;

  void SetInt(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  void SetFloats(const std::string& name, std::span<const float> values);  // 1-4 floats as a vector
  void SetVector(const std::string& name, Vector4 value);
  void SetTexture(int kernel, const std::string& name, std::shared_ptr<Texture> texture);
  void SetBuffer(int kernel, const std::string& name, std::shared_ptr<GraphicsBuffer> buffer);

  // Runs x * y * z groups; false (logged) for a bad kernel, zero groups or a back-end failure.
  bool Dispatch(int kernel, int x, int y, int z);

  // Which back-end this asset uses: Auto takes GL compute when the device has it.
  void SetBackend(ComputeBackend backend) { _backend = backend; }
  ComputeBackend backend() const { return _backend; }
  // Every asset, for benchmarks and tests that compare the two.
  static void ForceCpuReference(bool value);
  bool UsesGpu() const;

  struct Value {
    int type = 0;  // 0 int, 1 float, 2 vector
    int i = 0;
    Vector4 v;
  };
  const std::map<std::string, Value>& values() const { return _values; }
  const std::map<std::string, std::shared_ptr<Texture>>& textures(int kernel) const;
  const std::map<std::string, std::shared_ptr<GraphicsBuffer>>& buffers(int kernel) const;

 private:
  bool DispatchCpu(int kernel, int x, int y, int z);
  std::string _name;
  ComputeBackend _backend = ComputeBackend::Auto;
  std::map<std::string, Value> _values;
  std::vector<std::map<std::string, std::shared_ptr<Texture>>> _textures;
  std::vector<std::map<std::string, std::shared_ptr<GraphicsBuffer>>> _buffers;
  friend class CpuKernelContext;
};

// Rounds a float to half precision and back (what an RHalf texel keeps).
float RoundToHalf(float value);

}  // namespace engine
