#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "host/FrameStamp.h"
#include "host/Notification.h"

namespace golfhost {

// Writes each notification as one JSON line: {"name":...,"type":"none|string|int|float","value":...},
// with a frame stamp also "frame":N last.
class NotificationPrinter {
 public:
  // Prints to stdout.
  NotificationPrinter();
  // Appends to a file; throws HostFileError when it cannot be opened.
  explicit NotificationPrinter(const std::filesystem::path& file);

  void SetFrameStamp(const FrameStamp* stamp) { _stamp = stamp; }
  void Print(const Notification& notification);

  static std::string ToJsonLine(const Notification& notification, const long long* frame = nullptr);

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> _file;
  std::FILE* _out;
  const FrameStamp* _stamp = nullptr;
};

}  // namespace golfhost
