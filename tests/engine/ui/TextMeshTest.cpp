/*
 * Builds a text label in a running scene and inspects the mesh and material it produces. The font
 * list has to be loaded before the scene starts, and each text change is followed by one frame
 * before the mesh is read.
 */
#include "engine/ui/TextMesh.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/CoreFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/text/FontLibrary.h"

namespace engine::test {
namespace {

class TextMeshTest : public CoreTest {};

TEST_F(TextMeshTest, BuildsOneQuadPerInkedGlyphAroundItsAnchorWithTheAtlasMaterial) {
  std::ifstream in(std::string(TALVIK_SOURCE_DIR) + "/data/packaged/fonts/FontList.json");
  std::stringstream ss;
  ss << in.rdbuf();
  ASSERT_TRUE(FontLibrary::LoadList(ss.str()));
  SceneManager::RegisterScene("S", [](Scene&) { GameObject::Create("Label")->AddComponent<TextMesh>(); });
  ASSERT_TRUE(Runtime::Start("S"));
  auto* label = GameObject::Find("Label")->GetComponent<TextMesh>();
  label->characterSize = 2;
  label->SetText("62%");
  Frames(1);
  const Mesh& mesh = *label->mesh();
  // Three visible characters at four vertices each.
  ASSERT_EQ(mesh.vertexCount(), 12);
  // The bounds start reversed, so the first vertex sets all four.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const Vector3& v : mesh.vertices()) {
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    EXPECT_EQ(v.z, 0);
  }
  // Centred on the origin, about one em high.
  EXPECT_NEAR(minX + maxX, 0, 0.4f);
  EXPECT_GT(maxY - minY, 1.0f);
  EXPECT_LT(maxY - minY, 2.5f);
  // The test adds no renderer itself; the label has to bring its own.
  auto* renderer = label->gameObject()->GetComponent<MeshRenderer>();
  ASSERT_EQ(renderer->sharedMaterials().size(), 1u);
  EXPECT_TRUE(renderer->sharedMaterials()[0]->GetTexture("_MainTex"));
  label->SetText("");
  Frames(1);
  // Emptying the text must clear the old quads while the mesh itself stays available.
  EXPECT_EQ(label->mesh()->vertexCount(), 0);
}

}  // namespace
}  // namespace engine::test
