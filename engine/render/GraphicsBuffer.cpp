#include "engine/render/GraphicsBuffer.h"

#include <algorithm>
#include <atomic>

#include "engine/render/Graphics.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextBufferId{1};
// A cap well past any draw's needs keeps an absurd count from allocating gigabytes.
constexpr std::size_t MaxBytes = std::size_t{256} << 20;
}

GraphicsBuffer::GraphicsBuffer(Target target, int count, int stride)
    : _target(target), _count(std::max(0, count)), _stride(std::max(0, stride)), _id(nextBufferId++) {
  std::size_t bytes = static_cast<std::size_t>(_count) * static_cast<std::size_t>(_stride);
  if (bytes <= MaxBytes) _data.assign(bytes, 0);
}

GraphicsBuffer::~GraphicsBuffer() { Graphics::ForgetBuffer(_id); }

}  // namespace engine
