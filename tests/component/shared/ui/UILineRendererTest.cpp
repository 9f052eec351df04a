/*
 * Checks the mesh a line renderer builds from a list of points, as well as its handling of closed,
 * degenerate and mismatched input. Setting points or their custom data rebuilds the mesh, and the
 * tests read it straight afterwards without stepping frames. Points go in and come out in rect
 * units but follow the rect's size, so a resize moves them at the next rebuild.
 */
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/shared/ui/UILineRenderer.h"

namespace Talvik::Shared {
namespace {

using engine::Vector2;
using engine::Vector4;

class UILineRendererTest : public Test::ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::SceneManager::RegisterScene("Lines", [](engine::Scene&) { engine::GameObject::Create("Root"); });
    ASSERT_TRUE(engine::Runtime::Start("Lines"));
    auto* object = engine::GameObject::Create("Line");
    object->SetActive(false);
    rect = object->AddComponent<engine::RectTransform>();
    // A 100 x 100 rect makes a point's coordinates read as percentages of the rect.
    rect->SetSizeDelta(Vector2(100, 100));
    line = object->AddComponent<UILineRenderer>();
    object->SetActive(true);
  }
  engine::RectTransform* rect = nullptr;
  UILineRenderer* line = nullptr;
};

TEST_F(UILineRendererTest, AStraightLineAcrossTheRect) {
  const Vector2 pts[] = {{0, 0}, {100, 0}};
  line->SetPoints(pts);
  const engine::UIMesh& m = line->mesh();
  // Each point gives two vertices, one on either side of the line, and each segment gives two
  // triangles.
  ASSERT_EQ(m.vertices.size(), 4u);
  ASSERT_EQ(m.indices.size(), 6u);
  // The default thickness of 5 puts the vertices 2.5 to each side. In uv0, x runs along the line
  // and y across it.
  const Vector2 want[] = {{0, -2.5f}, {0, 2.5f}, {100, -2.5f}, {100, 2.5f}};
  const Vector2 uv[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(m.vertices[i].position.x, want[i].x, 1e-4) << i;
    EXPECT_NEAR(m.vertices[i].position.y, want[i].y, 1e-4) << i;
    EXPECT_FLOAT_EQ(m.vertices[i].uv0.x, uv[i].x);
    EXPECT_FLOAT_EQ(m.vertices[i].uv0.y, uv[i].y);
  }
  EXPECT_FLOAT_EQ(m.vertices[0].uv3.z, 0);
  EXPECT_FLOAT_EQ(m.vertices[3].uv3.z, 1);  // the stored, divided length

  rect->SetSizeDelta(Vector2(200, 100));
  line->SetPointCustomData(1, Vector2(3, 4));  // asks for a rebuild
  // The point was set at x = 100 in a rect 100 wide, the full width, so it lands at 200 once the
  // rect is 200 wide.
  EXPECT_NEAR(line->mesh().vertices[2].position.x, 200, 1e-4);
  EXPECT_EQ(line->GetPointPosition(1), Vector2(200, 0));  // the size taken at that rebuild
  // The custom data fills x and y, next to the length in z.
  EXPECT_EQ(line->mesh().vertices[2].uv3, Vector4(3, 4, 1, 0));
}

TEST_F(UILineRendererTest, ClosedLinesJoinTheirEndsAndDegenerateLinesDrawNothing) {
  const Vector2 triangle[] = {{0, 0}, {50, 0}, {0, 50}};
  line->SetPoints(triangle);
  line->SetClosed(true);
  EXPECT_EQ(line->mesh().vertices.size(), 6u);
  // Closing adds a third segment but no vertices: 3 * 6 = 18 indices. The last six start at vertex
  // 4, the first of the last point, and lead back to vertex 1 of the first point.
  EXPECT_EQ(line->mesh().indices.size(), 18u);
  EXPECT_EQ(line->mesh().indices[12], 4u);
  EXPECT_EQ(line->mesh().indices[14], 1u);

  const Vector2 two[] = {{0, 0}, {50, 0}};
  line->SetPoints(two);  // closed flag kept, but two points draw open
  EXPECT_FALSE(line->Closed());
  EXPECT_EQ(line->mesh().indices.size(), 6u);

  // Points that coincide give the line no direction to widen across, so the mesh is left empty.
  const Vector2 same[] = {{10, 10}, {10, 10}, {10, 10}};
  line->SetPoints(same);
  EXPECT_TRUE(line->mesh().vertices.empty());
  const Vector2 one[] = {{10, 10}};
  line->SetPoints(one);
  EXPECT_TRUE(line->mesh().vertices.empty());
}

TEST_F(UILineRendererTest, ThicknessOnlyShowsAtTheNextRebuildAndCustomDataMismatchesAreSafe) {
  const Vector2 pts[] = {{0, 0}, {100, 0}};
  line->SetPoints(pts);
  EXPECT_NEAR(line->mesh().vertices[1].position.y, 2.5f, 1e-4);
  line->SetThickness(10);
  EXPECT_NEAR(line->mesh().vertices[1].position.y, 2.5f, 1e-4);
  // Writing the same position again still rebuilds, and half of the new thickness of 10 gives 5.
  line->SetPointPosition(0, Vector2(0, 0));
  EXPECT_NEAR(line->mesh().vertices[1].position.y, 5.0f, 1e-4);

  engine::LogCapture capture;
  const Vector2 three[] = {{0, 0}, {50, 0}, {100, 0}};
  const Vector2 data[] = {{7, 8}};
  line->SetPoints(three, data);
  EXPECT_TRUE(capture.Contains(
      "Custom Data array must be the same length as the Positions array! Positions.Lenght is 3 but CustomData.Length is 1"));
  // The one entry supplied is kept for the first point, and the points without data read as zero.
  EXPECT_EQ(line->GetPointCustomData(0), Vector2(7, 8));
  EXPECT_EQ(line->GetPointCustomData(2), Vector2(0, 0));
  line->SetPointPosition(9, Vector2(1, 1));  // outside the list: refused
  EXPECT_EQ(line->pointCount(), 3);
}

}  // namespace
}  // namespace Talvik::Shared
