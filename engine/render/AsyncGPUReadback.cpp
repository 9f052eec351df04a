/*
 * Queues buffer read-backs and delivers them from an Update-phase hook. Request() starts a GPU
 * copy or takes the CPU bytes at once, and Update() later moves finished entries out of the queue
 * and runs their callbacks. Failures travel the same path, flagged as errors.
 */
#include "engine/render/AsyncGPUReadback.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/ComputeDevice.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

struct Pending {
  AsyncGPUReadbackRequest request;
  AsyncGPUReadback::Callback callback;
  RenderDevice* device = nullptr;
  std::uint64_t ticket = 0;  // 0: the copy is already in the request
  int frame = 0;
};

struct State {
  std::vector<Pending> pending;
  int hook = 0;
};

State& S() {
  static State s;
  return s;
}

}  // namespace


void AsyncGPUReadback::Request(const GraphicsBuffer* buffer, Callback callback) {
  State& s = S();
  // Hooked once, by the first request; Clear() leaves the hook in place.
  if (!s.hook) s.hook = Runtime::AddPhaseHook(Runtime::Phase::Update, [] { Update(); }, -1000);
  Pending p;
  p.callback = std::move(callback);
  p.device = &Graphics::device();
  p.frame = Time::frameCount();
  if (!buffer || !buffer->IsValid()) {
    p.request._error = true;
  } else if (ComputeDevice* gpu = p.device->compute()) {
    p.ticket = gpu->BeginReadback(*buffer);
    // A zero ticket means no copy was started, so Update() delivers the error without polling.
    if (!p.ticket) p.request._error = true;
  } else {
    p.request._bytes = buffer->bytes();
  }
  s.pending.push_back(std::move(p));
}

int AsyncGPUReadback::pendingCount() { return static_cast<int>(S().pending.size()); }

void AsyncGPUReadback::Clear() { S().pending.clear(); }

void AsyncGPUReadback::Update() {
  State& s = S();
  std::vector<Pending> ready;
  for (auto it = s.pending.begin(); it != s.pending.end();) {
    Pending& p = *it;
    // A request made in frame 10 is first looked at in frame 11.
    if (p.frame >= Time::frameCount()) {
      ++it;
      continue;
    }
    // Compared by address before `p.device` is used; zeroing the ticket keeps the polling below
    // from touching the old device.
    if (&Graphics::device() != p.device) {
      p.request._error = true;  // the device that held the copy is gone
      p.ticket = 0;
    }
    if (p.ticket) {
      std::vector<std::uint8_t> bytes;
      bool error = false;
      ComputeDevice* gpu = p.device->compute();
      if (!gpu || !gpu->PollReadback(p.ticket, bytes, error)) {
        if (!gpu) p.request._error = true, p.ticket = 0;
        else {
          // Not arrived yet: it stays queued, and later requests may finish before it.
          ++it;
          continue;
        }
      } else {
        p.request._bytes = std::move(bytes);
        p.request._error = error;
      }
    }
    p.request._done = true;
    // Moved out before any callback runs, since a callback that requests again appends to
    // `pending` and could invalidate the iterator.
    ready.push_back(std::move(p));
    it = s.pending.erase(it);
  }
  // Callbacks may request again; those wait for a later frame.
  for (Pending& p : ready) {
    // Calling an empty std::function would throw.
    if (!p.callback) continue;
    try {
      p.callback(p.request);
    } catch (const std::exception& e) {
      // Caught per callback, so the remaining ones still run.
      Log::Error(std::string("AsyncGPUReadback callback: ") + e.what());
    }
  }
}

}  // namespace engine
