/*
 * Checks the audio layer without sound hardware: WAV parsing, mixer levels, and the gain and
 * lifetime of playing sources. Parser tests feed AudioClip::FromWav byte vectors built in memory;
 * the mixer test sets exposed decibel parameters and reads linear gains back. Source tests install
 * a NullAudioDevice, move time by hand through Audio::Update and read the device's record of
 * started and live sounds. That device is reached through the global Audio state, so the fixture
 * installs it before each test and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Writes a 44-byte little-endian header, then the samples. The RIFF size is 36 + data because it
// counts what follows its own field: 4 bytes of "WAVE", 24 of fmt chunk and 8 of data chunk
// header. 8-bit samples are all 255, the highest unsigned value; for other depths the bytes just
// count up and wrap.
std::vector<std::uint8_t> Wav(int channels, int rate, int bits, int frames) {
  const int bytesPerSample = bits / 8;
  const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * bytesPerSample);
  std::vector<std::uint8_t> out;
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
  auto u16 = [&](std::uint16_t v) { out.push_back(static_cast<std::uint8_t>(v)); out.push_back(static_cast<std::uint8_t>(v >> 8)); };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF"); u32(36 + data); tag("WAVE");
  tag("fmt "); u32(16); u16(1); u16(static_cast<std::uint16_t>(channels)); u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * channels * bytesPerSample)); u16(static_cast<std::uint16_t>(channels * bytesPerSample));
  u16(static_cast<std::uint16_t>(bits));
  tag("data"); u32(data);
  for (std::uint32_t i = 0; i < data; ++i) out.push_back(bits == 8 ? 255 : static_cast<std::uint8_t>(i));
  return out;
}

TEST(AudioClipTest, ReadsPcmWavesAndRefusesTheRestByName) {
  auto mono = AudioClip::FromWav("a", Wav(1, 8000, 16, 8000));
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->samples(), 8000);
  EXPECT_FLOAT_EQ(mono->length(), 1.0f);
  auto stereo8 = AudioClip::FromWav("b", Wav(2, 4000, 8, 2000));
  ASSERT_TRUE(stereo8);
  EXPECT_EQ(stereo8->channels(), 2);
  EXPECT_FLOAT_EQ(stereo8->length(), 0.5f);
  // 8-bit WAV samples are unsigned around 128, so 255 becomes 255 - 128 = 127, then moves to the
  // high byte: 32512.
  EXPECT_EQ(stereo8->data()[0], 127 << 8);

  LogCapture capture;
  auto truncated = Wav(1, 8000, 16, 100);
  truncated.resize(truncated.size() - 10);  // the data chunk runs past the end
  auto notPcm = Wav(1, 8000, 16, 10);
  // Byte 20 is the low byte of the format tag, after 12 bytes of RIFF header and 8 of fmt chunk
  // header. PCM is 1; 3 is floating point.
  notPcm[20] = 3;
  // No bytes, a short data chunk, a non-PCM tag, three channels and 24 bits: each must return null
  // and log exactly one error, hence the 5 below.
  for (const auto& bytes : {std::vector<std::uint8_t>{}, truncated, notPcm, Wav(3, 8000, 16, 10), Wav(1, 8000, 24, 10)})
    EXPECT_FALSE(AudioClip::FromWav("bad.wav", bytes));
  EXPECT_EQ(capture.Texts(LogType::Error).size(), 5u);
  EXPECT_TRUE(capture.ContainsSubstring("bad.wav"));
}

TEST(AudioMixerTest, ExposedParametersInDecibelsAndGroupLevels) {
  AudioMixer mixer("m");
  auto* master = mixer.AddGroup("Master", nullptr, "MasterVolume");
  auto* water = mixer.AddGroup("Water", master, "Lake");
  float value = 5;
  EXPECT_FALSE(mixer.GetFloat("Unknown", value));
  // A failed read still writes the output: the 5 is replaced by 0.
  EXPECT_EQ(value, 0.0f);
  EXPECT_FALSE(mixer.SetFloat("Unknown", -10));
  EXPECT_EQ(mixer.GetFloat("Unknown"), 0.0f);
  EXPECT_FALSE(mixer.IsExposed("Unknown"));
  EXPECT_FLOAT_EQ(water->Gain(), 1.0f);
  mixer.SetFloat("MasterVolume", -20);
  mixer.SetFloat("Lake", -6.0206f);
  // Gains multiply down the group chain: -20 dB is 0.1, -6.0206 dB is 0.5, so Water ends at 0.05.
  EXPECT_NEAR(water->Gain(), 0.05f, 1e-4f);
  mixer.SetFloat("MasterVolume", -80);
  // -80 dB counts as silence: the plain formula would give 0.0001, but the gain must be exactly 0.
  EXPECT_EQ(water->Gain(), 0.0f);
  EXPECT_FALSE(mixer.SetFloat("Lake", std::nanf("")));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Audio::SetDevice(std::make_unique<NullAudioDevice>());
    // Borrowed pointer: Audio owns the device, so this is valid only until TearDown replaces it.
    null = static_cast<NullAudioDevice*>(&Audio::device());
    clip = std::make_shared<AudioClip>("beep", 1, 100, std::vector<std::int16_t>(100));  // one second
  }
  void TearDown() override {
    // The runtime goes first, so that sources still have a device while they are torn down.
    Runtime::Shutdown();
    Audio::SetDevice(nullptr);
  }
  NullAudioDevice* null = nullptr;
  std::shared_ptr<AudioClip> clip;
};

TEST_F(AudioSourceTest, PlaysAtItsLevelLoopsOrEndsAndStops) {
  AudioMixer mixer("m");
  auto* group = mixer.AddGroup("Ambient", nullptr, "AmbientVolume");
  mixer.SetFloat("AmbientVolume", -6.0206f);
  auto* source = GameObject::Create("S")->AddComponent<AudioSource>();
  source->clip = clip;
  source->volume = 0.8f;
  source->outputAudioMixerGroup = group;
  source->Play();
  ASSERT_EQ(null->starts.size(), 1u);
  // Source volume times group gain: 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(null->starts[0].gain, 0.4f, 1e-4f);
  Audio::Update(0.5f);
  EXPECT_TRUE(source->isPlaying());
  mixer.SetFloat("AmbientVolume", 0);
  Audio::Update(0.25f);
  // The sound is already playing, so the new group level has to reach it on an update: 0.8 * 1.
  EXPECT_NEAR(null->GainOf("beep"), 0.8f, 1e-5f);
  Audio::Update(0.5f);  // past its end, not looping
  EXPECT_FALSE(source->isPlaying());
  // The null device answers -1 for a clip that is not live, which keeps "ended" apart from
  // "silent".
  EXPECT_EQ(null->GainOf("beep"), -1.0f);

  source->loop = true;
  source->Play();
  Audio::Update(3.0f);
  EXPECT_TRUE(source->isPlaying());
  source->PlayOneShot(clip, 0.5f);
  EXPECT_EQ(null->live.size(), 2u);
  // Stop ends the looping clip and the one-shot together.
  source->Stop();
  EXPECT_TRUE(null->live.empty());
}

TEST_F(AudioSourceTest, SpatialBlendFadesWithDistanceFromTheListener) {
  GameObject::Create("L")->AddComponent<AudioListener>();
  auto* source = GameObject::Create("S")->AddComponent<AudioSource>();
  source->clip = clip;
  source->loop = true;
  source->minDistance = 2;
  source->maxDistance = 100;
  source->transform()->SetPosition({0, 0, 8});
  source->spatialBlend = 1;
  // Fully spatial gain falls as minDistance / distance: 2 / 8 = 0.25.
  EXPECT_NEAR(source->CurrentGain(), 0.25f, 1e-5f);
  source->spatialBlend = 0.5f;
  // Half way between the flat gain 1 and the spatial 0.25: 0.5 + 0.125 = 0.625.
  EXPECT_NEAR(source->CurrentGain(), 0.625f, 1e-5f);
  source->transform()->SetPosition({0, 0, 200});
  // Beyond maxDistance the spatial part is 0, not 2 / 200 = 0.01, so only the flat half remains.
  EXPECT_NEAR(source->CurrentGain(), 0.5f, 1e-5f);
  source->spatialBlend = 0;
  EXPECT_EQ(source->CurrentGain(), 1.0f);
}

}  // namespace
}  // namespace engine
