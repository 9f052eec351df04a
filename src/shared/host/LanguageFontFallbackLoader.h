#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeName.h"
#include "engine/ui/text/FontAsset.h"
#include "src/shared/host/SystemLanguage.h"

namespace Talvik::Shared {

// Picks the fallback font for scripts the main UI font lacks, from the device's system
// language, at start-up and after every language change. Lives across scene changes.
class LanguageFontFallbackLoader : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.LanguageFontFallbackLoader")
 public:
  // Scene data: the UI's main font (the library's main font when not set).
  std::shared_ptr<engine::FontAsset> _mainFont;

  // The packaged font resource for the current system language, or none.
  static std::optional<std::string> GetFallbackLanguageAssetPath();
  static std::optional<std::string> FallbackFontFor(SystemLanguage language);

  void UpdateLanguageFallbackFont();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::EventToken _languageChanged;
};

}  // namespace Talvik::Shared
