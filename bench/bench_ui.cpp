// UI hot paths: shaping and laying out a screen of text, rebuilding a 200-element panel.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIRenderPass.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/TextGenerator.h"

namespace {

using namespace engine;

std::shared_ptr<FontAsset> MainFont() {
  static std::shared_ptr<FontAsset> font = [] {
    std::ifstream in(std::string(TALVIK_SOURCE_DIR) + "/data/packaged/fonts/FontList.json");
    std::stringstream ss;
    ss << in.rdbuf();
    FontLibrary::LoadList(ss.str());
    auto main = FontLibrary::MainFont();
    main->fallbackFontTable = {FontLibrary::Load("NotoSansArabic-Regular SDF"),
                               FontLibrary::Load("NotoSansJP-Regular SDF")};
    return main;
  }();
  return font;
}

// About one phone screen: 30 wrapped lines of 32 px text in a 1000 px column.
std::string Screen(const std::string& line) {
  std::string text;
  for (int i = 0; i < 12; ++i) text += line + "\n";
  return text;
}

void RunText(benchmark::State& state, const std::string& text, bool quads) {
  TextSettings s;
  s.font = MainFont();
  s.fontSize = 32;
  s.maxWidth = 1000;
  GlyphAtlas atlas;
  TextGenerator::Generate(text, s, &atlas);  // glyph bitmaps warm, as after the first frame
  std::size_t glyphs = 0;
  for (auto _ : state) {
    auto r = TextGenerator::Generate(text, s, quads ? &atlas : nullptr);
    glyphs = r.glyphs.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["glyphs"] = static_cast<double>(glyphs);
}

const std::string kLatin = Screen("Carry 231.4 yd, total 248.9 yd, ball speed 151 mph, launch 12.3 deg, spin 2650 rpm.");
const std::string kArabic = Screen("المسافة 231 ياردة والسرعة 151 ميل في الساعة مع زاوية إطلاق 12 درجة ودوران 2650");
const std::string kJapanese = Screen("キャリー二百三十一ヤード、トータル二百四十九ヤード、ボール初速百五十一マイル毎時です。");

void BM_TextScreenLatin(benchmark::State& state) { RunText(state, kLatin, true); }
void BM_TextScreenLatinLayoutOnly(benchmark::State& state) { RunText(state, kLatin, false); }
void BM_TextScreenArabic(benchmark::State& state) { RunText(state, kArabic, true); }
void BM_TextScreenJapanese(benchmark::State& state) { RunText(state, kJapanese, true); }
BENCHMARK(BM_TextScreenLatin)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextScreenLatinLayoutOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextScreenArabic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextScreenJapanese)->Unit(benchmark::kMicrosecond);

template <class Group>
void RunLayout(benchmark::State& state) {
  auto* panel = GameObject::Create("Panel")->AddComponent<RectTransform>();
  panel->SetSizeDelta({1080, 20000});
  for (int i = 0; i < 200; ++i) {
    auto* item = GameObject::Create("Row", panel)->AddComponent<RectTransform>();
    item->SetSizeDelta({1000, 80});
    GameObject::Create("Label", item)->AddComponent<RectTransform>();  // a child each row carries along
  }
  auto* group = panel->gameObject()->AddComponent<Group>();
  if constexpr (std::is_base_of_v<HorizontalOrVerticalLayoutGroup, Group>) {
    group->childControlWidth = true;
    group->spacing = 4;
  }
  for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  Object::DestroyImmediate(panel->gameObject());
}

void BM_LayoutRebuild200Vertical(benchmark::State& state) { RunLayout<VerticalLayoutGroup>(state); }
void BM_LayoutRebuild200Grid(benchmark::State& state) { RunLayout<GridLayoutGroup>(state); }
BENCHMARK(BM_LayoutRebuild200Vertical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutRebuild200Grid)->Unit(benchmark::kMicrosecond);

// A phone screen of text on a panel, drawn on the GL device: unchanged (the meshes kept from
// the frame before) and with its text changing every frame (shaped, built and uploaded).
void RunDraw(benchmark::State& state, bool changing) {
  DeviceRequest request;
  request.kind = DeviceKind::GlHeadless;
  request.width = 1080;
  request.height = 2400;
  if (!Graphics::InitDevice(request)) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  engine::Screen::SetSize(1080, 2400, 400);
  auto* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();
  auto* panel = GameObject::Create("Panel", canvasObject->transform());
  auto* rect = panel->AddComponent<RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({-40, -40});
  panel->AddComponent<Image>()->SetColor(Color(0.98f, 0.98f, 0.98f, 1));
  auto* label = GameObject::Create("Label", panel->transform());
  auto* labelRect = label->AddComponent<RectTransform>();
  labelRect->SetAnchorMin({0, 0});
  labelRect->SetAnchorMax({1, 1});
  auto* text = label->AddComponent<Text>();
  text->SetFont(MainFont());
  text->SetFontSize(32);
  text->SetColor(Color(0, 0, 0, 1));
  text->SetText(kLatin);
  UIRenderPass::DrawCanvases();
  Graphics::device().Finish();
  int frame = 0;
  for (auto _ : state) {
    if (changing) text->SetText((++frame & 1) ? kArabic : kLatin);
    UIRenderPass::DrawCanvases();
    Graphics::device().Finish();
  }
  Object::DestroyImmediate(canvasObject);
  UIRenderPass::Uninstall();
  Graphics::SetDevice(nullptr);
}

void BM_UIDrawTextScreenUnchanged(benchmark::State& state) { RunDraw(state, false); }
void BM_UIDrawTextScreenChanging(benchmark::State& state) { RunDraw(state, true); }
BENCHMARK(BM_UIDrawTextScreenUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UIDrawTextScreenChanging)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
