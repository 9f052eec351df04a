/*
 * Turns shader text files into linked GL programs, one for each combination of shader, declared
 * keywords that are switched on, and instancing. A request goes through Get, which loads and
 * expands the source once, builds a block of defines from the keywords, and compiles only when
 * that combination is not cached yet. Missing sources and failed compiles lead to a built-in error
 * program, so the caller gets a program description either way. The folder setting is shared by
 * the whole process, while sources and programs belong to one library. Compiling and destroying
 * need the GL context to be current.
 */
#include "engine/render/GlShaderLibrary.h"

#include <epoxy/gl.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/Shader.h"

#ifndef TALVIK_SHADER_DIR
// A relative default, so it resolves against the working directory unless the build defines
// another path or SetFolder replaces it.
#define TALVIK_SHADER_DIR "data/shaders"
#endif

namespace engine {

namespace {

// A uniform's index here becomes its builtin number, e.g. engine_BoundsCenter gets 1. The loop in
// Compile runs to BuiltinCount, which must therefore not exceed the length of this list.
const char* const BuiltinNames[] = {"engine_LODFade", "engine_BoundsCenter", "engine_MainTexTexelSize"};

// Includes nest at most this deep, which also stops a file including itself.
constexpr int MaxIncludeDepth = 8;

bool ReadFile(const std::filesystem::path& path, std::string& out) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream s;
  s << file.rdbuf();
  out = s.str();
  return true;
}

// Only names inside the shader folder are read: no absolute paths, no "..".
bool SafeRelative(const std::string& name) {
  // An absolute name would replace the root when joined with it by the path operator, and an
  // embedded NUL would cut the name short at the system call.
  if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) return false;
  // Compares whole path components: "a/../b" is refused, while "a..b" passes.
  for (const auto& part : std::filesystem::path(name))
    if (part == "..") return false;
  return true;
}

// Appends to out as it goes, so after a failure out still holds the text gathered before the bad
// include.
bool Expand(const std::filesystem::path& root, const std::string& text, int depth, std::string& out,
            std::string& error) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    auto pos = line.find("#include");
    // Only blanks may precede the directive; a commented "// #include" is copied through as
    // ordinary text.
    if (pos != std::string::npos && line.find_first_not_of(" \t") == pos) {
      auto a = line.find('"', pos), b = a == std::string::npos ? a : line.find('"', a + 1);
      std::string name = (a != std::string::npos && b != std::string::npos) ? line.substr(a + 1, b - a - 1) : "";
      std::string included;
      // Names resolve from the shader root at every depth, not from the folder of the including
      // file. A directive without two quotes yields an empty name and is refused here as well.
      if (depth >= MaxIncludeDepth || !SafeRelative(name) || !ReadFile(root / name, included)) {
        error = "cannot include \"" + name + "\"";
        return false;
      }
      if (!Expand(root, included, depth + 1, out, error)) return false;
      out += "\n";
      continue;
    }
    out += line;
    out += "\n";
  }
  return true;
}

void ParsePragma(const std::string& line, std::vector<std::string>& keywords, GlRenderState& state) {
  std::istringstream words(line);
  std::string hash, what, value;
  words >> hash >> what;
  if (hash != "#pragma") return;
  if (what == "keywords") {
    while (words >> value) keywords.push_back(value);
  } else if (what == "blend") {
    words >> value;
    state.blend = value == "alpha" ? GlRenderState::Blend::Alpha
                  : value == "additive" ? GlRenderState::Blend::Additive
                                        : GlRenderState::Blend::Off;
  } else if (what == "zwrite") {
    words >> value;
    state.zWrite = value != "off";
  } else if (what == "ztest") {
    words >> value;
    state.zTest = value != "off";
  } else if (what == "cull") {
    words >> value;
    state.cull = value == "back" ? GlRenderState::Cull::Back
                 : value == "front" ? GlRenderState::Cull::Front
                                    : GlRenderState::Cull::Off;
  }
}

