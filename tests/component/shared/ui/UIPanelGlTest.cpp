// A panel of text drawn on the GL device and written as a PNG: glyphs visible, in reading
// order, with the fallback font the system language picks; and a safe-area change relaid.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/fx/Tweens.h"
#include "engine/host/HostMessages.h"
#include "engine/host/HostPlugin.h"
#include "engine/input/Display.h"
#include "engine/input/Screen.h"
#include "engine/io/PackagedFiles.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderPass.h"
#include "engine/ui/text/FontLibrary.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/host/Cameras.h"
#include "src/shared/host/LanguageFontFallbackLoader.h"
#include "src/shared/host/SystemLanguage.h"
#include "src/shared/settings/SettingsNativeInterface.h"
#include "src/shared/ui/AdjustUIForSafeZone.h"
#include "src/shared/ui/CanvasDisplayConfigResponder.h"
#include "src/shared/display/DisplaySettings.h"
#include "src/shared/ui/DynamicColor.h"
#include "src/shared/ui/UITraits.h"

namespace Talvik::Shared {
namespace {

using engine::Vector2;

constexpr int kWidth = 480, kHeight = 320;

struct Picture {
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  engine::Color32 At(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return engine::Color32(p[0], p[1], p[2], p[3]);
  }
  // The widest run of blank columns between two dark ones (the space between words).
  static std::pair<int, int> WidestGap(const std::vector<int>& cols) {
    std::pair<int, int> best{0, 0};
    for (std::size_t i = 1; i < cols.size(); ++i)
      if (cols[i] - cols[i - 1] > best.second - best.first) best = {cols[i - 1], cols[i]};
    return best;
  }
  // Columns (left to right) holding a dark pixel inside the rows [y0, y1).
  std::vector<int> DarkColumns(int y0, int y1) const {
    std::vector<int> cols;
    for (int x = 0; x < width; ++x)
      for (int y = y0; y < y1; ++y)
        if (At(x, y).r < 90 && At(x, y).g < 90) {
          cols.push_back(x);
          break;
        }
    return cols;
  }
};

class UIPanelGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DeviceRequest request;
    request.kind = engine::DeviceKind::GlHeadless;
    request.width = kWidth;
    request.height = kHeight;
    engine::LogCapture quiet;
    if (!engine::Graphics::InitDevice(request)) GTEST_SKIP() << "No OpenGL context can be made here";
    engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
    engine::Screen::SetSize(kWidth, kHeight, 160);
    engine::Display::Reset();
    engine::RenderPipeline::Install();
    engine::UIRenderPass::Install();
    engine::Canvas::InstallFrameHook();
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
    engine::SceneManager::ClearRegistry();
    engine::UIRenderPass::Uninstall();
    engine::RenderPipeline::Uninstall();
    engine::Graphics::SetDevice(nullptr);
    engine::FontLibrary::Clear();
    engine::PackagedFiles::Shutdown();
    engine::Screen::Reset();
    engine::Display::Reset();
    engine::Time::Reset();
    engine::HostPlugin::SetCallback(nullptr);
    engine::HostMessages::Clear();
    engine::Canvas::ClearDisplaySizes();
    DisplaySettings::SetRequestedExternalDisplayScreenSize(ScreenSize());
    SystemLanguageQuery::SetSource({});
  }

