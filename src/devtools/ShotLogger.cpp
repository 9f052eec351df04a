/*
 * Listens for playback changes, turns each drive shot into a LaunchLogEntry and keeps the entries
 * in memory in playback order. The panel text, the saved file and the mail are built from the
 * whole list, while the QR code carries only the last entry. Awake wires the buttons and hides the
 * panel, Start subscribes to the playback provider, and OnDestroy undoes both subscriptions.
 * Button clicks and named messages end in the same handlers.
 */
#include "src/devtools/ShotLogger.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/MessageTable.h"
#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/io/DataFolder.h"
#include "engine/io/QrCode.h"
#include "engine/io/UriEscape.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/holemap/IHoleMap.h"
#include "src/shared/settings/EnvironmentSettings.h"

namespace Talvik::Developer {
namespace {

constexpr const char* kNoShots = "No shots logged yet.";
// Sets the picture size: a code 25 modules wide takes 25 * 20 = 500 pixels, before any margin.
constexpr int kQrPixelsPerModule = 20;

// The result must fit 64 bytes with its terminator, since strftime leaves the buffer unspecified
// when it does not. The longest format used here gives 19 characters.
std::string LocalTime(const char* format) {
  const std::tm local = engine::Time::localNow();
  char text[64];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

}  // namespace

void ShotLogger::Awake() {
  const std::pair<engine::Ref<engine::Button>*, void (ShotLogger::*)()> buttons[] = {
      {&_closeLoggerButton, &ShotLogger::OnCloseLoggerButtonClicked},
      {&_generateLogButton, &ShotLogger::OnGenerateLogButtonClicked},
      {&_emailLogButton, &ShotLogger::OnEmailLogButtonClicked},
      {&_generateQrCodeButton, &ShotLogger::OnGenerateQrCodeButtonClicked},
  };
  for (const auto& entry : buttons) {
    engine::Ref<engine::Button>* button = entry.first;
    void (ShotLogger::*handler)() = entry.second;
    // Buttons not set in the scene are skipped. The handler is captured by value because the local
    // table is gone when a click arrives, and the token is kept beside its button for removal in
    // OnDestroy.
    if (*button) _buttonTokens.emplace_back(*button, (*button)->onClick.Add(this, [this, handler] { (this->*handler)(); }));
  }
  if (_shotLoggerPanel) _shotLoggerPanel->SetActive(false);
  SetQrCodeShown(false);
}

void ShotLogger::Start() {
  auto* provider = Features::ShotSim::SimPlaybackEngineProvider::Instance();
  // Without a provider at this point nothing is subscribed, so the log stays empty while the panel
  // buttons still work.
  if (!provider) return;
  _simPlaybackEngineProvider.Reset(provider);
  _playbackToken = provider->OnCurrentPlaybackChanged.Add(
      this, [this](Features::ShotSim::SimPlaybackEngine* playback) { LogPlayback(playback); });
}

void ShotLogger::OnDestroy() {
  // A button may already be gone at teardown, so each reference is tested before its listener is
  // removed.
  for (auto& [button, token] : _buttonTokens)
    if (button) button->onClick.Remove(token);
  _buttonTokens.clear();
  if (_simPlaybackEngineProvider) _simPlaybackEngineProvider->OnCurrentPlaybackChanged.Remove(_playbackToken);
}

void ShotLogger::LogPlayback(Features::ShotSim::SimPlaybackEngine* playback) {
  // A null playback and a playback without a simulation are handled alike: a warning and no entry.
  const auto* sim = playback ? playback->Sim().get() : nullptr;
  if (!sim) {
    engine::Log::Warning("ShotLogger: a playback started without a simulation; nothing logged.");
    return;
  }
  // The cast yields null for missing conditions as well as for another kind, so both end in the
  // warning below.
  const auto* drive = dynamic_cast<const Features::ShotSim::DriveShotConditions*>(sim->ShotConditions.get());
  if (!drive) {
    engine::Log::Warning("ShotLogger currently only supports DriveShotConditions.");
    return;
  }
  auto entry = std::make_unique<LaunchLogEntry>(*drive);
  // Without a hole map or hole info, both ids stay 0 and the shot is still logged.
  if (auto* map = Features::HoleMap::HoleMapProvider::Instance())
    if (const auto* info = map->HoleInfo()) {
      entry->globalId = info->GlobalId;
      entry->holeNumber = info->HoleNumber;
    }
  if (sim->Metrics) entry->ballPosition = ShotLogEntry::VectorText(sim->Metrics->StartPosition);
  if (auto* target = engine::GameObject::FindWithTag("ShotTarget"))
    entry->targetPosition = ShotLogEntry::VectorText(target->transform()->position());
  // Air density and wind come from the settings at the moment the playback changes, not from the
  // simulation, so later changes do not alter this entry.
  entry->airDensity = Shared::EnvironmentSettings::AirDensity();
  entry->windVelocity_mps = ShotLogEntry::VectorText(Shared::EnvironmentSettings::WindVelocity());
  // The entry joins the list before the refresh, because RefreshText rebuilds its text from the
  // list.
  _logEntries.push_back(std::move(entry));
  RefreshText();
}

std::string ShotLogger::GenerateShotLogText() const {
  if (_logEntries.empty()) return kNoShots;
  std::string text;
  for (const auto& entry : _logEntries) text += entry->GetLog() + "\n";
  return text;
}

std::string ShotLogger::GenerateQRPayload() const {
  return _logEntries.empty() ? std::string(kNoShots) : _logEntries.back()->GetLog();
}

void ShotLogger::RefreshText() {
  if (_shotLog) _shotLog->SetText(GenerateShotLogText());
}

void ShotLogger::SetQrCodeShown(bool shown) {
  if (_qrCodeImage) _qrCodeImage->gameObject()->SetActive(shown);
}

void ShotLogger::ChangePanelVisibility(bool visible) {
  if (_shotLoggerPanel) _shotLoggerPanel->SetActive(visible);
  // Showing the panel rebuilds the text. Hiding it also hides the QR picture, so reopening does
  // not bring back an earlier code.
  if (visible) RefreshText();
  else SetQrCodeShown(false);
}

void ShotLogger::OnGenerateLogButtonClicked() {
  // The name is precise to the second, so two saves within one second get the same name.
  const std::string name = "ShotLog" + LocalTime("%Y%m%d_%H%M%S") + ".txt";
  try {
    engine::DataFolder::WriteAllText(name, GenerateShotLogText());
  } catch (const std::exception& e) {
    engine::Log::Error("Shot log not saved: " + std::string(e.what()));
    // Returning here keeps the success message below from following a failed write.
    return;
  }
  engine::Log::Info("Shot log saved to: " + engine::DataFolder::Join(name).string());
}

void ShotLogger::OnCloseLoggerButtonClicked() {
  if (_shotLoggerPanel) _shotLoggerPanel->SetActive(false);
  SetQrCodeShown(false);
}

// Subject and body are escaped because line breaks, quotes or an ampersand in the log would
// otherwise break the query part of the URL.
std::string ShotLogger::MailUrl() const {
  return "mailto:" + EmailAddress + "?subject=" + engine::EscapeDataString("KWP Shot Log Report") +
         "&body=" + engine::EscapeDataString(GenerateShotLogText());
}

std::string ShotLogger::QrCodeMailUrl() const {
  const std::string subject = "KWP Report: " + LocalTime("%d-%m-%Y %H:%M:%S");
  return "mailto:" + EmailAddress + "?subject=" + engine::EscapeDataString(subject) +
         "&body=" + engine::EscapeDataString(GenerateQRPayload());
}

void ShotLogger::OnEmailLogButtonClicked() { engine::Application::OpenURL(MailUrl()); }

void ShotLogger::OnGenerateQrCodeButtonClicked() {
  auto png = engine::QrCode::EncodePng(QrCodeMailUrl(), kQrPixelsPerModule);
  if (!png) {
    // The reason is logged by the encoder; an old code must not stand for the new entry.
    _lastQrCodePng.clear();
    SetQrCodeShown(false);
    return;
  }
  _lastQrCodePng = std::move(*png);
  auto texture = std::make_shared<engine::Texture2D>(512, 512);
  // The PNG bytes are stored before this step, so LastQrCodePng returns the new code even when the
  // picture fails to load.
  if (!texture->LoadImage(_lastQrCodePng)) {
    engine::Log::Error("ShotLogger: the QR code picture could not be read back.");
    SetQrCodeShown(false);
    return;
  }
  // With a render texture set, the picture is copied into it and the sprite shows that; otherwise
  // the sprite uses the loaded texture directly.
  if (_qrCodeRenderTexture) {
    engine::Graphics::Blit(texture, _qrCodeRenderTexture.get());
    if (_qrCodeImage) _qrCodeImage->SetSprite(engine::Sprite::Create(_qrCodeRenderTexture));
  } else if (_qrCodeImage) {
    _qrCodeImage->SetSprite(engine::Sprite::Create(texture));
  }
  SetQrCodeShown(true);
}

const engine::MessageTable* ShotLogger::Messages() const {
  using T = ShotLogger;
  // Built once on the first call and shared by all instances; being static, it stays valid behind
  // the returned pointer.
  static const auto table = engine::MessageTable::Of<T>({
      {"OnGenerateLogButtonClicked", &T::OnGenerateLogButtonClicked},
      {"OnCloseLoggerButtonClicked", &T::OnCloseLoggerButtonClicked},
      {"OnEmailLogButtonClicked", &T::OnEmailLogButtonClicked},
      {"OnGenerateQrCodeButtonClicked", &T::OnGenerateQrCodeButtonClicked},
  });
  return &table;
}

}  // namespace Talvik::Developer
