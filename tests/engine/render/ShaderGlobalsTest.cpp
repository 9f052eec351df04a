/*
 * Checks the static store of shader properties and keywords, what a Material copy carries over,
 * the length limit of property arrays, and ambient light probes. Values go in through the setters
 * and come back through the getters, and no frame is rendered. The globals are static, so the
 * checks on values never written and on the empty keyword set depend on the fixture having reset
 * the store.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderFixture.h"
#include "engine/render/Texture2D.h"

namespace engine::test {
namespace {

using ShaderStateTest = RenderTest;

TEST_F(ShaderStateTest, PropertyIdsAreStablePerName) {
  int a = Shader::PropertyToID("_shot_target_alpha");
  EXPECT_NE(a, 0);
  EXPECT_EQ(Shader::PropertyToID("_shot_target_alpha"), a);
  EXPECT_NE(Shader::PropertyToID("_Shot_Target_Alpha"), a);  // names are case-sensitive
  EXPECT_EQ(Shader::IDToName(a), "_shot_target_alpha");
  EXPECT_EQ(Shader::IDToName(-7), "");
  // A repeated lookup gives the same shader, so shaders can be compared by identity.
  EXPECT_EQ(Shader::Find("Talvik/Terrain"), Shader::Find("Talvik/Terrain"));
  EXPECT_EQ(Shader::Find(""), nullptr);
}

TEST_F(ShaderStateTest, GlobalsReadBackWhatWasWritten) {
  Shader::SetGlobalFloat("WindSpeed", 5);
  Shader::SetGlobalInt("_talvikDisableGrain", 1);
  Shader::SetGlobalVector("WindVector", {1, 0, 0, 0});
  Shader::SetGlobalColor("_GlobalShadowColor", Color(0.1f, 0.2f, 0.3f, 1));
  // The matrix is addressed by its id, while the other setters here take the name. The translation
  // (1, 2, 3) is what GetPosition reads back below.
  Shader::SetGlobalMatrix(Shader::PropertyToID("_WorldToShadow"), Matrix4x4::Translate({1, 2, 3}));
  auto texture = std::make_shared<Texture2D>(2, 2);
  Shader::SetGlobalTexture("_oceanFlow", texture);

  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("WindSpeed"), 5);
  EXPECT_EQ(Shader::GetGlobalInt("_talvikDisableGrain"), 1);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_talvikDisableGrain"), 1);  // ints read as floats
  EXPECT_EQ(Shader::GetGlobalVector("WindVector"), Vector4(1, 0, 0, 0));
  EXPECT_EQ(Shader::GetGlobalColor("_GlobalShadowColor"), Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_EQ(Shader::GetGlobalMatrix(Shader::PropertyToID("_WorldToShadow")).GetPosition(), Vector3(1, 2, 3));
  // This compares pointers: the store must hand back the very texture it was given, not an equal
  // one.
  EXPECT_EQ(Shader::GetGlobalTexture("_oceanFlow"), texture);
  // Never written: zero, and the matrix identity.
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("SeaLevel"), 0);
  EXPECT_EQ(Shader::GetGlobalVector("_pin_position"), Vector4(0, 0, 0, 0));
  EXPECT_EQ(Shader::GetGlobalTexture("FlagShadowRT"), nullptr);
}

TEST_F(ShaderStateTest, GlobalKeywordsSwitchAndCountAsChanges) {
  // Only growth of the version is checked, so the test does not fix how much each switch adds.
  auto before = Shader::globalVersion();
  EXPECT_FALSE(Shader::IsKeywordEnabled("_GRIDENABLED"));
  Shader::EnableKeyword("_GRIDENABLED");
  // Enabled twice here and disabled once below: a keyword is either on or off, and enables are not
  // counted.
  Shader::EnableKeyword("_GRIDENABLED");
  EXPECT_TRUE(Shader::IsKeywordEnabled("_GRIDENABLED"));
  EXPECT_GT(Shader::globalVersion(), before);
  Shader::DisableKeyword("_GRIDENABLED");
  Shader::DisableKeyword("_OOBMASK_ON");  // never on: harmless
  EXPECT_FALSE(Shader::IsKeywordEnabled("_GRIDENABLED"));
  EXPECT_TRUE(Shader::globalKeywords().empty());
}

TEST_F(ShaderStateTest, MaterialCopyKeepsValuesKeywordsAndQueue) {
  Material m("Talvik/Water");
  // Until SetName is called, a material carries the name of its shader.
  EXPECT_EQ(m.name(), "Talvik/Water");
  m.SetName("Lake");
  m.SetFloat("GlobalSeaLevel", 1);
  m.SetInt("_Mode", 2);
  m.SetVector("_Flow", {1, 2, 3, 4});
  m.SetRenderQueue(3100);
  m.EnableKeyword("_FOAM");
  Material copy(m);
  EXPECT_EQ(copy.name(), "Lake(Clone)");
  EXPECT_EQ(copy.shaderName(), "Talvik/Water");
  EXPECT_FLOAT_EQ(copy.GetFloat("GlobalSeaLevel"), 1);
  EXPECT_EQ(copy.GetInt("_Mode"), 2);
  EXPECT_EQ(copy.GetVector("_Flow"), Vector4(1, 2, 3, 4));
  EXPECT_EQ(copy.renderQueue(), 3100);
  EXPECT_TRUE(copy.IsKeywordEnabled("_FOAM"));
  // The copy has its own keyword set, so switching one off there must leave the source as it was.
  copy.DisableKeyword("_FOAM");
  EXPECT_TRUE(m.IsKeywordEnabled("_FOAM"));
  // With no queue set on the material, this shader's 2000 applies.
  EXPECT_EQ(Material("Unlit/Color").renderQueue(), 2000);
}

TEST_F(ShaderStateTest, PropertyArraysKeepAtMost1023Values) {
  MaterialPropertyBlock block;
  std::vector<float> values(1100, 0.25f);
  block.SetFloatArray("_ParticleAlpha", values);
  // Of the 1100 values 77 are dropped. All of them are equal, so the test does not tell which end
  // is cut.
  EXPECT_EQ(block.GetFloatArray("_ParticleAlpha").size(), 1023u);
}

TEST_F(ShaderStateTest, AmbientProbeEvaluatesToItsConstantLight) {
  SphericalHarmonicsL2 sh;
  sh.AddAmbientLight(Color(0.2f, 0.4f, 0.6f));
  // Ambient light has no direction, so opposite and sideways normals must give the same colour.
  for (Vector3 n : {Vector3::up(), Vector3::down(), Vector3::right()}) {
    Color c = sh.Evaluate(n);
    EXPECT_NEAR(c.r, 0.2f, 1e-4f);
    EXPECT_NEAR(c.g, 0.4f, 1e-4f);
    EXPECT_NEAR(c.b, 0.6f, 1e-4f);
  }
  RenderSettings::ambientMode = AmbientMode::Trilight;
  RenderSettings::ambientSkyColor = Color(1, 1, 1);
  RenderSettings::ambientEquatorColor = Color(0.5f, 0.5f, 0.5f);
  RenderSettings::ambientGroundColor = Color(0, 0, 0);
  SphericalHarmonicsL2 tri = RenderSettings::EffectiveAmbientProbe();
  // Up sees the sky at 1 and down sees the ground at 0, so the difference is 1. Only the
  // difference is tested, not the two levels themselves.
  EXPECT_NEAR(tri.Evaluate(Vector3::up()).r - tri.Evaluate(Vector3::down()).r, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::test
