#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "src/devtools/ShotLogEntry.h"

namespace Talvik::Features::ShotSim {
class SimPlaybackEngine;
class SimPlaybackEngineProvider;
}  // namespace Talvik::Features::ShotSim

namespace Talvik::Developer {

// A developer log of every drive shot played back, one JSON line a shot; its panel saves the
// log to the data folder, opens a mail with it and shows a QR code of a mail with the latest.
class ShotLogger : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Developer.ShotLogger")
 public:
  // Where reports go; a setting of the scene.
  std::string EmailAddress = "golf-dev-reports@talvik.example";

  // Scene data.
  engine::Ref<engine::GameObject> _shotLoggerPanel;
  engine::Ref<engine::Text> _shotLog;
  std::shared_ptr<engine::RenderTexture> _qrCodeRenderTexture;
  engine::Ref<engine::Image> _qrCodeImage;
  engine::Ref<engine::Button> _closeLoggerButton;
  engine::Ref<engine::Button> _generateLogButton;
  engine::Ref<engine::Button> _emailLogButton;
  engine::Ref<engine::Button> _generateQrCodeButton;

  void ChangePanelVisibility(bool visible);
  std::string GenerateShotLogText() const;
  // The last entry's JSON, or "No shots logged yet.".
  std::string GenerateQRPayload() const;

  void OnGenerateLogButtonClicked();
  void OnCloseLoggerButtonClicked();
  void OnEmailLogButtonClicked();
  void OnGenerateQrCodeButtonClicked();

  const std::vector<std::unique_ptr<ShotLogEntry>>& Entries() const { return _logEntries; }
  // The PNG the QR button made last (empty before, or when the payload did not fit).
  const std::vector<std::uint8_t>& LastQrCodePng() const { return _lastQrCodePng; }
  // The body of the report mail: the log text.
  std::string MailUrl() const;
  std::string QrCodeMailUrl() const;

  const engine::MessageTable* Messages() const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LogPlayback(Features::ShotSim::SimPlaybackEngine* playback);
  void RefreshText();
  void SetQrCodeShown(bool shown);

  engine::Ref<Features::ShotSim::SimPlaybackEngineProvider> _simPlaybackEngineProvider;
  engine::EventToken _playbackToken{};
  std::vector<std::pair<engine::Ref<engine::Button>, engine::EventToken>> _buttonTokens;
  std::vector<std::unique_ptr<ShotLogEntry>> _logEntries;
  std::vector<std::uint8_t> _lastQrCodePng;
};

}  // namespace Talvik::Developer
