// UI hot paths: shaping and laying out a screen of text, rebuilding a 200-element panel.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullDevice.h"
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

// Loads the font list and both fallback fonts on the first call and returns the same shared font
// afterwards. The callers ask for it before their timing loops, so file reading stays out of the
// results.
std::shared_ptr<FontAsset> MainFont() {
  static std::shared_ptr<FontAsset> font = [] {
    std::ifstream in(std::string(TALVIK_SOURCE_DIR) + "/data/packaged/fonts/FontList.json");
    std::stringstream ss;
    ss << in.rdbuf();
    FontLibrary::LoadList(ss.str());
    auto main = FontLibrary::MainFont();
    // The Arabic and Japanese screens are set in this same main font, so characters it lacks have
    // to come from these two.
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

// Times one Generate call per iteration. With quads the atlas is passed in; without, a null
// pointer takes its place and only the layout is measured.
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
    // Overwritten rather than summed, so the counter reports the glyphs of one screen however many
    // iterations run.
    glyphs = r.glyphs.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["glyphs"] = static_cast<double>(glyphs);
}

// These three strings are built before main starts, which works because Screen needs nothing but
// its argument.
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

// The library may call a benchmark function several times while it settles on an iteration count,
// so each call builds its own panel of 200 rows and destroys it at the end.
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
  // Decided at compile time: for a group type outside this base class the branch is dropped, so
  // GridLayoutGroup need not have these members and keeps its default settings.
  if constexpr (std::is_base_of_v<HorizontalOrVerticalLayoutGroup, Group>) {
    group->childControlWidth = true;
    group->spacing = 4;
  }
  // Nothing changes between iterations, so each one repeats the same full rebuild on the same
  // input.
  for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  Object::DestroyImmediate(panel->gameObject());
}

void BM_LayoutRebuild200Vertical(benchmark::State& state) { RunLayout<VerticalLayoutGroup>(state); }
void BM_LayoutRebuild200Grid(benchmark::State& state) { RunLayout<GridLayoutGroup>(state); }
BENCHMARK(BM_LayoutRebuild200Vertical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutRebuild200Grid)->Unit(benchmark::kMicrosecond);

// A phone screen of text on a panel, drawn on the GL device: unchanged (the meshes kept from
// the frame before), with its text changing every frame (shaped, built and uploaded), and
// sliding and fading as a panel animation moves it (nothing rebuilt).
enum class Motion { Unchanged, TextChanging, Sliding };
// Builds a canvas holding a panel and a label, draws one frame untimed, then times a draw per
// iteration after applying the change that the motion asks for.
void RunDraw(benchmark::State& state, Motion motion) {
  DeviceRequest request;
  request.kind = DeviceKind::GlHeadless;
  request.width = 1080;
  request.height = 2400;
  // Tested before any object is created, so the early return has nothing to clean up.
  if (!Graphics::InitDevice(request)) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  // Qualified because plain Screen in this namespace means the text-building function above.
  engine::Screen::SetSize(1080, 2400, 400);
  auto* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();
  auto* panel = GameObject::Create("Panel", canvasObject->transform());
  auto* rect = panel->AddComponent<RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({-40, -40});
  panel->AddComponent<Image>()->SetColor(Color(0.98f, 0.98f, 0.98f, 1));
  auto* group = panel->AddComponent<CanvasGroup>();
  auto* label = GameObject::Create("Label", panel->transform());
  auto* labelRect = label->AddComponent<RectTransform>();
  labelRect->SetAnchorMin({0, 0});
  labelRect->SetAnchorMax({1, 1});
  auto* text = label->AddComponent<Text>();
  text->SetFont(MainFont());
  text->SetFontSize(32);
  text->SetColor(Color(0, 0, 0, 1));
  text->SetText(kLatin);
  // The first build of the meshes and the Latin glyphs happens here, outside the timing, so that
  // the unchanged case measures only frames that can reuse them.
  UIRenderPass::DrawCanvases();
  Graphics::device().Finish();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // The frame number is already 1 on the first timed pass, which therefore sets Arabic over the
    // Latin text from the set-up. From then on the two alternate, so no frame sets the text it
    // already shows.
    if (motion == Motion::TextChanging) text->SetText((frame & 1) ? kArabic : kLatin);
    if (motion == Motion::Sliding) {
      // The offset climbs in steps of 7.3 from 0 to 430.7 and then starts again, giving a new
      // position every frame.
      rect->SetAnchoredPosition({static_cast<float>(frame % 60) * 7.3f, 0});
      // Alpha runs from 0.5 to 0.99, so the panel is never fully opaque or fully hidden, and
      // drawing it cannot be skipped as invisible.
      group->SetAlpha(0.5f + static_cast<float>(frame % 50) * 0.01f);
    }
    UIRenderPass::DrawCanvases();
    // Waits for the device to complete the frame, so the measured time includes the drawing and
    // not just the submission of commands.
    Graphics::device().Finish();
  }
  // The device goes last: the canvas and the render pass are taken down while it is still set.
  Object::DestroyImmediate(canvasObject);
  UIRenderPass::Uninstall();
  Graphics::SetDevice(nullptr);
}

