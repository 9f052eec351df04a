#pragma once

#include "engine/core/Event.h"

namespace Talvik::Shared {

// The host's report that the system language changed: texts and fonts refresh on it.
class Locale {
 public:
  static engine::Event<>& OnSystemLanguageChanged();
  // Raises OnSystemLanguageChanged when anyone listens.
  static void SetOnSystemLanguageChanged();
};

}  // namespace Talvik::Shared
