/*
 * Gathers the start-up wiring in one call: every scene group is registered, hole map archives get
 * their password callback, and the runtime gets its two start-up hooks. The callback fetches a key
 * for the URL it is given when it is called, so nothing is fetched during registration.
 */
#include "src/scenes/Scenes.h"

#include "engine/core/Runtime.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/shared/host/HoleMapDecryption.h"
#include "src/shared/host/VersionLogging.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/AimScene.h"
#include "src/scenes/BenchScenes.h"
#include "src/scenes/ClubTrackScene.h"
#include "src/scenes/HudPanelsScene.h"
#include "src/scenes/DevPlaybackScene.h"
#include "src/scenes/HarnessScenes.h"
#include "src/scenes/PlaybackScene.h"
#include "src/scenes/RangeScenes.h"
#include "src/scenes/SimTestScenes.h"
#include "src/scenes/WaterTestScenes.h"
#include "src/shared/render/ShaderGlobalsUtil.h"

namespace Talvik::Scenes {

void RegisterAll() {
  RegisterFirstScene();
  RegisterHoleScene();
  RegisterPlaybackScene();
  RegisterWaterTestScenes();
  RegisterAimScene();
  RegisterHudPanelsScene();
  RegisterClubTrackScene();
  RegisterLoadingScene();
  RegisterRangeScenes();
  RegisterDevScenes();
  RegisterHarnessScenes();
  RegisterSimTestScenes();
  RegisterBenchScenes();
  // Every archive open asks the host for its password.
  Features::HoleMap::HoleMapUtil::SetPasswordSource(
      [](const std::string& url) { return Shared::HoleMapDecryption::GetHoleMapDecryptionKey(url).Take(); });
  // Clearing first keeps a second RegisterAll from adding the hooks twice. It also drops hooks
  // added earlier by other code, so those must be added after this call.
  engine::Runtime::ClearStartupHooks();
  engine::Runtime::AddStartupHook(&Shared::VersionLogging::LogVersion);
  engine::Runtime::AddStartupHook(&Shared::ShaderGlobalsUtil::InitializeShaderGlobals);
}

}  // namespace Talvik::Scenes
