/*
 * Turns a choice of surface into materials and shader values on up to three models. The choice
 * lives in twelve booleans, and comparing them with their remembered copies shows which one was
 * just switched on. Update polls for that while autoApply is set; the tag and preview setters
 * instead change the state and apply it at once. Each of these routes ends in ApplyTag, which
 * passes the tag to every enabled model. Text messages are checked in full before they change any
 * state.
 */
#include "src/devtools/DivotMaterialColorTester.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/MessageTable.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace Talvik::Features::Effects::Dev {

namespace {

using Tester = DivotMaterialColorTester;

// Must keep the order of SurfaceTags and of kCopies below: one index picks the toggle, its copy
// and its tag, so a swapped entry would apply another surface's preset.
constexpr std::array<bool Tester::*, Tester::ToggleCount> kToggles = {
    &Tester::green,  &Tester::fringe,  &Tester::fairway,  &Tester::fairwayFringe, &Tester::rough,     &Tester::wilds,
    &Tester::bunker, &Tester::teebox,  &Tester::adjGreen, &Tester::adjFairway,    &Tester::adjTeebox, &Tester::roughOut};
constexpr std::array<bool Tester::*, Tester::ToggleCount> kCopies = {
    &Tester::p_green,  &Tester::p_fringe,  &Tester::p_fairway,  &Tester::p_fairwayFringe, &Tester::p_rough,
    &Tester::p_wilds,  &Tester::p_bunker,  &Tester::p_teebox,   &Tester::p_adjGreen,      &Tester::p_adjFairway,
    &Tester::p_adjTeebox, &Tester::p_roughOut};

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which a plain char can hold.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// For two spaces, "Rough" and one space, first is 2 and the last kept position is 6, so 5
// characters remain. Text of blanks alone gives an empty string.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n\v\f");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

// Runs of whitespace make no empty words, so blank text gives an empty list and fails the callers'
// count checks.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The whole text must be one number: "3x" fails, and so does "2.5" when an int is wanted.
// from_chars also reads "inf" and "nan" as floats; these are refused because a NaN would pass
// through std::clamp unchanged.
template <class T>
bool Parse(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if constexpr (std::is_floating_point_v<T>)
    if (ec == std::errc() && !std::isfinite(value)) return false;
  return ec == std::errc() && ptr == end;
}

}  // namespace

bool& Tester::Toggle(int i) { return this->*kToggles[static_cast<std::size_t>(i)]; }
bool& Tester::Copy(int i) { return this->*kCopies[static_cast<std::size_t>(i)]; }

void Tester::Awake() {
  TakeCopies();
  CheckSelection(false);
}

void Tester::OnEnable() { CheckSelection(false); }

void Tester::Update() {
  if (autoApply) CheckSelection(singleSelect);
}

void Tester::ApplyNow() { CheckSelection(singleSelect); }

// Afterwards no toggle counts as newly switched on until one changes again.
void Tester::TakeCopies() {
  for (int i = 0; i < ToggleCount; ++i) Copy(i) = Toggle(i);
}

void Tester::SwitchOthersOff(int keep) {
  for (int i = 0; i < ToggleCount; ++i)
    if (i != keep) Toggle(i) = false;
}

// A toggle switched on since the copies were taken wins; one switched off only forgets
// its copy.
void Tester::CheckSelection(bool switchOthersOff) {
  // Example with single selection: Green is on and remembered, then Rough is switched on. Green is
  // passed over, Rough has no copy yet, so Green is switched off and "Rough" is applied. At most
  // one tag is applied per call; if two toggles were switched on together without single
  // selection, the later one in the order waits for the next call.
  for (int i = 0; i < ToggleCount; ++i) {
    if (!Toggle(i)) {
      Copy(i) = false;
      continue;
    }
    if (Copy(i)) continue;
    Copy(i) = true;
    if (switchOthersOff) {
      SwitchOthersOff(i);
      // Also clears the copies of the toggles just switched off, so switching one of them on again
      // counts as new.
      TakeCopies();
    }
    ApplyTag(SurfaceTags[static_cast<std::size_t>(i)]);
    return;
  }
  for (int i = 0; i < ToggleCount; ++i)
    if (Copy(i)) return;
  for (int i = 0; i < ToggleCount; ++i) {
    if (!Toggle(i)) continue;
    Copy(i) = true;
    if (switchOthersOff) {
      SwitchOthersOff(i);
      TakeCopies();
    }
    ApplyTag(SurfaceTags[static_cast<std::size_t>(i)]);
    return;
  }
}

