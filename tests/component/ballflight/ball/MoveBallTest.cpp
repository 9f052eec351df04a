/*
 * Builds a ball manager, an aim model and a targeting camera by hand, then checks what one
 * MoveBall call changes across them: where the ball stands, whether its trail draws, which ball
 * the camera follows and which camera is active. The call is repeated after the ball is destroyed.
 */
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/camrig/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/fx/TrailRenderer.h"
#include "src/ballflight/ball/GolfBallManager.h"
#include "src/views/cameras/TargetingCameraController.h"
#include "src/views/targeting/ShotTargeterModel.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;

class MoveBallTest : public ComponentTest {};

TEST_F(MoveBallTest, TheBallGoesToTheAimsPlayerWithItsTrailOffAndTheTargetingCameraTakesIt) {
  auto* manager = GameObject::Create("Balls")->AddComponent<Features::Ball::GolfBallManager>();
  manager->_defaultBallTemplate = engine::MakePrefab("GolfBall", [](GameObject& root) {
    root.AddComponent<engine::TrailRenderer>();
    root.AddComponent<Features::Ball::GolfBall>();
  });
  auto* model = GameObject::Create("Aim")->AddComponent<Features::Targeting::ShotTargeterModel>();
  model->ResetPositions({3, 1, 4}, {3, 1, 80}, {3, 1, 150});
  GameObject* cameraObject = GameObject::Create("Targeting");
  // The object stays inactive until _cam is assigned, so nothing that runs on activation can meet
  // the controller without its virtual camera.
  cameraObject->SetActive(false);
  auto* camera = cameraObject->AddComponent<Features::Cameras::TargetingCameraController>();
  camera->_cam = GameObject::Create("Vcam")->AddComponent<engine::VirtualCamera>();
  cameraObject->SetActive(true);

  Features::Ball::GolfBall* ball = manager->CreateBall({0, 0, 0}, false);
  ASSERT_NE(ball, nullptr);
  manager->MoveBall(*model, *camera);
  // The first aim position is {3, 1, 4}. The ball's centre is expected one radius above it, so y
  // is 1 + TypicalBallRadius, within 1e-5.
  EXPECT_LT((ball->transform()->position() - Vector3(3, 1 + Features::Ball::GolfBall::TypicalBallRadius, 4)).magnitude(),
            1e-5f);
  EXPECT_FALSE(ball->IsTrailEnabled());
  EXPECT_EQ(camera->Ball(), ball->transform());
  EXPECT_EQ(Features::Cameras::CameraControllerBase::ActiveCamera(), camera);
  // Without a ball nothing moves and nothing fails.
  manager->DestroyBall();
  manager->MoveBall(*model, *camera);
}

}  // namespace
}  // namespace Talvik::Test
