#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ShaderPropertySheet.h"

namespace engine {

// The fixed-function state a shader file asks for with "#pragma" lines.
struct GlRenderState {
  enum class Blend { Off, Alpha, Additive } blend = Blend::Off;
  bool zWrite = true;
  bool zTest = true;
  enum class Cull { Off, Back, Front } cull = Cull::Off;
};

// One compiled variant of a shader file: program, its uniforms by property id and its state.
struct GlProgram {
  unsigned program = 0;
  GlRenderState state;
  struct Uniform {
    int location = -1;
    unsigned type = 0;
    int size = 1;
    int propertyId = 0;
    std::string name;
    int builtin = -1;  // index into the built-in table, or -1 for a property
  };
  std::vector<Uniform> uniforms;
  // Shader storage blocks (OpenGL 4.3 and up) by property id, each at its own binding.
  struct Buffer {
    int propertyId = 0;
    unsigned binding = 0;
  };
  std::vector<Buffer> buffers;
  bool failed = false;  // drawn with the error shader instead
};

// Loads "<folder>/<shader name>.glsl", resolves #include lines (relative to the
// folder), compiles one program per set of keywords the file declares with
// "#pragma keywords A B ...", with each enabled keyword as a #define.
class GlShaderLibrary {
 public:
  // Built-in uniforms the device sets itself; shaders name them "engine_...".
  enum Builtin { LODFade = 0, BoundsCenter, MainTexTexelSize, BuiltinCount };

  explicit GlShaderLibrary(int glVersion) : _glVersion(glVersion) {}
  ~GlShaderLibrary();

  // The program for this shader and these enabled keywords (material and global);
  // the error program when the file is missing or does not compile (logged once).
  const GlProgram& Get(const std::string& shaderName, const KeywordSet& material, const KeywordSet& global,
                       bool instanced);
  static std::string Folder();
  // Where shader files are read from; empty: the source tree's data/shaders.
  static void SetFolder(std::string folder);
  // Every host's rule: a packaged folder with a "shaders" folder in it supplies the shaders.
  static void UsePackagedFolder(const std::string& packagedDir);

 private:
  struct Source {
    bool loaded = false;
    std::string text;
    std::vector<std::string> keywords;
    GlRenderState state;
  };
  const Source& Load(const std::string& shaderName);
  GlProgram Compile(const std::string& label, const std::string& body, const std::string& defines,
                    const GlRenderState& state);
  const GlProgram& ErrorProgram();

  int _glVersion;
  std::map<std::string, Source> _sources;
  std::map<std::string, GlProgram> _programs;  // by shader name + defines
  std::unique_ptr<GlProgram> _error;
};

}  // namespace engine
