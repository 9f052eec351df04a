#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace engine {

// A GPU buffer: structured data or the five-uint arguments of an indirect draw.
// The CPU copy is what SetData wrote; the device uploads it when the version changes.
class GraphicsBuffer {
 public:
  enum class Target { Structured = 16, IndirectArguments = 256 };

  GraphicsBuffer(Target target, int count, int stride);
  GraphicsBuffer(const GraphicsBuffer&) = delete;
  GraphicsBuffer& operator=(const GraphicsBuffer&) = delete;
  ~GraphicsBuffer();

  Target target() const { return _target; }
  int count() const { return _count; }
  int stride() const { return _stride; }
  bool IsValid() const { return !_data.empty(); }

  // Writes whole elements from the start; data beyond the buffer is dropped.
  template <class T>
  void SetData(std::span<const T> data) {
    std::size_t bytes = std::min(data.size_bytes(), _data.size());
    std::memcpy(_data.data(), data.data(), bytes);
    ++_version;
  }
  template <class T>
  void GetData(std::span<T> out) const {
    std::memcpy(out.data(), _data.data(), std::min(out.size_bytes(), _data.size()));
  }
  const std::vector<std::uint8_t>& bytes() const { return _data; }
  // What a CPU kernel writes into; the device uploads the new contents on next use.
  std::span<std::uint8_t> MutableBytes() {
    ++_version;
    return _data;
  }
  std::uint64_t version() const { return _version; }
  std::uint64_t id() const { return _id; }
  void Release() { _data.clear(); ++_version; }

 private:
  Target _target;
  int _count;
  int _stride;
  std::vector<std::uint8_t> _data;
  std::uint64_t _version = 1;
  std::uint64_t _id;
};

using ComputeBuffer = GraphicsBuffer;

}  // namespace engine
