#include "src/clubtrack/ClubTrackNativeInterface.h"

namespace Talvik::Features::ClubTrack {

const engine::MessageTable* ClubTrackNativeInterface::Messages() const {
  static const auto table = engine::MessageTable::Of<ClubTrackNativeInterface>({});
  return &table;
}

}  // namespace Talvik::Features::ClubTrack
