/*
 * Keeps one process-wide record of device facts, which starts with desktop defaults and is
 * replaced as a whole by Set and Reset.
 */
#include "engine/host/SystemInfo.h"

#include <thread>

namespace engine {
namespace {
struct Info {
  std::string model = "Desktop";
  int memory = 8192;
  // The standard library may answer 0 here when it cannot tell the number of processors.
  int processors = static_cast<int>(std::thread::hardware_concurrency());
  int frequency = 0;
  std::string os = "Linux";
};
Info& State() {
  static Info info;
  return info;
}
}  // namespace

const std::string& SystemInfo::deviceModel() { return State().model; }
int SystemInfo::systemMemorySize() { return State().memory; }
int SystemInfo::processorCount() { return State().processors; }
int SystemInfo::processorFrequency() { return State().frequency; }
const std::string& SystemInfo::operatingSystem() { return State().os; }

void SystemInfo::Set(std::string model, int memoryMb, int processors, int frequencyMhz, std::string os) {
  // The name getters return references into this record, so a reference kept by a caller shows the
  // new text afterwards.
  State() = Info{std::move(model), memoryMb, processors, frequencyMhz, std::move(os)};
}

void SystemInfo::Reset() { State() = Info(); }

}  // namespace engine
