#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Messages from the host: queued from any thread, delivered on the main thread at the start
// of the next frame, one at a time, to the active object of that name through the message
// tables of its components. Unknown objects or methods are logged and dropped; an error
// escaping a handler is logged and delivery goes on. An argument text longer than
// MaxArgumentSize is refused where it comes in, with an error naming the object and method.
class HostMessages {
 public:
  // Far above any text the host sends (a shot record is a few kilobytes), low enough that a
  // runaway text cannot take a frame's time or hold its memory in the queue.
  static constexpr std::size_t MaxArgumentSize = 1024 * 1024;

  static void Enqueue(std::string objectName, std::string method, std::string_view argument);
  // Delivers everything queued so far (messages queued by handlers wait for the next frame).
  static void DeliverQueued();
  // Delivers one message now (main thread only).
  static void Deliver(const std::string& objectName, const std::string& method, const std::string& argument);
  static std::size_t PendingCount();
  static void Clear();
  // Makes the frame loop deliver queued messages first thing in each frame.
  static void InstallFrameHook();
};

}  // namespace engine
