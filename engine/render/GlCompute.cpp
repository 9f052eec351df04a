/*
 * Runs compute kernels on OpenGL and copies buffers back to the CPU without stalling. Dispatch and
 * LocalSize go through KernelFor, which builds one program per shader and kernel pair on first use
 * and keeps it with its reflected uniforms and storage blocks. Dispatch walks those lists, looks
 * the names up in the ComputeShader and gets GL names through the callbacks in _bind, so textures
 * and buffers stay owned elsewhere. Read-backs run apart from that: BeginReadback starts a fenced
 * copy and returns a ticket, to be polled until PollReadback returns true. The GL context must be
 * current throughout, destruction included.
 */
#include "engine/render/GlCompute.h"

#include <epoxy/gl.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/GlShaderLibrary.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

// Has to agree with the internal format the texture was created with, which GlFormat in
// GlDevice.cpp picks, because an image unit interprets texels by this value. ARGB32 and Depth fall
// to the default here and are RGBA8 there too.
GLenum ImageFormat(RenderTextureFormat f) {
  switch (f) {
    case RenderTextureFormat::R8: return GL_R8;
    case RenderTextureFormat::RHalf: return GL_R16F;
    case RenderTextureFormat::RGHalf: return GL_RG16F;
    case RenderTextureFormat::ARGBHalf: return GL_RGBA16F;
    case RenderTextureFormat::RFloat: return GL_R32F;
    default: return GL_RGBA8;
  }
}

bool IsImage(GLenum type) { return type == GL_IMAGE_2D; }
bool IsSampler(GLenum type) { return type == GL_SAMPLER_2D; }

class GlCompute final : public ComputeDevice {
 public:
  explicit GlCompute(GlComputeBindings bindings) : _bind(std::move(bindings)) {}
  ~GlCompute() override {
    for (auto& [key, k] : _kernels)
      if (k.program) glDeleteProgram(k.program);
    // Read-backs that were not polled to their end still own a staging buffer and a fence.
    for (auto& [ticket, r] : _readbacks) {
      glDeleteBuffers(1, &r.staging);
      glDeleteSync(r.fence);
    }
  }