// The first toggle that is on, in the order of SurfaceTags, decides: with Fringe and Rough both
// on, Fringe is applied. With none on, the models keep their look.
void Tester::ApplySelected() {
  for (int i = 0; i < ToggleCount; ++i)
    if (Toggle(i)) {
      ApplyTag(SurfaceTags[static_cast<std::size_t>(i)]);
      return;
    }
}

// Case and surrounding blanks in the tag don't matter. In single mode an unknown tag switches
// every toggle off, and nothing is applied.
void Tester::SetSurfaceTag(const std::string& tag, bool singleSelectMode) {
  const std::string wanted = Trim(tag);
  for (int i = 0; i < ToggleCount; ++i) {
    const bool match = EqualsIgnoreCase(wanted, SurfaceTags[static_cast<std::size_t>(i)]);
    if (match) Toggle(i) = true;
    else if (singleSelectMode) Toggle(i) = false;
  }
  // Without this the next Update would take the toggle set here for a new one and apply it a
  // second time.
  TakeCopies();
  ApplySelected();
}

void Tester::SetPreview(int newIndex, float newHitPower) {
  // Out-of-range input is pulled in rather than refused: 12 is stored as 9, and a hit power of -1
  // as 0.
  index = std::clamp(newIndex, 0, 9);
  hitPower = std::clamp(newHitPower, 0.0f, 3.0f);
  ApplySelected();
}

void Tester::SetSurfaceAndPreview(const std::string& tag, int newIndex, float newHitPower) {
  // Set before the tag, because SetSurfaceTag applies at once and reads both values; this way one
  // pass is enough.
  index = std::clamp(newIndex, 0, 9);
  hitPower = std::clamp(newHitPower, 0.0f, 3.0f);
  SetSurfaceTag(tag, true);
}

// The type text decides when there is one, and any text other than wilds or bunker counts as
// grass. Only a blank type falls back to the number, rounded and clamped: 1.4 gives 1, and 7 gives
// 2.
int Tester::PresetFamily(const GrassTypePreset& preset) {
  const std::string type = Lower(Trim(preset.type));
  if (type == "wilds") return 1;
  if (type == "bunker") return 2;
  if (!type.empty()) return 0;
  return static_cast<int>(std::clamp(std::nearbyint(preset.surfaceType), 0.0f, 2.0f));
}

// Example: family 2 in a set that holds only wilds finds neither bunker nor grass, and gets wilds.
std::shared_ptr<engine::Material> Tester::MaterialForFamily(const MaterialSet& set, int family) {
  const auto& wanted = family == 2 ? set.bunker : family == 1 ? set.wilds : set.grass;
  if (wanted) return wanted;
  if (set.grass) return set.grass;
  if (family == 2) return set.wilds;
  if (family == 1) return set.bunker;
  return set.wilds ? set.wilds : set.bunker;
}

void Tester::ApplyTag(const std::string& tag) {
  if (applyDivot) ApplyToModel(divotRoot.get(), presetsDivot, materialsDivot, tag);
  if (applyPitch) ApplyToModel(pitchRoot.get(), presetsPitch, materialsPitch, tag);
  if (applyClumps) ApplyToModel(clumpsRoot.get(), presetsClumps, materialsClumps, tag);
}

