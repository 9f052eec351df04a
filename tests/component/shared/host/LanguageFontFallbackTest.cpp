/*
 * Checks that the loader gives the main font a fallback for the system language, and that text is
 * then shaped with that font. A test sets a fake language source first and creates the loader
 * second; later changes take effect once Locale::SetOnSystemLanguageChanged announces them. The
 * font list is copied from the source tree, so the expected names must match its entries.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/TextGenerator.h"
#include "src/shared/host/LanguageFontFallbackLoader.h"
#include "src/shared/host/Locale.h"
#include "src/shared/host/SystemLanguage.h"

namespace Talvik::Shared {
namespace {

std::string SourceFontList() {
  std::ifstream in(std::string(TALVIK_SOURCE_DIR) + "/data/packaged/fonts/FontList.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class LanguageFontFallbackTest : public Test::ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::FontLibrary::Clear();
    WritePackaged(engine::FontLibrary::kListPath, SourceFontList());
  }
  void TearDown() override {
    SystemLanguageQuery::SetSource(nullptr);
    // The table is emptied before Clear because the main font is reached through the library.
    if (auto main = engine::FontLibrary::MainFont()) main->fallbackFontTable.clear();
    engine::FontLibrary::Clear();
    ComponentTest::TearDown();
  }
  void Speak(SystemLanguage language) {
    // Captured by value, since the source is called after Speak has returned.
    SystemLanguageQuery::SetSource([language] { return language; });
  }
  LanguageFontFallbackLoader* CreateLoader() {
    return engine::GameObject::Create("LanguageFontFallbackLoader")->AddComponent<LanguageFontFallbackLoader>();
  }
  static std::vector<std::string> FallbackNames() {
    std::vector<std::string> names;
    for (const auto& f : engine::FontLibrary::MainFont()->fallbackFontTable) names.push_back(f->name());
    return names;
  }
  using Names = std::vector<std::string>;
};

TEST_F(LanguageFontFallbackTest, StartUpAndLanguageChangesSetTheOneFallbackFont) {
  Speak(SystemLanguage::Japanese);
  CreateLoader();
  // No frame runs in between: adding the component must already set the fallback.
  EXPECT_EQ(FallbackNames(), Names{"NotoSansJP-Regular SDF"});

  Speak(SystemLanguage::English);  // no fallback for English: the list is left alone
  Locale::SetOnSystemLanguageChanged();
  EXPECT_EQ(FallbackNames(), Names{"NotoSansJP-Regular SDF"});

  Speak(SystemLanguage::Korean);
  Locale::SetOnSystemLanguageChanged();
  // Korean replaces Japanese; the list does not grow.
  EXPECT_EQ(FallbackNames(), Names{"NotoSansKR-Regular SDF"});
}

TEST_F(LanguageFontFallbackTest, AMissingResourceWarnsAndLeavesTheListEmpty) {
  Speak(SystemLanguage::Japanese);
  CreateLoader();
  // A package without the Thai font.
  std::string list = SourceFontList();
  const auto at = list.find("NotoSansThai-Regular SDF");
  // The loader still asks for the original name, which the edited list no longer offers. If the
  // name were not found, replace would throw on npos.
  list.replace(at, std::string("NotoSansThai-Regular SDF").size(), "Renamed");
  WritePackaged(engine::FontLibrary::kListPath, list);
  engine::FontLibrary::LoadPackagedList();
  Speak(SystemLanguage::Thai);
  engine::LogCapture capture;
  Locale::SetOnSystemLanguageChanged();
  // Unlike English, which has no fallback and changes nothing, a font that fails to load also
  // removes the Japanese one.
  EXPECT_TRUE(FallbackNames().empty());
  EXPECT_EQ(capture.Texts(engine::LogType::Warning),
            std::vector<std::string>{"Unable to load language resource 'NotoSansThai-Regular SDF'"});
}

// The system language picks the font that shapes each script.
struct ScriptCase {
  SystemLanguage language;
  const char* text;
  const char* font;
  bool rightToLeft;
  // Thai expects 6 because its two vowel marks get glyphs of their own beside the four consonants.
  std::size_t glyphs;
};

TEST_F(LanguageFontFallbackTest, EachLanguagesTextShapesWithItsFallback) {
  for (const ScriptCase& c : {ScriptCase{SystemLanguage::Arabic, "مرحبا", "NotoSansArabic-Regular SDF", true, 5},
                              ScriptCase{SystemLanguage::Thai, "สวัสดี", "NotoSansThai-Regular SDF", false, 6},
                              ScriptCase{SystemLanguage::Japanese, "日本語", "NotoSansJP-Regular SDF", false, 3}}) {
    SCOPED_TRACE(c.font);
    Speak(c.language);
    auto* loader = CreateLoader();
    engine::TextSettings settings;
    settings.font = engine::FontLibrary::MainFont();
    const auto layout = engine::TextGenerator::Generate(c.text, settings);
    // A single run means one font covered the whole text.
    ASSERT_EQ(layout.runs.size(), 1u);
    EXPECT_EQ(layout.runs[0].font->name(), c.font);
    EXPECT_EQ(layout.runs[0].rightToLeft, c.rightToLeft);
    EXPECT_EQ(layout.glyphs.size(), c.glyphs);
    // Index 0 is the glyph a font shows for characters it lacks.
    for (const auto& g : layout.glyphs) EXPECT_NE(g.glyphIndex, 0u);
    // Destroyed at once so that the next language starts with a single loader.
    engine::Object::DestroyImmediate(loader->gameObject());
  }
}

}  // namespace
}  // namespace Talvik::Shared
