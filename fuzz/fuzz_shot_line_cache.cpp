// Shot-line cache file text and the host's training-mode shot list. Only engine::JsonException
// may escape a reader; a line that reads must write text that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/JsonException.h"
#include "src/modes/training/TrainingModeNativeInterface.h"
#include "src/modes/training/TrainingModeShotLineCache.h"

using Talvik::GameModes::Training::TrainingModeNativeInterface;
using Talvik::GameModes::Training::TrainingModeShotLineCache;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int sink = engine::Log::AddSink([](engine::LogType, std::string_view) {});
  (void)sink;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    if (auto line = TrainingModeShotLineCache::FromJson(text)) {
      const std::string written = TrainingModeShotLineCache::ToJson(*line);
      auto again = TrainingModeShotLineCache::FromJson(written);
      if (!again || TrainingModeShotLineCache::ToJson(*again) != written) std::abort();
    }
  } catch (const engine::JsonException&) {
  }
  try {
    (void)TrainingModeNativeInterface::ReadShotList(text);
  } catch (const engine::JsonException&) {
  }
  (void)TrainingModeShotLineCache::IsFileNameKey(text);
  return 0;
}