void Tester::ApplyToModel(engine::GameObject* root, const std::vector<std::shared_ptr<GrassTypePreset>>& presets,
                          const MaterialSet& materials, const std::string& tag) {
  if (!root) return;
  const GrassTypePreset* preset = nullptr;
  // The first preset with the tag wins, and null entries are skipped. A tag with no preset leaves
  // the model as it was.
  for (const auto& p : presets)
    if (p && EqualsIgnoreCase(p->tag, tag)) {
      preset = p.get();
      break;
    }
  if (!preset) return;
  const auto renderers = root->GetComponentsInChildren<engine::Renderer>(true);
  // With an empty material set the renderers keep their materials but still receive the values
  // below.
  if (auto material = MaterialForFamily(materials, PresetFamily(*preset)))
    for (engine::Renderer* r : renderers) {
      // The shadow plane keeps its own material, though it gets the property block like the other
      // renderers.
      if (Lower(r->gameObject()->name()) == "shadowplane") continue;
      // Fills every slot the renderer already has, and at least one: three slots get the same
      // shared material three times.
      std::vector<std::shared_ptr<engine::Material>> slots(std::max<std::size_t>(1, r->sharedMaterials().size()), material);
      r->SetSharedMaterials(std::move(slots));
    }
  // One block serves all three models, so it is emptied before this preset's values go in.
  _block.Clear();
  _block.SetFloat("_Index", static_cast<float>(index));
  _block.SetFloat("_HitPower", hitPower);
  _block.SetFloat("_SurfaceType", preset->surfaceType);
  _block.SetFloat("_MainTexValue", preset->mainTexValue);
  _block.SetFloat("_MainTexContrast", preset->mainTexContrast);
  _block.SetFloat("_Desaturate", preset->desaturate);
  _block.SetColor("_GroundTintColor", preset->groundTintColor);
  _block.SetColor("_GrungeColor", preset->grungeColor);
  _block.SetFloat("_GrassTiling", preset->grassTiling);
  _block.SetFloat("_GroundTiling", preset->groundTiling);
  _block.SetFloat("_StartTime", engine::Time::time());
  _block.SetFloat("_FadeOutSwitch", 1.0f);
  for (engine::Renderer* r : renderers) r->SetPropertyBlock(_block);
}

void Tester::SetSurfaceTagMessage(const std::string& arg) {
  const auto words = Words(arg);
  int single = 1;
  // The emptiness test comes first and guards words[0] below. The flag defaults to 1: "Rough"
  // alone switches the others off, "Rough 0" leaves them on, and "Rough 2" is logged and changes
  // nothing.
  if (words.empty() || words.size() > 2 || (words.size() == 2 && (!Parse(words[1], single) || single < 0 || single > 1))) {
    engine::Log::Error("[DivotMaterialColorTester] SetSurfaceTag takes TAG [0|1], not '" + arg + "'");
    return;
  }
  SetSurfaceTag(words[0], single == 1);
}

void Tester::SetPreviewMessage(const std::string& arg) {
  const auto words = Words(arg);
  int newIndex = 0;
  float newHitPower = 0;
  // Both numbers must parse before either is stored. Range is not checked here: "12 1.5" is
  // accepted and SetPreview stores index 9.
  if (words.size() != 2 || !Parse(words[0], newIndex) || !Parse(words[1], newHitPower)) {
    engine::Log::Error("[DivotMaterialColorTester] SetPreview takes INDEX HITPOWER, not '" + arg + "'");
    return;
  }
  SetPreview(newIndex, newHitPower);
}

void Tester::SetSurfaceAndPreviewMessage(const std::string& arg) {
  const auto words = Words(arg);
  int newIndex = 0;
  float newHitPower = 0;
  // The tag has to be a single word, since the text is split at whitespace; whether it names a
  // known surface is not checked here.
  if (words.size() != 3 || !Parse(words[1], newIndex) || !Parse(words[2], newHitPower)) {
    engine::Log::Error("[DivotMaterialColorTester] SetSurfaceAndPreview takes TAG INDEX HITPOWER, not '" + arg + "'");
    return;
  }
  SetSurfaceAndPreview(words[0], newIndex, newHitPower);
}

const engine::MessageTable* Tester::Messages() const {
  static const auto table = engine::MessageTable::Of<Tester>({
      {"ApplyNow", &Tester::ApplyNow},
      {"Apply_Now", &Tester::Apply_Now},
      {"SetSurfaceTag", &Tester::SetSurfaceTagMessage},
      {"SetPreview", &Tester::SetPreviewMessage},
      {"SetSurfaceAndPreview", &Tester::SetSurfaceAndPreviewMessage},
  });
  return &table;
}

}  // namespace Talvik::Features::Effects::Dev
