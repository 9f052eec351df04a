/*
 * Checks a shot trail without drawing it: how its opacity moves over frames, what tube mesh its
 * points give, and how its colour follows the shot it is attached to. The tests build a container
 * over a 3D trail in an empty scene, drive it through the container and read the outcome from the
 * renderer's material, the mesh filter or the shot's update event. Time passes in explicit frames
 * alone, so the expected opacities are exact fractions of the fade.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "src/modes/training/TrainingModeShot.h"
#include "src/shared/settings/Extensions.h"
#include "src/shared/settings/GolfClubEnumUtils.h"
#include "src/views/trails/ShotTrail3D.h"
#include "src/views/trails/ShotTrailContainer.h"

namespace Talvik::Test {
namespace {

using engine::Vector3;
using Features::ShotTrails::ShotTrail3D;
using Features::ShotTrails::ShotTrailBase;
using Features::ShotTrails::ShotTrailContainer;
using GameModes::Training::TrainingModeShot;

// The key tells shots apart and the club id decides the trail's colour; the simulation data is
// present but holds defaults.
std::shared_ptr<Shared::FullLaunchDataDTO> Record(const std::string& key, int club) {
  auto r = std::make_shared<Shared::FullLaunchDataDTO>();
  r->clientShotKey = key;
  r->clubTypeId = club;
  r->unityShotDataDTO.emplace();
  return r;
}

class ShotTrailTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    // The scene is registered with an empty builder, so a test finds nothing in it but what it
    // creates itself.
    engine::SceneManager::RegisterScene("Trails", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow("Trails");
  }

  // A trail copy as a scene's template makes it: the container over a 3D trail with its
  // material on a mesh renderer.
  ShotTrailContainer* MakeTrail() {
    // The renderer gets its material before the trail components are added, so they find both in
    // place.
    engine::GameObject* go = engine::GameObject::Create("Trail");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>("Talvik/ShotTrail");
    // Full opacity is the value from which the first fade of a new trail starts.
    material->SetFloat("_Opacity", 1);
    renderer->SetSharedMaterial(material);
    go->AddComponent<ShotTrail3D>();
    return go->AddComponent<ShotTrailContainer>();
  }
  // Reads the material, which is what gets drawn, so the tests can compare it with the value the
  // trail reports.
  static float Opacity(ShotTrailBase& trail) { return trail.TrailMaterial()->GetFloat("_Opacity"); }
  static engine::Vector4 MainColor(ShotTrailBase& trail) { return trail.TrailMaterial()->GetVector("_MainColor"); }
};

TEST_F(ShotTrailTest, OpacityChangesTakeAQuarterSecondAndOnlyFullOpacityDrawsInTheOpaqueQueue) {
  ShotTrailContainer* container = MakeTrail();
  container->SetPoints(std::vector<Vector3>{{0, 0, 0}, {0, 5, 50}, {0, 0, 100}});
  ShotTrailBase& trail = *container->Trail();
  auto* renderer = container->GetComponent<engine::MeshRenderer>();

  // A new faint trail fades from 1 to 0.25 in 0.25 s; then back up, and down to nothing.
  // Frames of 1/16 s; a target of -1 only lets time pass.
  const struct {
    float target;
    int frames;
    // A change takes 0.25 s whatever its distance. Two frames of 1/16 s are half of that, so going
    // from 1 to 0.25 gives 1 - 0.75 / 2 = 0.625, and the way back up passes the same value.
    float opacity;
    // A trail on its way up to 1 stays in the transparent queue until it arrives.
    int queue;
    // At opacity 0 the renderer is switched off instead of drawing an invisible tube.
    bool drawn;
  } steps[] = {
      {0.25f, 2, 0.625f, ShotTrailBase::TransparentRenderQueue, true},
      {-1, 2, 0.25f, ShotTrailBase::TransparentRenderQueue, true},
      {-1, 2, 0.25f, ShotTrailBase::TransparentRenderQueue, true},
      {1.0f, 2, 0.625f, ShotTrailBase::TransparentRenderQueue, true},
      {-1, 2, 1.0f, ShotTrailBase::FullyOpaqueRenderQueue, true},
      {0.0f, 4, 0.0f, ShotTrailBase::TransparentRenderQueue, false},
  };
  int step = 0;
  for (const auto& s : steps) {
    if (s.target >= 0) container->SetOpacity(s.target);
    Frames(s.frames, 1.0f / 16);
    EXPECT_NEAR(trail.CurrentOpacity(), s.opacity, 1e-5f) << "step " << step;
    EXPECT_NEAR(Opacity(trail), s.opacity, 1e-5f) << "step " << step;
    EXPECT_EQ(trail.TrailMaterial()->renderQueue(), s.queue) << "step " << step;
    EXPECT_EQ(renderer->enabled(), s.drawn) << "step " << step;
    ++step;
  }
  EXPECT_FALSE(trail.IsOpacityAnimating());
}

TEST_F(ShotTrailTest, MeshRunsFromTheRestPointBackToTheLaunchAndLeavesOnlyTheMesh) {
  ShotTrailContainer* container = MakeTrail();
  const std::vector<Vector3> points{{0, 0, 0}, {1, 8, 60}, {2, 0, 120}, {2.5f, 0, 130}};
  const std::vector<Vector3> copy = points;
  container->SetPoints(points);
  // The mesh runs in reverse order, but the caller's points must stay as they were.
  EXPECT_EQ(points, copy);

  EXPECT_EQ(container->GetComponent<engine::TubeMeshBuilder>(), nullptr);
  const auto& mesh = container->GetComponent<engine::MeshFilter>()->sharedMesh();
  // One ring of seven vertices for each of the four points.
  ASSERT_EQ(mesh->vertexCount(), 4 * 7);
  // Three segments between four rings, six sides to a segment and two triangles, so six indices,
  // to a side: 108.
  EXPECT_EQ(mesh->GetIndices(0).size(), 3u * 6 * 6);
  // The first ring is around the rest point (texture u 0), the last around the launch.
  EXPECT_NEAR((mesh->vertices()[0] - points.back()).magnitude(), ShotTrail3D::TubeRadius, 1e-5f);
  // Vertex 21 opens the fourth ring, after three rings of seven.
  EXPECT_NEAR((mesh->vertices()[3 * 7] - points.front()).magnitude(), ShotTrail3D::TubeRadius, 1e-5f);
  EXPECT_EQ(container->Trail()->PointCount(), 4);

  // No points: a trail without geometry, and nothing fails.
  ShotTrailContainer* empty = MakeTrail();
  empty->SetPoints({});
  // Even without points the filter holds a mesh, with no vertices in it.
  EXPECT_EQ(empty->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(), 0);
}

TEST_F(ShotTrailTest, ContainerRecoloursOnItsShotsClubChangeAndLetsGoOfShotsItNoLongerDraws) {
  // Both shots start with club 1 and differ by key, so a later colour change can come from an
  // update alone.
  auto shot = std::make_shared<TrainingModeShot>(Record("a", 1), Vector3());
  auto other = std::make_shared<TrainingModeShot>(Record("b", 1), Vector3());
  ShotTrailContainer* container = MakeTrail();
  container->SetPoints(std::vector<Vector3>{{0, 0, 0}, {0, 0, 10}});
  container->SetShot(shot);
  ShotTrailBase& trail = *container->Trail();
  auto colour = [](int club) {
    const engine::Color c = Shared::Extensions::GetClubColor(Shared::GolfClubEnumUtils::GetClubFromId(club));
    return engine::Vector4(c.r, c.g, c.b, c.a);
  };

  shot->Update(Record("a", 7));
  EXPECT_EQ(MainColor(trail), colour(7));
  // Black serves as a marker: a recolouring would overwrite it, so finding it again proves that
  // none took place.
  trail.SetColor(engine::Color(0, 0, 0, 1));
  shot->Update(Record("a", 7));  // same club: no recolouring
  EXPECT_EQ(MainColor(trail), engine::Vector4(0, 0, 0, 1));

  container->SetShot(other);
  // Club 3 differs from the 7 before it, so a container still listening would recolour. The black
  // that remains also shows that switching shots does not itself set a colour.
  shot->Update(Record("a", 3));
  EXPECT_EQ(MainColor(trail), engine::Vector4(0, 0, 0, 1)) << "follows only the shot it draws";
  EXPECT_FALSE(shot->OnShotDataUpdated.HasListeners());

  // A destroyed container leaves nothing on its shot.
  engine::Object::DestroyImmediate(container->gameObject());
  EXPECT_FALSE(other->OnShotDataUpdated.HasListeners());
  // A changed club raises the update once more, now that the container is gone.
  other->Update(Record("b", 5));
}

}  // namespace
}  // namespace Talvik::Test
