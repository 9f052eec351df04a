/*
 * Gives each texture an id from an atomic counter starting at 1, and has Graphics forget that id
 * on destruction.
 */
#include "engine/render/Texture.h"

#include <atomic>

#include "engine/render/Graphics.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

Texture::Texture(std::string name, int width, int height)
    : _name(std::move(name)), _width(width < 0 ? 0 : width), _height(height < 0 ? 0 : height), _id(nextTextureId++) {}

Texture::~Texture() { Graphics::ForgetTexture(_id); }

}  // namespace engine
