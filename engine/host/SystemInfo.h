#pragma once

#include <string>

namespace engine {

// What the platform tells about the device. The host (or a test) fills it; defaults describe
// an unknown desktop.
class SystemInfo {
 public:
  static const std::string& deviceModel();
  static int systemMemorySize();  // megabytes
  static int processorCount();
  static int processorFrequency();  // MHz
  static const std::string& operatingSystem();

  static void Set(std::string model, int memoryMb, int processors, int frequencyMhz, std::string os);
  static void Reset();
};

// Start-up graphics quality the render layer reads.
class QualitySettings {
 public:
  static inline bool anisotropicFiltering = false;
};

}  // namespace engine
