/*
 * Builds ambient layers from JSON and hands them to the ambient audio. Load resolves clips and
 * mixer groups up front, while Initialize looks for the audio manager only when the biome is
 * applied.
 */
#include "src/environment/audio/AmbientLayersSO.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "engine/io/PackagedFiles.h"
#include "src/environment/audio/AmbientAudio.h"
#include "src/environment/audio/AudioManager.h"

namespace Talvik::Features::Audio {

void AmbientLayersSO::Initialize() {
  AudioManager* manager = AudioManager::Instance();
  if (!manager || !manager->AmbientAudio()) {
    engine::Log::Warning("Ambient layers: no audio manager with ambient audio in the scene");
    return;
  }
  manager->AmbientAudio()->Initialize(*this);
}

std::shared_ptr<AmbientLayersSO> AmbientLayersSO::Load(const engine::AudioMixer& mixer, const std::string& path) {
  auto so = std::make_shared<AmbientLayersSO>();
  try {
    const auto j = engine::JsonText::ParseTree(engine::PackagedFiles::ReadAllText(path));
    for (const auto& e : j.at("layers")) {
      auto clip = engine::AudioClip::LoadPackaged(e.at("_audio").get<std::string>());
      if (!clip) continue;
      // A missing _maxStartDelay becomes 0, which starts the layer at once.
      so->layers.emplace_back(std::move(clip), mixer.FindGroup(e.value("_mixerGroup", "")), e.value("_maxStartDelay", 0.0f));
    }
  } catch (const std::exception& e) {
    engine::Log::Error("AmbientLayersSO not loaded from " + path + ": " + e.what());
    // Layers read before the failure are dropped too, so the caller gets an empty object, not a
    // partial or null one.
    so->layers.clear();
  }
  return so;
}

}  // namespace Talvik::Features::Audio
