/*
 * Checks the path of a localized text lookup from Strings through LocalizationPlugin to the host,
 * and how a system language change reaches its listeners and the fallback font loader. The fixture
 * installs a host that answers with a description of the call it got, so an expected text proves
 * both the method chosen and the arguments sent. The plugin, the language source and the language
 * event are static, so what one test leaves there would be seen by the next. The two tests at the
 * end need no fixture, because they check plain mappings from language to font and from locale
 * name to language.
 */
#include <gtest/gtest.h>

#include <string>

#include "component/ComponentFixture.h"
#include "component/shared/host/AnsweringHost.h"
#include "engine/core/GameObject.h"
#include "src/shared/host/LanguageFontFallbackLoader.h"
#include "src/shared/host/Locale.h"
#include "src/shared/host/LocalizationPlugin.h"
#include "src/shared/host/Strings.h"
#include "src/shared/host/SystemLanguage.h"

namespace Talvik::Test {
namespace {

using engine::HostValue;
using Shared::LocalizationPlugin;
using Shared::Strings;
using Shared::SystemLanguage;

// Answers with the key and the arguments it got, so a test sees what reached the host.
std::string Describe(const engine::HostCall& call) {
  // For an integer lookup the result reads like "getLocalizedStringIntParam s:lbl_shots i:3". The
  // type letter before a value keeps the text "3" apart from the number 3.
  std::string text = call.method;
  for (const HostValue& arg : call.args) {
    switch (arg.type) {
      case HostValue::Type::String:
        text += " s:" + arg.text;
        break;
      case HostValue::Type::Int:
        text += " i:" + std::to_string(arg.integer);
        break;
      case HostValue::Type::Float:
        // std::to_string writes six decimals, so 1.5f becomes "f:1.500000" in the expected text.
        text += " f:" + std::to_string(arg.number);
        break;
      // Null and other types show as "?", so an argument sent with the wrong type breaks the
      // comparison instead of going unnoticed.
      default:
        text += " ?";
        break;
    }
  }
  return text;
}

class LocalizationTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    // The first test expects getInstance as the first recorded call, which holds only if no
    // plug-in object is left over from an earlier test.
    LocalizationPlugin::Reset();
    answering.Install([](const engine::HostCall& call) -> std::optional<HostValue> {
      // This comes first so that the fetch of the plug-in object is never answered with
      // descriptive text.
      if (call.method == "getInstance") return std::nullopt;
      // The empty check must precede args[0], since a call may carry no arguments.
      if (!call.args.empty() && call.args[0].text == "missing") return HostValue::Null();
      return HostValue::String(Describe(call));
    });
  }
  void TearDown() override {
    LocalizationPlugin::Reset();
    // The loader test sets a source that captures a local counter by reference. It has to be gone
    // before a later query could call it.
    Shared::SystemLanguageQuery::SetSource({});
    ComponentTest::TearDown();
  }

  AnsweringHost answering;
};

TEST_F(LocalizationTest, EachFormCallsItsHostMethodWithItsArgumentsInOrder) {
  engine::LogCapture capture;
  EXPECT_EQ(Strings::Localized("lbl_yard"), "getLocalizedStringNoParam s:lbl_yard");
  EXPECT_EQ(Strings::Localized("lbl_hole", "7"), "getLocalizedStringStringParam s:lbl_hole s:7");
  EXPECT_EQ(Strings::Localized("lbl_of", "3", "18"), "getLocalizedStringStringParam2 s:lbl_of s:3 s:18");
  EXPECT_EQ(Strings::Localized("lbl_shots", 3), "getLocalizedStringIntParam s:lbl_shots i:3");
  EXPECT_EQ(Strings::Localized("lbl_speed", 1.5f), "getLocalizedStringFloatParam s:lbl_speed f:1.500000");
  EXPECT_EQ(LocalizationPlugin::LocalizedString("lbl_meter"), "getLocalizedStringNoParam s:lbl_meter");

  // Six lookups share one getInstance, which makes seven calls. Index 0 is the fetch and lookup n
  // sits at index n, so the integer form is call 4 and the float form call 5.
  ASSERT_EQ(answering.calls.size(), 7u);
  EXPECT_EQ(answering.calls[0].method, "getInstance");
  EXPECT_EQ(answering.calls[0].className, "com.talvik.unity.apps.golf.StringLocalizationUnityPlugin");
  // The integer goes as an int, not as text.
  EXPECT_EQ(answering.calls[4].args[1].type, HostValue::Type::Int);
  EXPECT_EQ(answering.calls[5].args[1].type, HostValue::Type::Float);
  for (std::size_t i = 1; i < answering.calls.size(); ++i) {
    EXPECT_FALSE(answering.calls[i].isStatic);
    EXPECT_EQ(answering.calls[i].expected, HostValue::Type::String);
  }
  EXPECT_TRUE(capture.Texts().empty());
}