  // Camera, display manager, font loader, and a canvas with a panel of two text lines.
  void Start(SystemLanguage language, std::string latin, std::string other, bool onExternalDisplay = false) {
    SystemLanguageQuery::SetSource([language] { return language; });
    engine::HostMessages::InstallFrameHook();
    engine::SceneManager::RegisterScene("Panel", [latin, other, onExternalDisplay](engine::Scene&) {
      engine::GameObject::Create("Settings")->AddComponent<SettingsNativeInterface>();
      auto* root = engine::GameObject::Create("Cameras");
      root->AddComponent<CamerasProvider>();
      auto* cameras = root->AddComponent<Cameras>();
      auto* main = engine::GameObject::Create("Main Camera", root->transform());
      main->SetTag("MainCamera");
      auto* camera = main->AddComponent<engine::Camera>();
      camera->clearFlags = engine::CameraClearFlags::SolidColor;
      camera->backgroundColor = engine::Color(0.16f, 0.36f, 0.2f, 1);  // fairway green
      cameras->mainCamera = camera;
      engine::GameObject::Create("DisplayManager")->AddComponent<DisplayManager>();
      engine::GameObject::Create("Fonts")->AddComponent<LanguageFontFallbackLoader>();

      auto* canvasObject = engine::GameObject::Create("Canvas");
      canvasObject->SetActive(false);
      canvasObject->AddComponent<engine::Canvas>();
      if (onExternalDisplay) {
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = Vector2(kWidth, kHeight);
        canvasObject->AddComponent<CanvasDisplayConfigResponder>();
      }
      auto* zoneObject = engine::GameObject::Create("SafeZone", canvasObject->transform());
      auto* zone = zoneObject->AddComponent<engine::RectTransform>();
      zone->SetAnchorMin(Vector2(0, 0));
      zone->SetAnchorMax(Vector2(1, 1));
      zone->SetSizeDelta(Vector2(0, 0));
      auto* adjuster = zoneObject->AddComponent<AdjustUIForSafeZone>();
      adjuster->_safeZonePanelTransform = zone;

      // A card along the top of the safe zone.
      auto* card = engine::GameObject::Create("Card", zoneObject->transform());
      auto* cardRect = card->AddComponent<engine::RectTransform>();
      cardRect->SetAnchorMin(Vector2(0, 1));
      cardRect->SetAnchorMax(Vector2(1, 1));
      cardRect->SetPivot(Vector2(0.5f, 1));
      cardRect->SetSizeDelta(Vector2(-40, 140));
      cardRect->SetAnchoredPosition(Vector2(0, -20));
      card->AddComponent<engine::Image>()->SetColor(DynamicColor::Surface2.LightModeColor);
      auto line = [&](const char* name, std::string text, float y) {
        auto* o = engine::GameObject::Create(name, card->transform());
        auto* r = o->AddComponent<engine::RectTransform>();
        r->SetAnchorMin(Vector2(0, 1));
        r->SetAnchorMax(Vector2(1, 1));
        r->SetPivot(Vector2(0.5f, 1));
        r->SetSizeDelta(Vector2(-40, 56));
        r->SetAnchoredPosition(Vector2(0, y));
        auto* t = o->AddComponent<engine::Text>();
        t->SetFont(engine::FontLibrary::MainFont());
        t->SetFontSize(34);
        t->SetColor(DynamicColor::TextPrimary.LightModeColor);
        t->SetText(std::move(text));
      };
      line("Latin", latin, -12);
      line("Other", other, -72);
      canvasObject->SetActive(true);
    });
    ASSERT_TRUE(engine::Runtime::Start("Panel"));
    for (int i = 0; i < 4; ++i) engine::Runtime::Frame(1.0f / 60);
  }

  static Picture Capture(const std::string& file, int display = 0) {
    Picture p;
    EXPECT_TRUE(engine::Graphics::device().ReadDisplayPixels(display, p.rgba, p.width, p.height));
    std::filesystem::path path = std::filesystem::path(TALVIK_BINARY_DIR) / "ui-pictures" / file;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(engine::ScreenCapture::SaveDisplay(display, path.string()));
    return p;
  }
  // Card rows (picture rows are bottom-up): the first line spans about 32..88 px below the
  // card's top edge at y = 300, the second 92..148.
  static constexpr int kFirstLine0 = kHeight - 20 - 12 - 56, kFirstLine1 = kHeight - 20 - 12;
  static constexpr int kSecondLine0 = kHeight - 20 - 72 - 56, kSecondLine1 = kHeight - 20 - 72;
};

TEST_F(UIPanelGlTest, LatinAndArabicWithTheArabicFallback) {
  Start(SystemLanguage::Arabic, "Hole 7  Par 4", "\u0627\u0644\u062D\u0641\u0631\u0629 \u0667");
  Picture p = Capture("panel-arabic.png");
  ASSERT_EQ(p.width, kWidth);
  // The card's surface, and the green beside it.
  engine::Color32 card = p.At(30, kHeight - 25);
  EXPECT_GT(card.r, 240);
  EXPECT_LT(p.At(5, 5).r, 60);
  auto latin = p.DarkColumns(kFirstLine0, kFirstLine1);
  auto arabic = p.DarkColumns(kSecondLine0, kSecondLine1);
  ASSERT_GT(latin.size(), 40u) << "Latin glyphs drawn";
  ASSERT_GT(arabic.size(), 30u) << "Arabic glyphs drawn";
  EXPECT_LT(latin.front(), 80);
  // Right to left: the word comes first, on the right; the narrow digit after it, on the left.
  auto [gapStart, gapEnd] = Picture::WidestGap(arabic);
  EXPECT_LT(gapStart - arabic.front(), arabic.back() - gapEnd);
}

