#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ComputeShader;
class GraphicsBuffer;

// The GPU side of compute kernels and buffer read-backs, offered by devices that have it.
class ComputeDevice {
 public:
  virtual ~ComputeDevice() = default;
  virtual bool Dispatch(const ComputeShader& shader, int kernel, int x, int y, int z) = 0;
  // The kernel's compiled local size; false when it does not compile.
  virtual bool LocalSize(const std::string& shader, const std::string& kernel, int size[3]) = 0;
  // Copies the buffer's GPU contents into a staging copy of the request's own; 0 on failure.
  virtual std::uint64_t BeginReadback(const GraphicsBuffer& buffer) = 0;
  // True once the copy arrived (bytes filled) or failed (error set); the ticket is then spent.
  virtual bool PollReadback(std::uint64_t ticket, std::vector<std::uint8_t>& bytes, bool& error) = 0;
};

}  // namespace engine
