#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "host/Notification.h"

namespace golfhost {

// Writes each notification as one JSON line: {"name":...,"type":"none|string|int|float","value":...}.
class NotificationPrinter {
 public:
  // Prints to stdout.
  NotificationPrinter();
  // Appends to a file; throws HostFileError when it cannot be opened.
  explicit NotificationPrinter(const std::filesystem::path& file);

  void Print(const Notification& notification);

  static std::string ToJsonLine(const Notification& notification);

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> _file;
  std::FILE* _out;
};

}  // namespace golfhost
