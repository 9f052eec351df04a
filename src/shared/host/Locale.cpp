/*
 * Keeps one shared language-change event, created on first use, and raises it on request.
 */
#include "src/shared/host/Locale.h"

namespace Talvik::Shared {

engine::Event<>& Locale::OnSystemLanguageChanged() {
  static engine::Event<> event;
  return event;
}

void Locale::SetOnSystemLanguageChanged() {
  if (OnSystemLanguageChanged().HasListeners()) OnSystemLanguageChanged().Raise();
}

}  // namespace Talvik::Shared