// Returns 0 on failure, with the driver's message in log, cut to the buffer size; log is left
// alone on success.
unsigned CompileStage(GLenum stage, const std::string& source, std::string& log) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buffer[2048] = {};
    glGetShaderInfoLog(shader, sizeof(buffer) - 1, nullptr, buffer);
    log = buffer;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Draws solid magenta. It reads only position and the two blocks that Compile binds, so it needs
// no material properties.
const char* const ErrorBody = R"(
#ifdef VERTEX
layout(location = 0) in vec3 inPosition;
layout(std140) uniform PerCamera { mat4 engine_MatrixV; mat4 engine_MatrixP; mat4 engine_MatrixVP; mat4 engine_MatrixInvVP; vec4 engine_CameraPos; vec4 engine_FogColor; vec4 engine_FogParams; vec4 engine_SunDir; vec4 engine_SunColor; vec4 engine_SH[9]; vec4 engine_Time; };
layout(std140) uniform PerObject { mat4 engine_ObjectToWorld; mat4 engine_WorldToObject; mat4 engine_NormalToWorld; };
void main() { gl_Position = engine_MatrixVP * (engine_ObjectToWorld * vec4(inPosition, 1.0)); }
#endif
#ifdef FRAGMENT
out vec4 outColor;
void main() { outColor = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
)";

}  // namespace

namespace {
// A function-local static is built on first use, so the folder can be set even during static
// initialisation elsewhere.
std::string& FolderOverride() {
  static std::string folder;
  return folder;
}
}  // namespace

// Load asks for this when it first meets a shader; changing the folder later does not reload
// sources already cached.
std::string GlShaderLibrary::Folder() { return FolderOverride().empty() ? TALVIK_SHADER_DIR : FolderOverride(); }
void GlShaderLibrary::SetFolder(std::string folder) { FolderOverride() = std::move(folder); }

void GlShaderLibrary::UsePackagedFolder(const std::string& packagedDir) {
  const std::filesystem::path shaders = std::filesystem::path(packagedDir) / "shaders";
  // With the error code overload a missing or unreadable folder does not throw, and the current
  // setting stays.
  std::error_code error;
  if (std::filesystem::is_directory(shaders, error)) SetFolder(shaders.string());
}

GlShaderLibrary::~GlShaderLibrary() {
  for (auto& [key, p] : _programs)
    if (p.program) glDeleteProgram(p.program);
  if (_error && _error->program) glDeleteProgram(_error->program);
}

const GlShaderLibrary::Source& GlShaderLibrary::Load(const std::string& shaderName) {
  Source& s = _sources[shaderName];
  if (s.loaded) return s;
  // Set before reading, so a failed load is logged once and not retried; its empty text is what
  // Get recognises as failure.
  s.loaded = true;
  std::filesystem::path root(Folder());
  std::string raw, error;
  if (!SafeRelative(shaderName + ".glsl") || !ReadFile(root / (shaderName + ".glsl"), raw)) {
    Log::Error("Shader \"" + shaderName + "\" not found in " + root.string());
    return s;
  }
  if (!Expand(root, raw, 0, s.text, error)) {
    Log::Error("Shader \"" + shaderName + "\": " + error);
    // Drops the partly expanded text, which Get would otherwise try to compile.
    s.text.clear();
    return s;
  }
  std::istringstream in(s.text);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("#pragma", 0) == 0) ParsePragma(line, s.keywords, s.state);
  return s;
}

