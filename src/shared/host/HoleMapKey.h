#pragma once

#include <optional>
#include <string>

#include "engine/io/JsonField.h"

namespace Talvik::Shared {

// One entry of the local key map file.
struct HoleMapKey {
  std::optional<std::string> url;
  std::optional<std::string> environment;  // carried, not read
  std::optional<std::string> decryptionKey;

  TALVIK_JSON_FIELDS(HoleMapKey, url, environment, decryptionKey)
};

}  // namespace Talvik::Shared