void BM_UIDrawTextScreenUnchanged(benchmark::State& state) { RunDraw(state, Motion::Unchanged); }
void BM_UIDrawTextScreenChanging(benchmark::State& state) { RunDraw(state, Motion::TextChanging); }
void BM_UIDrawTextScreenSliding(benchmark::State& state) { RunDraw(state, Motion::Sliding); }
BENCHMARK(BM_UIDrawTextScreenUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UIDrawTextScreenChanging)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UIDrawTextScreenSliding)->Unit(benchmark::kMicrosecond);

// New glyphs reaching the atlas: a label showing 8 kanji never drawn before in every frame
// (each one rasterised, copied to its atlas page and uploaded), beside the same label left
// unchanged, on the null device (the copies alone) and on GL (with the texture uploads).
std::u32string FreshKanji(const FontAsset& font, int count) {
  // Kept for the life of the process and shared by all callers, so no character is handed out
  // twice, even across benchmarks. Once the range up to U+9FFF is used up, the result is shorter
  // than count or empty.
  static char32_t next = 0x4E00;
  std::u32string out;
  while (static_cast<int>(out.size()) < count && next <= 0x9FFF) {
    if (font.HasCharacter(next)) out.push_back(next);
    ++next;
  }
  return out;
}

// Writes the three-byte form only, which is right for U+0800 to U+FFFF apart from surrogates and
// so covers all that FreshKanji returns. For example, U+4E00 becomes E4 B8 80.
std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}

// The gl flag picks the device and fresh decides whether the label gets new characters in every
// frame; the scene is otherwise the same, so the four benchmarks differ only in these two choices.
void RunNewGlyphs(benchmark::State& state, bool gl, bool fresh) {
  if (gl) {
    DeviceRequest request;
    request.kind = DeviceKind::GlHeadless;
    request.width = 1280;
    request.height = 720;
    if (!Graphics::InitDevice(request)) {
      state.SkipWithError("no OpenGL context");
      return;
    }
  } else {
    Graphics::SetDevice(std::make_unique<NullDevice>());
    Graphics::device().SetDisplaySize(1280, 720);
  }
  engine::Screen::SetSize(1280, 720, 160);
  // Called for its side effect: the first call loads the font list, before the Japanese font is
  // requested by name.
  MainFont();
  auto japanese = FontLibrary::Load("NotoSansJP-Regular SDF");
  auto* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();
  auto* label = GameObject::Create("Label", canvasObject->transform());
  auto* rect = label->AddComponent<RectTransform>();
  rect->SetSizeDelta({1000, 200});
  auto* text = label->AddComponent<Text>();
  text->SetFont(japanese);
  text->SetFontSize(40);
  text->SetColor(Color(0, 0, 0, 1));
  text->SetText(Utf8(FreshKanji(*japanese, 8)));
  UIRenderPass::DrawCanvases();
  Graphics::device().Finish();
  for (auto _ : state) {
    // The search for the next characters and their encoding run inside the timed loop, so their
    // cost is part of the fresh figures.
    if (fresh) text->SetText(Utf8(FreshKanji(*japanese, 8)));
    UIRenderPass::DrawCanvases();
    Graphics::device().Finish();
  }
  Object::DestroyImmediate(canvasObject);
  UIRenderPass::Uninstall();
  Graphics::SetDevice(nullptr);
}

void BM_UINewKanjiNull(benchmark::State& state) { RunNewGlyphs(state, false, true); }
void BM_UINewKanjiGl(benchmark::State& state) { RunNewGlyphs(state, true, true); }
void BM_UIKanjiUnchangedNull(benchmark::State& state) { RunNewGlyphs(state, false, false); }
void BM_UIKanjiUnchangedGl(benchmark::State& state) { RunNewGlyphs(state, true, false); }
// Fixed frame counts: every frame takes new kanji, and the font has some thousands.
BENCHMARK(BM_UINewKanjiNull)->Unit(benchmark::kMillisecond)->Iterations(150);
// One run takes 8 kanji for the set-up and 8 for each of 150 frames, 1208 in all. Raising the
// count uses up the shared range faster, and frames without new kanji would measure something
// else.
BENCHMARK(BM_UINewKanjiGl)->Unit(benchmark::kMillisecond)->Iterations(150);
BENCHMARK(BM_UIKanjiUnchangedNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UIKanjiUnchangedGl)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
