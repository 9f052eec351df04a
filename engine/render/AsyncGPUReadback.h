#pragma once

// Asynchronous read-back of a GPU buffer. The request takes its own copy of the buffer's
// contents at request time (a staging copy on the GPU, or the CPU copy on the null device and
// the CPU compute back-end), so releasing, regrowing or rewriting the source afterwards is safe.
// The callback runs on the main thread on a later frame (never the requesting one), at the
// start of the Update phase, once the copy has arrived; hasError() is set when it could not be
// made (no buffer, the device replaced meanwhile).
//
//   AsyncGPUReadback::Request(outBuffer, [weak = Ref(this)](const AsyncGPUReadbackRequest& r) {
//     if (!weak || r.hasError()) return;
//     auto values = r.GetData<Vector4>();
//   });
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class GraphicsBuffer;

class AsyncGPUReadbackRequest {
 public:
  bool hasError() const { return _error; }
  bool done() const { return _done; }
  // The data as whole elements of T (a trailing partial element is dropped).
  template <class T>
  std::vector<T> GetData() const {
    std::vector<T> out(_bytes.size() / sizeof(T));
    if (!out.empty()) std::memcpy(out.data(), _bytes.data(), out.size() * sizeof(T));
    return out;
  }
  const std::vector<std::uint8_t>& bytes() const { return _bytes; }

 private:
  friend class AsyncGPUReadback;
  bool _error = false;
  bool _done = false;
  std::vector<std::uint8_t> _bytes;
};

class AsyncGPUReadback {
 public:
  using Callback = std::function<void(const AsyncGPUReadbackRequest&)>;
  static void Request(const GraphicsBuffer* buffer, Callback callback);
  static void Request(const std::shared_ptr<GraphicsBuffer>& buffer, Callback callback) {
    Request(buffer.get(), std::move(callback));
  }
  // Requests not yet delivered.
  static int pendingCount();
  // Delivers what has arrived (run by the frame loop; tests may call it).
  static void Update();
  // Drops every pending request without calling back (shutdown, tests).
  static void Clear();
};

}  // namespace engine