TEST_F(UIPanelGlTest, LatinAndJapaneseWithTheJapaneseFallback) {
  Start(SystemLanguage::Japanese, "Hole 7  Par 4", "\u30db\u30fc\u30eb 7 \u30d1\u30fc4");
  Picture p = Capture("panel-japanese.png");
  auto latin = p.DarkColumns(kFirstLine0, kFirstLine1);
  auto japanese = p.DarkColumns(kSecondLine0, kSecondLine1);
  ASSERT_GT(latin.size(), 40u);
  ASSERT_GT(japanese.size(), 40u) << "Japanese glyphs drawn";
  EXPECT_LT(japanese.front(), 80);
  // Left to right: the katakana word first, the short "7" and the second word after it.
  auto [gapStart, gapEnd] = Picture::WidestGap(japanese);
  EXPECT_GT(gapStart - japanese.front(), 40);
}

TEST_F(UIPanelGlTest, ASafeAreaMessageMovesThePanelDown) {
  Start(SystemLanguage::English, "Hole 7  Par 4", "Carry 152 yd");
  Picture before = Capture("safe-area-before.png");
  UITraits::UpdateSafeArea(R"({"Top": 60, "Bottom": 0, "Left": 0, "Right": 0})");
  for (int i = 0; i < 8; ++i) engine::Runtime::Frame(1.0f / 60);
  Picture after = Capture("safe-area-after.png");
  // The card's top edge was at y = 300 and moves 60 px down.
  EXPECT_GT(before.At(30, kHeight - 25).r, 240);
  EXPECT_LT(after.At(30, kHeight - 25).r, 60);
  EXPECT_GT(after.At(30, kHeight - 85).r, 240);
}

// The canvas on the external display lays out for the size that display renders at, which the
// host's requested size replaces; the display's picture follows that size.
TEST_F(UIPanelGlTest, ARequestedExternalDisplaySizeRelaysThePanelOnIt) {
  engine::Display external;
  external.systemWidth = 2 * kWidth;
  external.systemHeight = 2 * kHeight;
  engine::Display::SetConnected({external});
  Start(SystemLanguage::English, "Hole 7  Par 4", "Carry 152 yd", true);
  auto* canvas = engine::GameObject::Find("Canvas")->GetComponent<engine::Canvas>();
  ASSERT_EQ(canvas->targetDisplay, 1);
  Picture before = Capture("external-before.png", 1);
  ASSERT_EQ(before.width, 2 * kWidth);
  // Laid out for 960 x 640 at twice the scale: the card sits in the top half of that display.
  EXPECT_LT(before.At(30, kHeight - 25).r, 60);
  EXPECT_LT(before.At(kWidth / 2, kHeight - 5).r, 60);
  EXPECT_GT(before.At(60, 2 * kHeight - 50).r, 240);

  engine::Display::SetConnected({});
  for (int i = 0; i < 12; ++i) engine::Runtime::Frame(1.0f / 60);
  engine::HostMessages::Enqueue("Settings", "SetExternalDisplayScreenSize", R"({"width": 480, "height": 320})");
  engine::Display::SetConnected({external});
  for (int i = 0; i < 12; ++i) engine::Runtime::Frame(1.0f / 60);
  Picture after = Capture("external-after.png", 1);
  ASSERT_EQ(after.width, kWidth);
  EXPECT_EQ(engine::Display::Get(1)->renderingWidth, kWidth);
  // The whole card fits again: green margin on the right, the card below the top margin.
  EXPECT_GT(after.At(30, kHeight - 25).r, 240);
  EXPECT_LT(after.At(kWidth - 5, kHeight - 25).r, 60);
  EXPECT_LT(after.At(30, kHeight - 5).r, 60);
}

}  // namespace
}  // namespace Talvik::Shared
