// Arbitrary text as the two records of a hole archive, read as the hole loader reads them.
// A record that cannot be used raises std::invalid_argument and one of the wrong shape
// engine::JsonException; anything else (or a crash) is a fault. A hole record that reads has
// points on every dogleg.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/JsonException.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/holemap/HolemapInfo.h"

namespace {

using namespace Talvik::Features::HoleMap;

template <class F>
void Refusable(F&& read) {
  try {
    read();
  } catch (const std::invalid_argument&) {
  } catch (const engine::JsonException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::LogCapture quiet;  // the readers' warnings are not the finding
  quiet.Clear();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Refusable([&] {
    const HolemapInfo map = HolemapInfo::FromJsonString(text);
    HoleInfo::FromJsonString(text, map.MapOffset);
  });
  Refusable([&] {
    const HoleInfo hole = HoleInfo::FromJsonString(text, engine::Vector3(512, 3, 256));
    for (const DoglegInfo& dogleg : hole.Doglegs) {
      if (dogleg.DoglegPoints.empty()) std::abort();  // a dogleg without points is refused
    }
  });
  return 0;
}
