#include "src/shared/host/LanguageFontFallbackLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/text/FontLibrary.h"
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
  if (!_mainFont) _mainFont = engine::FontLibrary::MainFont();
  if (!_mainFont) {
    engine::Log::Warning(std::string("Unable to load the main font '") + engine::FontLibrary::kMainFontName + "'");
    return;
  }
  _mainFont->fallbackFontTable.clear();
  std::shared_ptr<engine::FontAsset> font = engine::FontLibrary::Load(*path);
  if (!font) {
    engine::Log::Warning("Unable to load language resource '" + *path + "'");
    return;
  }
  _mainFont->fallbackFontTable.push_back(std::move(font));
}

}  // namespace Talvik::Shared