TEST_F(LocalizationTest, ANullAnswerIsAbsentForThePluginAndEmptyForStrings) {
  EXPECT_FALSE(LocalizationPlugin::LocalizedString("missing").has_value());
  // The plugin keeps "no text" apart from an empty text, while Strings folds both into "".
  EXPECT_EQ(Strings::Localized("missing"), "");
  EXPECT_EQ(Strings::Localized("missing", 2), "");
}

TEST_F(LocalizationTest, HostFailuresReachTheCaller) {
  // A host that answers null gives an empty text, but having no host at all is an error that
  // Strings lets through.
  engine::HostPlugin::SetCallback(nullptr);
  EXPECT_THROW(Strings::Localized("lbl_yard"), engine::HostCallException);
}

TEST_F(LocalizationTest, LanguageChangesReachSubscribersOnly) {
  Shared::Locale::SetOnSystemLanguageChanged();  // nobody listens: nothing happens
  int raised = 0;
  engine::EventToken token = Shared::Locale::OnSystemLanguageChanged().Add([&] { ++raised; });
  Shared::Locale::SetOnSystemLanguageChanged();
  Shared::Locale::SetOnSystemLanguageChanged();
  // Of the four raises in this test, one comes before Add and one after Remove, so the counter
  // ends at 2.
  Shared::Locale::OnSystemLanguageChanged().Remove(token);
  Shared::Locale::SetOnSystemLanguageChanged();
  EXPECT_EQ(raised, 2);
}

TEST_F(LocalizationTest, TheFallbackLoaderFollowsLanguageChangesWhileItLives) {
  int asked = 0;
  Shared::SystemLanguageQuery::SetSource([&] {
    ++asked;
    return SystemLanguage::Japanese;
  });
  EXPECT_EQ(Shared::LanguageFontFallbackLoader::GetFallbackLanguageAssetPath(), "NotoSansJP-Regular SDF");
  // The static path lookup above has already queried the source, so the count starts again for the
  // component.
  asked = 0;
  auto& event = Shared::Locale::OnSystemLanguageChanged();
  // The event is shared, so the test compares with the count found here instead of assuming zero
  // listeners.
  const std::size_t before = event.ListenerCount();
  engine::GameObject* object = engine::GameObject::Create("LanguageFontFallbackLoader");
  object->AddComponent<Shared::LanguageFontFallbackLoader>();
  EXPECT_EQ(asked, 1);  // once when created
  EXPECT_EQ(event.ListenerCount(), before + 1);
  Shared::Locale::SetOnSystemLanguageChanged();
  EXPECT_EQ(asked, 2);  // the language is read anew on each change
  // The immediate form removes the listener before the next line, with no frame in between.
  engine::Object::DestroyImmediate(object);
  EXPECT_EQ(event.ListenerCount(), before);
  Shared::Locale::SetOnSystemLanguageChanged();
  EXPECT_EQ(asked, 2);
}

TEST(LanguageFontTest, FallbackFontsBySystemLanguage) {
  using Loader = Shared::LanguageFontFallbackLoader;
  EXPECT_EQ(Loader::FallbackFontFor(SystemLanguage::Arabic), "NotoSansArabic-Regular SDF");
  EXPECT_EQ(Loader::FallbackFontFor(SystemLanguage::Japanese), "NotoSansJP-Regular SDF");
  EXPECT_EQ(Loader::FallbackFontFor(SystemLanguage::Korean), "NotoSansKR-Regular SDF");
  EXPECT_EQ(Loader::FallbackFontFor(SystemLanguage::Thai), "NotoSansThai-Regular SDF");
  EXPECT_EQ(Loader::FallbackFontFor(SystemLanguage::ChineseSimplified), "NotoSansSC-Regular SDF");
  EXPECT_EQ(Loader::FallbackFontFor(SystemLanguage::ChineseTraditional), "NotoSansTC-Regular SDF");
  // Chinese without a known script gets no fallback font, unlike the simplified and traditional
  // variants above.
  for (SystemLanguage none : {SystemLanguage::Chinese, SystemLanguage::English, SystemLanguage::Unknown})
    EXPECT_FALSE(Loader::FallbackFontFor(none).has_value()) << engine::EnumName(none);
}

TEST(LanguageFontTest, LocaleNamesToLanguages) {
  // Both "_" and "-" separate the parts, and an encoding or modifier after them does not matter:
  // "ar_EG.utf8@x" is Arabic. For "zh" the region or script picks the variant, and with neither it
  // stays plain Chinese.
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"ja_JP.UTF-8", SystemLanguage::Japanese},
      {"ko-KR", SystemLanguage::Korean},
      {"ar_EG.utf8@x", SystemLanguage::Arabic},
      {"th", SystemLanguage::Thai},
      {"en_GB.UTF-8", SystemLanguage::English},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_TW", SystemLanguage::ChineseTraditional},
      {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh", SystemLanguage::Chinese},
      {"C", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"de_DE", SystemLanguage::Unknown},
  };
  for (const auto& [name, language] : cases)
    EXPECT_EQ(Shared::SystemLanguageQuery::FromLocaleName(name), language) << name;
}

}  // namespace
}  // namespace Talvik::Test
