/*
 * Runs a text localizer against a scripted host and checks an on/off image pair. The fixture's
 * callback answers "getInstance" with an object, logs the first argument of any other call in
 * `asked`, and returns the current `answer`. A test can therefore change `answer`, signal a
 * language change and read the label to see that the text was fetched again.
 */
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "src/shared/host/Locale.h"
#include "src/shared/ui/UITextLocalizer.h"

namespace Talvik::Shared {
namespace {

class UITextLocalizerTest : public Test::ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::HostPlugin::SetCallback([this](const engine::HostCall& call) {
      if (call.method == "getInstance") return engine::HostValue::Object(1);
      asked.push_back(call.args.empty() ? "" : call.args[0].text);
      return engine::HostValue::String(answer);
    });
    engine::SceneManager::RegisterScene("Labels", [](engine::Scene&) { engine::GameObject::Create("Root"); });
    ASSERT_TRUE(engine::Runtime::Start("Labels"));
  }
  UITextLocalizer* MakeLabel(UITextLocalizer::CapitalizationOption caps, bool oneLine, const char* key = nullptr) {
    auto* object = engine::GameObject::Create("Label");
    // Kept inactive until the options and key are written, so the localizer first comes alive with
    // the values the test chose.
    object->SetActive(false);
    object->AddComponent<engine::Text>();
    auto* l = object->AddComponent<UITextLocalizer>();
    l->_capitalizationOption = caps;
    l->_replaceNewLineWithSpace = oneLine;
    if (key) l->_localizedKey = key;
    object->SetActive(true);
    return l;
  }
  static std::string Shown(UITextLocalizer* l) { return l->GetComponent<engine::Text>()->text(); }

  // The line break is what the one-line option must turn into a space.
  std::string answer = "Longest drive\nof the day";
  std::vector<std::string> asked;
};

TEST_F(UITextLocalizerTest, CapitalisedOnOneLineAndFollowingLanguageChanges) {
  auto* caps = MakeLabel(UITextLocalizer::CapitalizationOption::AllCaps, true, "lbl_drive");
  EXPECT_EQ(Shown(caps), "LONGEST DRIVE OF THE DAY");
  answer = "Längster Schlag";
  caps->SetEnabled(false);  // follows while disabled
  Locale::SetOnSystemLanguageChanged();
  EXPECT_EQ(Shown(caps), "LÄNGSTER SCHLAG");
  // No key is passed, so the lookup goes out with the placeholder text checked below. The host
  // still answers "Längster Schlag", here lower-cased.
  auto* lower = MakeLabel(UITextLocalizer::CapitalizationOption::Lowercase, false);
  EXPECT_EQ(Shown(lower), "längster schlag");
  EXPECT_EQ(asked.back(), "Localized String Key Not Set");
}

TEST_F(UITextLocalizerTest, ImageToggleShowsOneOfTwo) {
  auto* toggle = engine::GameObject::Create("Toggle")->AddComponent<ImageToggle>();
  toggle->ImageA = engine::GameObject::Create("On");
  toggle->ImageB = engine::GameObject::Create("Off");
  // False shows ImageB and true hides it.
  toggle->SetValue(false);
  EXPECT_FALSE(toggle->Value());
  EXPECT_TRUE(toggle->ImageB->activeSelf());
  toggle->SetValue(true);
  EXPECT_TRUE(toggle->Value());
  EXPECT_FALSE(toggle->ImageB->activeSelf());
}

}  // namespace
}  // namespace Talvik::Shared
