// Camera conversions in the left-handed world: +x right, +y up, +z forward.
#include <gtest/gtest.h>

#include "engine/render/RenderFixture.h"

namespace engine::test {
namespace {

using CameraTest = RenderTest;

constexpr float Tol = 1e-3f;

void ExpectNear(Vector3 actual, Vector3 expected, float tol = Tol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST_F(CameraTest, WorldPointsLandWhereTheCameraLooks) {
  auto* cam = MakeCamera();  // at (0, 0, -5), 64x48 screen
  // The z of a viewport point is the distance in front of the camera in world units, here from -5
  // to 0.
  ExpectNear(cam->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 5});
  Vector3 right = cam->WorldToScreenPoint({1, 0, 0});
  Vector3 up = cam->WorldToScreenPoint({0, 1, 0});
  // The screen centre is (32, 24). Screen x grows to the right and y upwards, and a point moved
  // along one axis must leave the other at the centre.
  EXPECT_GT(right.x, 32);
  EXPECT_NEAR(right.y, 24, Tol);
  EXPECT_GT(up.y, 24);
  EXPECT_NEAR(up.x, 32, Tol);
  // Turned to face +x, world +z is on the camera's left.
  cam->transform()->SetPosition({0, 0, 0});
  cam->transform()->SetEulerAngles({0, 90, 0});
  EXPECT_LT(cam->WorldToViewportPoint({5, 0, 1}).x, 0.5f);
  EXPECT_NEAR(cam->WorldToViewportPoint({5, 0, 0}).z, 5, Tol);
}

TEST_F(CameraTest, ViewportAndScreenRoundTrips) {
  auto* cam = MakeCamera();
  cam->transform()->SetEulerAngles({20, 30, 0});
  // The view takes the middle half of the 64 pixel wide screen, from x = 16 to 48, at full height.
  cam->rect = Rect(0.25f, 0, 0.5f, 1);
  for (Vector3 v : {Vector3(0.5f, 0.5f, 10), Vector3(0.1f, 0.9f, 3), Vector3(1, 0, 100)}) {
    Vector3 world = cam->ViewportToWorldPoint(v);
    ExpectNear(cam->WorldToViewportPoint(world), v, 2e-3f);
  }
  // Viewport coordinates are relative to the rect while screen ones count from the screen's
  // corner, so 0 maps to 16 and 48 maps back to 1. The depth passes through unchanged.
  ExpectNear(cam->ViewportToScreenPoint({0, 0, 1}), {16, 0, 1});
  ExpectNear(cam->ScreenToViewportPoint({48, 48, 2}), {1, 1, 2});
  EXPECT_EQ(cam->pixelWidth(), 32);
  EXPECT_EQ(cam->pixelHeight(), 48);
  EXPECT_FLOAT_EQ(cam->aspect(), 32.0f / 48.0f);
}

TEST_F(CameraTest, ScreenPointToRayStartsAtTheNearPlaneThroughThePoint) {
  auto* cam = MakeCamera();
  Ray centre = cam->ScreenPointToRay({32, 24, 0});
  ExpectNear(centre.origin, {0, 0, -5 + cam->nearClipPlane});
  ExpectNear(centre.direction, {0, 0, 1});
  Vector3 target = cam->WorldToScreenPoint({2, -1, 3});
  Ray ray = cam->ScreenPointToRay(target);
  // Measured from the ray's own origin, so this holds only if the ray really passes through the
  // world point.
  Vector3 toTarget = (Vector3(2, -1, 3) - ray.origin).normalized();
  ExpectNear(ray.direction, toTarget);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
  auto* cam = MakeCamera();
  cam->orthographic = true;
  cam->orthographicSize = 2;
  ExpectNear(cam->WorldToViewportPoint({0, 2, 0}), {0.5f, 1, 5});
  // Half the width is half the height times the aspect, 2 * 64 / 48 = 2.67. That point stays on
  // the right edge even at depth 105, since nothing shrinks with distance.
  ExpectNear(cam->WorldToViewportPoint({2 * 64.0f / 48.0f, 0, 100}), {1, 0.5f, 105});
  Ray ray = cam->ViewportPointToRay({0, 0, 0});
  // Even from a corner the ray runs straight ahead; a perspective camera's would spread outwards.
  ExpectNear(ray.direction, {0, 0, 1});
}

TEST_F(CameraTest, ProjectionOverrideAndTargetTextureSize) {
  auto* cam = MakeCamera();
  Matrix4x4 custom = Matrix4x4::Ortho(-1, 1, -1, 1, 0.1f, 10);
  cam->SetProjectionMatrix(custom);
  EXPECT_EQ(cam->projectionMatrix(), custom);
  EXPECT_TRUE(cam->hasCustomProjection());
  cam->ResetProjectionMatrix();
  // After the reset the matrix is built from the camera's own settings again.
  EXPECT_EQ(cam->projectionMatrix(), Matrix4x4::Perspective(60, 64.0f / 48.0f, 0.3f, 1000));
  // The texture's size takes the place of the screen's, so the aspect becomes 100 / 50 = 2 until
  // one is set explicitly.
  cam->SetTargetTexture(std::make_shared<RenderTexture>(100, 50, 0));
  EXPECT_EQ(cam->pixelWidth(), 100);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  cam->SetAspect(1.5f);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  auto* other = MakeCamera("Other");
  auto* main = MakeCamera("Main");
  EXPECT_EQ(Camera::main(), nullptr);
  main->gameObject()->SetTag("MainCamera");
  other->SetEnabled(true);
  EXPECT_EQ(Camera::main(), main);
  main->SetEnabled(false);
  // The other camera is enabled but has no tag, so it does not step in.
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine::test
