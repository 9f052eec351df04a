// Host text read as launch and putt records, the shot list and the local key map. Only
// engine::JsonException may escape a reader; a record that reads must write JSON that reads
// back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/JsonException.h"
#include "engine/io/JsonReader.h"
#include "src/shared/host/HoleMapKey.h"
#include "src/shared/records/FullLaunchDataDTO.h"
#include "src/shared/records/FullPuttDataDTO.h"
#include "src/shared/util/JsonHelper.h"

namespace {

template <class Record>
void ReadAndRoundTrip(std::string_view text) {
  std::shared_ptr<Record> record;
  try {
    record = Record::CreateFromJSON(text);
  } catch (const engine::JsonException&) {
    return;
  }
  if (!record) return;
  const std::string written = record->ToJSON();
  std::shared_ptr<Record> again = Record::CreateFromJSON(written);
  if (!again || again->ToJSON() != written) std::abort();
}

template <class F>
void Rejected(F&& read) {
  try {
    read();
  } catch (const engine::JsonException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::LogCapture quiet;  // the readers' warnings are not the finding
  quiet.Clear();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadAndRoundTrip<Talvik::Shared::FullLaunchDataDTO>(text);
  ReadAndRoundTrip<Talvik::Shared::FullPuttDataDTO>(text);
  Rejected([&] { Talvik::Shared::JsonHelper::FromJson<Talvik::Shared::FullLaunchDataDTO>(text); });
  Rejected([&] { engine::JsonReader::Read<std::map<std::string, Talvik::Shared::HoleMapKey>>(text); });
  return 0;
}
