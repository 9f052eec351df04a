#include "src/shared/settings/HoleInfo.h"

#include "engine/core/Log.h"

namespace Talvik::Shared {

bool HoleInfo::IsValid() const {
  if (_url.empty()) {
    engine::Log::Warning("Invalid url.");
    return false;
  }
  return true;
}

// The device's path join: '/' is the only separator and marks a rooted path.
std::string HoleInfo::GetHoleMapFilePath(const std::string& baseUrl) const {
  if (baseUrl.empty()) return _url;
  if (_url.empty()) return baseUrl;
  if (_url.front() == '/') return _url;
  if (baseUrl.back() == '/') return baseUrl + _url;
  return baseUrl + "/" + _url;
}

}  // namespace Talvik::Shared
