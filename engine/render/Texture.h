#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

// Base of every texture: a CPU-side description whose GPU object the device owns.
// The version changes whenever the device must upload or recreate it.
class Texture {
 public:
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  int width() const { return _width; }
  int height() const { return _height; }

  FilterMode filterMode() const { return _filterMode; }
  void SetFilterMode(FilterMode mode) { _filterMode = mode; Touch(); }
  TextureWrapMode wrapMode() const { return _wrapMode; }
  void SetWrapMode(TextureWrapMode mode) { _wrapMode = mode; Touch(); }
  int anisoLevel() const { return _anisoLevel; }
  void SetAnisoLevel(int level) { _anisoLevel = level < 0 ? 0 : level; Touch(); }

  std::uint64_t version() const { return _version; }
  // Unique for the process; devices key their objects by it (never by address).
  std::uint64_t id() const { return _id; }

 protected:
  Texture(std::string name, int width, int height);
  void Touch() { ++_version; }
  std::string _name;
  int _width;
  int _height;

 private:
  FilterMode _filterMode = FilterMode::Bilinear;
  TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
  int _anisoLevel = 1;
  std::uint64_t _version = 1;
  std::uint64_t _id;
};

}  // namespace engine
