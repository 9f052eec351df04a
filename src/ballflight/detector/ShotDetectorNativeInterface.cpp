/*
 * Carries shot messages from the host to the game's listeners. Messages maps each message name to
 * a text handler, which parses the JSON and passes the record to the overload of the same name;
 * that one rejects null and raises the record on the channel. Tools that call the record overloads
 * directly join the same path after parsing.
 */
#include "src/ballflight/detector/ShotDetectorNativeInterface.h"

#include <exception>

#include "engine/core/Log.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Features::ShotDetector {

// Only logged: listeners hear of a shot once its processed data arrives.
void ShotDetectorNativeInterface::OnShotDetected(const std::string&) {
  engine::Log::Info("Received OnShotDetected message.");
}

void ShotDetectorNativeInterface::OnShotProcessed(const std::string& json) {
  engine::Log::Info("Received OnShotProcessed message. Json: " + json);
  std::shared_ptr<Shared::FullLaunchDataDTO> data;
  try {
    data = Shared::FullLaunchDataDTO::CreateFromJSON(json);
  } catch (const std::exception& e) {  // not JSON, or a value of the wrong kind
    // A message that fails to parse ends here, so the exception does not reach the caller and
    // nothing is raised.
    engine::Log::Error(e.what());
    return;
  }
  // The argument's type selects the record overload, not this method again.
  OnShotProcessed(data);
}

void ShotDetectorNativeInterface::OnPuttProcessed(const std::string& json) {
  engine::Log::Info("Received OnPuttProcessed message. json: " + json);
  std::shared_ptr<Shared::FullPuttDataDTO> data;
  try {
    data = Shared::FullPuttDataDTO::CreateFromJSON(json);
  } catch (const std::exception& e) {  // not JSON, or a value of the wrong kind
    engine::Log::Error(e.what());
    return;
  }
  OnPuttProcessed(data);
}

void ShotDetectorNativeInterface::OnShotProcessed(const std::shared_ptr<Shared::FullLaunchDataDTO>& data) {
  if (!data) {
    Shared::TLog::LogWarning("Received invalid processed shot.");
    return;
  }
  // With no channel assigned, the record is dropped without a log entry.
  if (_shotDetectorChannel) _shotDetectorChannel->RaiseOnShot(data);
}

void ShotDetectorNativeInterface::OnPuttProcessed(const std::shared_ptr<Shared::FullPuttDataDTO>& data) {
  if (!data) {
    Shared::TLog::LogWarning("Received invalid processed putt.");
    return;
  }
  if (_shotDetectorChannel) _shotDetectorChannel->RaiseOnShot(data);
}

const engine::MessageTable* ShotDetectorNativeInterface::Messages() const {
  using T = ShotDetectorNativeInterface;
  // Built once and shared by all instances; being static, it outlives the call, so the returned
  // pointer stays valid. The casts pick the text overloads, as those two names alone would be
  // ambiguous.
  static const auto table = engine::MessageTable::Of<T>({
      {"OnShotDetected", &T::OnShotDetected},
      {"OnShotProcessed", static_cast<void (T::*)(const std::string&)>(&T::OnShotProcessed)},
      {"OnPuttProcessed", static_cast<void (T::*)(const std::string&)>(&T::OnPuttProcessed)},
  });
  return &table;
}

}  // namespace Talvik::Features::ShotDetector
