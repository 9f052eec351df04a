#include "src/shared/host/LanguageFontFallbackLoader.h"

#include "engine/core/Scene.h"
#include "src/shared/host/Locale.h"

namespace Talvik::Shared {

std::optional<std::string> LanguageFontFallbackLoader::FallbackFontFor(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Arabic:
      return "NotoSansArabic-Regular SDF";
    case SystemLanguage::Japanese:
      return "NotoSansJP-Regular SDF";
    case SystemLanguage::Korean:
      return "NotoSansKR-Regular SDF";
    case SystemLanguage::Thai:
      return "NotoSansThai-Regular SDF";
    case SystemLanguage::ChineseSimplified:
      return "NotoSansSC-Regular SDF";
    case SystemLanguage::ChineseTraditional:
      return "NotoSansTC-Regular SDF";
    default:
      return std::nullopt;
  }
}

std::optional<std::string> LanguageFontFallbackLoader::GetFallbackLanguageAssetPath() {
  return FallbackFontFor(SystemLanguageQuery::Current());
}

void LanguageFontFallbackLoader::Awake() {
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  _languageChanged = Locale::OnSystemLanguageChanged().Add(this, [this] { UpdateLanguageFallbackFont(); });
  UpdateLanguageFallbackFont();
}

void LanguageFontFallbackLoader::OnDestroy() { Locale::OnSystemLanguageChanged().Remove(_languageChanged); }

void LanguageFontFallbackLoader::UpdateLanguageFallbackFont() {
  // Without a fallback font the main font's list is left as it is.
  const std::optional<std::string> path = GetFallbackLanguageAssetPath();
  if (!path) return;
  // Replacing the main font's fallback list with the font at `path` waits for the text engine.
}

}  // namespace Talvik::Shared