  // Returns false without running the kernel when its program did not build or when an image or
  // storage buffer is missing. A missing sampled texture is tolerated and binds 0.
  bool Dispatch(const ComputeShader& shader, int kernel, int x, int y, int z) override {
    const Kernel& k = KernelFor(shader.name(), shader.KernelName(kernel));
    if (!k.program) return false;
    glUseProgram(k.program);
    // Image units and texture units are numbered separately in GL, so each kind counts from 0: two
    // images and one sampler take image units 0 and 1 and texture unit 0.
    int imageUnit = 0, textureUnit = 0;
    std::vector<RenderTexture*> images;
    const auto& textures = shader.textures(kernel);
    for (const Uniform& u : k.uniforms) {
      if (IsImage(u.type) || IsSampler(u.type)) {
        auto it = textures.find(u.name);
        Texture* t = it == textures.end() ? nullptr : it->second.get();
        if (IsImage(u.type)) {
          auto* rt = dynamic_cast<RenderTexture*>(t);
          if (!rt) {
            Log::Error("ComputeShader " + shader.name() + ": kernel " + shader.KernelName(kernel) + " has no texture " +
                       u.name);
            glUseProgram(0);
            return false;
          }
          // Binds mip level 0; the smaller levels are rebuilt after the dispatch for textures that
          // ask for it.
          glBindImageTexture(static_cast<GLuint>(imageUnit), _bind.renderTexture(*rt), 0, GL_FALSE, 0, GL_READ_WRITE,
                             ImageFormat(rt->format()));
          glUniform1i(u.location, imageUnit++);
          images.push_back(rt);
        } else {
          glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(textureUnit));
          glBindTexture(GL_TEXTURE_2D, t ? _bind.sampledTexture(*t) : 0);
          glUniform1i(u.location, textureUnit++);
        }
        continue;
      }
      auto v = shader.values().find(u.name);
      ComputeShader::Value value = v == shader.values().end() ? ComputeShader::Value{} : v->second;
      // Type 0 keeps its number in i, other types in v. Preparing both scalar forms lets the
      // uniform's own type decide: an int 3 reaches a float uniform as 3.0, and a float 2.7
      // reaches an int uniform as 2.
      float f = value.type == 0 ? static_cast<float>(value.i) : value.v.x;
      int i = value.type == 0 ? value.i : static_cast<int>(value.v.x);
      switch (u.type) {
        case GL_INT:
        case GL_BOOL: glUniform1i(u.location, i); break;
        // Clamping keeps -1 from turning into 4294967295; it is sent as 0.
        case GL_UNSIGNED_INT: glUniform1ui(u.location, static_cast<GLuint>(std::max(0, i))); break;
        case GL_FLOAT: glUniform1f(u.location, f); break;
        case GL_FLOAT_VEC2: glUniform2f(u.location, value.v.x, value.v.y); break;
        case GL_FLOAT_VEC3: glUniform3f(u.location, value.v.x, value.v.y, value.v.z); break;
        case GL_FLOAT_VEC4: glUniform4f(u.location, value.v.x, value.v.y, value.v.z, value.v.w); break;
        default: break;
      }
    }
    glActiveTexture(GL_TEXTURE0);
    const auto& buffers = shader.buffers(kernel);
    for (const Block& b : k.blocks) {
      auto it = buffers.find(b.name);
      GLuint name = it != buffers.end() && it->second && it->second->IsValid() ? _bind.buffer(*it->second) : 0;
      if (!name) {
        Log::Error("ComputeShader " + shader.name() + ": kernel " + shader.KernelName(kernel) + " has no buffer " +
                   b.name);
        glUseProgram(0);
        return false;
      }
      glBindBufferBase(GL_SHADER_STORAGE_BUFFER, b.binding, name);
    }
    glDispatchCompute(static_cast<GLuint>(x), static_cast<GLuint>(y), static_cast<GLuint>(z));
    // Later draws, kernels, copies and read-backs see what the kernel wrote.
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
    // The kernel wrote level 0, so the other levels are now stale. Generating them after the
    // barrier makes sure they are built from the finished texels.
    for (RenderTexture* rt : images)
      if (rt->useMipMap() && rt->autoGenerateMips()) {
        glBindTexture(GL_TEXTURE_2D, _bind.renderTexture(*rt));
        glGenerateMipmap(GL_TEXTURE_2D);
      }
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    return true;
  }

  // Builds the kernel if it was not used yet. On false, size is left as it was.
  bool LocalSize(const std::string& shader, const std::string& kernel, int size[3]) override {
    const Kernel& k = KernelFor(shader, kernel);
    if (!k.program) return false;
    for (int i = 0; i < 3; ++i) size[i] = k.localSize[i];
    return true;
  }

  // Copies on the GPU into a staging buffer of its own, so later writes to the source do not
  // change the result. Returns 0 for an invalid buffer; real tickets start at 1.
  std::uint64_t BeginReadback(const GraphicsBuffer& buffer) override {
    if (!buffer.IsValid()) return 0;
    GLuint source = _bind.buffer(buffer);
    auto size = static_cast<GLsizeiptr>(buffer.bytes().size());
    Readback r;
    r.size = size;
    glGenBuffers(1, &r.staging);
    glBindBuffer(GL_COPY_WRITE_BUFFER, r.staging);
    glBufferData(GL_COPY_WRITE_BUFFER, size, nullptr, GL_STREAM_READ);
    glBindBuffer(GL_COPY_READ_BUFFER, source);
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0, size);
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    // The fence sits behind the copy in the command stream, so once it signals the staging buffer
    // is complete.
    r.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // PollReadback waits with a zero timeout and no flush flag; without this flush the fence could
    // stay in the unsent queue and polling might not see it signal.
    glFlush();
    std::uint64_t ticket = ++_nextTicket;
    _readbacks[ticket] = r;
    return ticket;
  }

  // False means not ready yet. True ends the ticket, with either bytes filled or error set; an
  // unknown or already finished ticket also gives true with an error, so a polling loop stops.
  bool PollReadback(std::uint64_t ticket, std::vector<std::uint8_t>& bytes, bool& error) override {
    auto it = _readbacks.find(ticket);
    if (it == _readbacks.end()) {
      error = true;
      return true;
    }
    Readback& r = it->second;
    GLenum state = glClientWaitSync(r.fence, 0, 0);
    if (state == GL_TIMEOUT_EXPIRED) return false;
    error = state == GL_WAIT_FAILED;
    if (!error) {
      bytes.resize(static_cast<std::size_t>(r.size));
      glBindBuffer(GL_COPY_READ_BUFFER, r.staging);
      glGetBufferSubData(GL_COPY_READ_BUFFER, 0, r.size, bytes.data());
      glBindBuffer(GL_COPY_READ_BUFFER, 0);
    }
    // Success and a failed wait both release the GL objects here, which is why a ticket gives its
    // bytes once.
    glDeleteBuffers(1, &r.staging);
    glDeleteSync(r.fence);
    _readbacks.erase(it);
    return true;
  }

 private:
  struct Uniform {
    std::string name;
    GLint location = -1;
    GLenum type = 0;
  };
  struct Block {
    std::string name;
    GLuint binding = 0;
  };
  // A program of 0 marks a kernel that failed to build; its lists are then empty.
  struct Kernel {
    GLuint program = 0;
    int localSize[3] = {1, 1, 1};
    std::vector<Uniform> uniforms;
    std::vector<Block> blocks;
  };
  struct Readback {
    GLuint staging = 0;
    GLsync fence = nullptr;
    GLsizeiptr size = 0;
  };

  // The returned reference stays valid while other kernels are added, since std::map does not move
  // its entries.
  const Kernel& KernelFor(const std::string& shader, const std::string& kernel) {
    std::string key = shader + "\n" + kernel;
    auto it = _kernels.find(key);
    if (it != _kernels.end()) return it->second;
    // The entry goes in before the build, so a failure is remembered too: the error is logged once
    // and later calls get program 0 without reading the file again.
    Kernel& k = _kernels[key];
    std::string body;
    std::filesystem::path path = std::filesystem::path(GlShaderLibrary::Folder()) / (shader + ".compute");
    std::ifstream file(path, std::ios::binary);
    if (!file || shader.find("..") != std::string::npos) {
      Log::Error("Compute shader \"" + shader + "\" not found in " + GlShaderLibrary::Folder());
      return k;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string source = "#version 430 core\n#define KERNEL_" + kernel + " 1\n#line 1\n" + text.str();
    GLuint cs = glCreateShader(GL_COMPUTE_SHADER);
    const char* s = source.c_str();
    glShaderSource(cs, 1, &s, nullptr);
    glCompileShader(cs);
    GLint ok = 0;
    glGetShaderiv(cs, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetShaderInfoLog(cs, sizeof(log) - 1, nullptr, log);
      Log::Error("Compute kernel \"" + shader + ":" + kernel + "\" does not compile: " + log);
      glDeleteShader(cs);
      return k;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, cs);
    glLinkProgram(program);
    // Still attached to the program, so GL keeps the shader object until the program goes.
    glDeleteShader(cs);
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
      Log::Error("Compute kernel \"" + shader + ":" + kernel + "\" does not link: " + log);
      glDeleteProgram(program);
      return k;
    }
    k.program = program;
    glGetProgramiv(program, GL_COMPUTE_WORK_GROUP_SIZE, k.localSize);
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
      char name[256] = {};
      GLint size = 0;
      GLenum type = 0;
      glGetActiveUniform(program, static_cast<GLuint>(i), sizeof(name) - 1, nullptr, &size, &type, name);
      k.uniforms.push_back({name, glGetUniformLocation(program, name), type});
    }
    GLint blocks = 0;
    glGetProgramInterfaceiv(program, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &blocks);
    for (GLint i = 0; i < blocks; ++i) {
      char name[256] = {};
      glGetProgramResourceName(program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i), sizeof(name) - 1, nullptr,
                               name);
      // Block i is moved to binding point i, whatever the shader text declares, so two blocks
      // cannot collide and Dispatch can bind by the stored number.
      glShaderStorageBlockBinding(program, static_cast<GLuint>(i), static_cast<GLuint>(i));
      k.blocks.push_back({name, static_cast<GLuint>(i)});
    }
    return k;
  }

  GlComputeBindings _bind;
  std::map<std::string, Kernel> _kernels;
  std::map<std::uint64_t, Readback> _readbacks;
  std::uint64_t _nextTicket = 0;
};

}  // namespace

// The callbacks run during Dispatch and BeginReadback, so whatever they capture has to outlive the
// returned device.
std::unique_ptr<ComputeDevice> CreateGlCompute(GlComputeBindings bindings) {
  return std::make_unique<GlCompute>(std::move(bindings));
}

}  // namespace engine