GlProgram GlShaderLibrary::Compile(const std::string& label, const std::string& body, const std::string& defines,
                                   const GlRenderState& state) {
  GlProgram p;
  p.state = state;
  // GLSL wants #version ahead of everything else, so it is added here and shader files must not
  // carry their own. A context at 43, for example, still gets 330.
  std::string header = std::string(_glVersion >= 45 ? "#version 450 core\n" : "#version 330 core\n") +
                       "#extension GL_ARB_explicit_attrib_location : enable\n" + defines;
  std::string log;
  // Both stages compile the same body, split by VERTEX and FRAGMENT. The #line directive makes
  // error lines count from the start of the expanded body rather than the header.
  GLuint vs = CompileStage(GL_VERTEX_SHADER, header + "#define VERTEX 1\n#line 1\n" + body, log);
  GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, header + "#define FRAGMENT 1\n#line 1\n" + body, log) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    Log::Error("Shader \"" + label + "\" does not compile: " + log);
    p.failed = true;
    return p;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buffer[2048] = {};
    glGetProgramInfoLog(program, sizeof(buffer) - 1, nullptr, buffer);
    Log::Error("Shader \"" + label + "\" does not link: " + buffer);
    glDeleteProgram(program);
    p.failed = true;
    return p;
  }
  p.program = program;
  // Fixed binding points: 0 for PerCamera, 1 for PerObject. Code that binds the buffers must use
  // the same numbers; a shader without a block is skipped.
  GLuint camera = glGetUniformBlockIndex(program, "PerCamera");
  if (camera != GL_INVALID_INDEX) glUniformBlockBinding(program, camera, 0);
  GLuint object = glGetUniformBlockIndex(program, "PerObject");
  if (object != GL_INVALID_INDEX) glUniformBlockBinding(program, object, 1);

  // Storage blocks and the program interface query are core from GL 4.3.
  if (_glVersion >= 43) {
    GLint blocks = 0;
    glGetProgramInterfaceiv(program, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &blocks);
    for (GLint i = 0; i < blocks; ++i) {
      char name[256] = {};
      glGetProgramResourceName(program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i), sizeof(name) - 1, nullptr, name);
      // The block's index becomes its binding point, replacing any binding written in the shader;
      // the pair recorded below lets a buffer be matched by property id.
      glShaderStorageBlockBinding(program, static_cast<GLuint>(i), static_cast<GLuint>(i));
      p.buffers.push_back({Shader::PropertyToID(name), static_cast<unsigned>(i)});
    }
  }

  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    GLuint index = static_cast<GLuint>(i);
    GLint block = -1;
    glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
    // Members of uniform blocks get their values from buffers and have no location of their own.
    if (block != -1) continue;
    char name[256] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, index, sizeof(name) - 1, nullptr, &size, &type, name);
    GlProgram::Uniform u;
    u.name = name;
    // GL reports arrays by their first element: "weights[0]" with size 4 is stored as "weights",
    // size 4, and the bare name still gives the location of element 0.
    if (auto bracket = u.name.find('['); bracket != std::string::npos) u.name.resize(bracket);
    u.location = glGetUniformLocation(program, u.name.c_str());
    u.type = type;
    u.size = size;
    for (int b = 0; b < BuiltinCount; ++b)
      if (u.name == BuiltinNames[b]) u.builtin = b;
    if (u.builtin < 0) u.propertyId = Shader::PropertyToID(u.name);
    p.uniforms.push_back(std::move(u));
  }
  return p;
}

// Compiled on first need and held outside _programs, which is why the destructor deletes it
// separately.
const GlProgram& GlShaderLibrary::ErrorProgram() {
  if (!_error) _error = std::make_unique<GlProgram>(Compile("Hidden/InternalErrorShader", ErrorBody, "", {}));
  return *_error;
}

// Only keywords the shader declares count. With A and B declared, material {B}, global {C} and
// instancing, the defines are B and INSTANCING_ON; C is dropped and causes no extra variant.
const GlProgram& GlShaderLibrary::Get(const std::string& shaderName, const KeywordSet& material,
                                      const KeywordSet& global, bool instanced) {
  const Source& source = Load(shaderName);
  if (source.text.empty()) return ErrorProgram();
  std::string defines;
  for (const std::string& k : source.keywords)
    if (material.count(k) || global.count(k)) defines += "#define " + k + " 1\n";
  if (instanced) defines += "#define INSTANCING_ON 1\n";
  // The defines follow the declaration order in the source, so equal selections give equal keys
  // whether a keyword came from the material or the global set.
  std::string key = shaderName + "\n" + defines;
  auto it = _programs.find(key);
  // Failed results are cached too, so a broken variant is compiled and logged once, not at every
  // request.
  if (it == _programs.end()) it = _programs.emplace(key, Compile(shaderName, source.text, defines, source.state)).first;
  if (it->second.failed) return ErrorProgram();
  return it->second;
}

}  // namespace engine
