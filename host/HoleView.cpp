/*
 * Loads one hole in the engine's hole scene, reports the result, and then photographs or shows it
 * as the options ask. LoadAndView sets up files, device, screen and pipeline before it starts the
 * runtime, runs frames until the load channel reports an outcome, then adds flags to the pins and
 * places a camera. From there it takes a screenshot, hands over to ViewInWindow, or does neither.
 * Nearly all of this state belongs to the engine rather than to an object here, so hooks, sinks
 * and handlers that capture locals must be removed before those locals go.
 */
#include "host/HoleView.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Screen.h"
#include "engine/io/PackagedFiles.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlShaderLibrary.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/environment/layout/DoglegLine.h"
#include "src/environment/layout/DoglegLines.h"
#include "src/environment/layout/Pins.h"
#include "src/environment/layout/TeeBoxes.h"
#include "src/scenes/HoleScene.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "host/DesktopWindow.h"
#include "host/WindowInput.h"

namespace golfhost {
namespace {

using engine::GameObject;
using engine::Vector3;
using Talvik::Features::HoleMap::HoleMapUtil;

// A box from min to max, its faces with their own normals.
std::shared_ptr<engine::Mesh> Box(Vector3 min, Vector3 max) {
  // Builds 24 vertices and 36 indices: a vertex holds one normal, so each face needs its own four
  // corners to be lit flat.
  std::vector<Vector3> v;
  std::vector<int> t;
  // Corners 0 to 3 run round the side at min.z, and 4 to 7 run the same way round the side at
  // max.z.
  const Vector3 c[8] = {{min.x, min.y, min.z}, {max.x, min.y, min.z}, {max.x, max.y, min.z}, {min.x, max.y, min.z},
                        {min.x, min.y, max.z}, {max.x, min.y, max.z}, {max.x, max.y, max.z}, {min.x, max.y, max.z}};
  // Each row goes round its face so that (second - first) x (third - first) points out of the box.
  // For {0, 3, 2, 1} that is (0,1,0) x (1,1,0) = (0,0,-1), away from the box at min.z. Reversing a
  // row turns that face inside out.
  const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3}, {1, 2, 6, 5}, {3, 7, 6, 2}, {0, 1, 5, 4}};
  for (const auto& f : faces) {
    // Index of this face's first vertex: the third face starts at 8 and gets the triangles 8, 9,
    // 10 and 8, 10, 11.
    const int base = static_cast<int>(v.size());
    for (int i : f) v.push_back(c[i]);
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices(std::move(v));
  mesh->SetTriangles(t, 0);
  mesh->RecalculateNormals();
  return mesh;
}

std::shared_ptr<engine::Material> Flat(engine::Color color) {
  auto m = std::make_shared<engine::Material>("Unlit/Color");
  m->SetColor("_Color", color);
  return m;
}

void AddPart(engine::Transform* parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
             std::shared_ptr<engine::Material> material) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

// The pins carry no look of their own yet: a flagstick and flag so a person finds the greens.
void DressPins(Talvik::Features::HoleMap::Pins* pins) {
  if (!pins) return;
  // Built on the first call and shared by all pins from then on. The flag begins at x 0.04, where
  // the stick's side ends, and its top at 2.35 lies just under the stick's top at 2.4.
  static const auto stick = Box({-0.04f, 0, -0.04f}, {0.04f, 2.4f, 0.04f});
  static const auto flag = Box({0.04f, 1.75f, -0.01f}, {0.9f, 2.35f, 0.01f});
  static const auto white = Flat({0.95f, 0.95f, 0.92f}), red = Flat({0.9f, 0.1f, 0.08f});
  for (engine::Transform* pin : pins->Enumerate()) {
    AddPart(pin, "Flagstick", stick, white);
    AddPart(pin, "Flag", flag, red);
  }
}

// Behind and above the first tee box, looking along the first dogleg.
void PlaceAtFirstTee(engine::Transform* camera, const Talvik::Features::HoleMap::HoleMap& holeMap) {
  // These stand in when the hole has no tee box or no usable dogleg line. Each is replaced on its
  // own, so a hole with only a tee box looks from there towards (0, 0, 100).
  Vector3 tee(0, 0, 0), ahead(0, 0, 100);
  if (auto* tees = holeMap.TeeBoxes(); tees && tees->Count() > 0) tee = tees->Item(0)->position();
  if (auto* lines = holeMap.DoglegLines(); lines && lines->Count() > 0) {
    // The second point gives the direction, so a line with fewer than two points, or a null second
    // one, keeps the default.
    const auto& points = lines->Item(0)->Points();
    if (points && points->size() >= 2 && (*points)[1]) ahead = (*points)[1]->position();
  }
  Vector3 along = ahead - tee;
  // The height difference is dropped so that the camera's offset and yaw depend on the ground
  // direction alone.
  along.y = 0;
  // When tee and target coincide there is no direction to normalise, so +z is used.
  if (along.magnitude() < 1e-3f) along = Vector3(0, 0, 1);
  along = along.normalized();
  // With the tee at the origin and the target at (100, 0, 0), along is (1, 0, 0), the camera
  // stands at (-30, 14, 0) and the yaw below is atan2(1, 0), or 90 degrees.
  camera->SetPosition(tee - along * 30.0f + Vector3(0, 14, 0));
  // Yaw 0 looks along +z, which is why x is the first argument here.
  const float yaw = std::atan2(along.x, along.z) * 180.0f / 3.14159265f;
  camera->SetEulerAngles({11, yaw, 0});
}

// Right mouse button to look, W A S D to move, Q E down and up, shift for speed.
void FreeFly(GLFWwindow* window, engine::Transform* camera, float dt, double& lastX, double& lastY, float& yaw,
             float& pitch) {
  double x = 0, y = 0;
  glfwGetCursorPos(window, &x, &y);
  if (glfwGetMouseButton(window, GLFW_MOUSE_BUTTON_RIGHT) == GLFW_PRESS) {
    // Cursor movement turns the view by 0.15 degrees per unit, so 100 units make 15 degrees. The
    // pitch limit keeps the view from tipping over the vertical.
    yaw += static_cast<float>(x - lastX) * 0.15f;
    pitch = std::clamp(pitch + static_cast<float>(y - lastY) * 0.15f, -89.0f, 89.0f);
  }
  // Kept up to date while the button is up as well, so that pressing it does not make the view
  // jump.
  lastX = x;
  lastY = y;
  // Distance for this one frame: at a dt of 1/60 it is 0.25, or 1 with shift held.
  const float speed = (glfwGetKey(window, GLFW_KEY_LEFT_SHIFT) == GLFW_PRESS ? 60.0f : 15.0f) * dt;
  // The rotation has to be set before forward() and right() are read, or the move would follow the
  // previous frame's view.
  camera->SetEulerAngles({pitch, yaw, 0});
  // Opposite keys cancel out. The sum is not normalised, so W and D together move about 1.41 times
  // as far as W alone.
  Vector3 move;
  if (glfwGetKey(window, GLFW_KEY_W) == GLFW_PRESS) move = move + camera->forward();
  if (glfwGetKey(window, GLFW_KEY_S) == GLFW_PRESS) move = move - camera->forward();
  if (glfwGetKey(window, GLFW_KEY_D) == GLFW_PRESS) move = move + camera->right();
  if (glfwGetKey(window, GLFW_KEY_A) == GLFW_PRESS) move = move - camera->right();
  if (glfwGetKey(window, GLFW_KEY_E) == GLFW_PRESS) move = move + Vector3::up();
  if (glfwGetKey(window, GLFW_KEY_Q) == GLFW_PRESS) move = move - Vector3::up();
  camera->SetPosition(camera->position() + move * speed);
}

// Feeds the window's mouse and keys to the engine's input, as the component's C ABI does for
// a host, and writes the windows' pictures when asked. Returns 0, or 1 when a picture failed.
int ViewInWindow(GLFWwindow* window, const HostOptions& options, engine::Transform* camera, float dt) {
  WindowInput input({[](float x, float y) { engine::Mouse::FeedPosition(engine::Vector2(x, y)); },
                     [](int button, bool down) { engine::Mouse::FeedButton(button, down); },
                     [](float dx, float dy) { engine::Mouse::FeedScroll(engine::Vector2(dx, dy)); },
                     [](int key, bool down) {
                       // The code arrives as a plain int, so values outside the enum are dropped
                       // before the cast.
                       if (key >= 0 && key < static_cast<int>(engine::KeyCode::Count))
                         engine::Keyboard::Feed(static_cast<engine::KeyCode>(key), down);
                     }},
                    options.showInput ? stderr : nullptr);
  // Declared after input and therefore destroyed before it.
  WindowEvents events(window, input);
  // Mouse positions are the window's pixels: the screen is the framebuffer (larger on HiDPI),
  // and follows it when the window is resized.
  auto followFramebuffer = [window] {
    const WindowSize size = WindowEvents::SizeOf(window);
    if (size.framebufferWidth <= 0 || size.framebufferHeight <= 0) return;  // minimised
    if (size.framebufferWidth != engine::Screen::width() || size.framebufferHeight != engine::Screen::height())
      engine::Screen::SetSize(size.framebufferWidth, size.framebufferHeight, 0);
  };
  // Runs inside Runtime::Frame, so the input system begins its frame after glfwPollEvents has fed
  // the new events.
  const int inputHook =
      engine::Runtime::AddPhaseHook(engine::Runtime::Phase::HostMessages, [] { engine::InputSystem::BeginFrame(); });

  const Vector3 e = camera->eulerAngles();
  // Brings a pitch such as 350 back to -10. Without this the clamp in FreeFly would turn it into
  // 89.
  float yaw = e.y, pitch = e.x > 180 ? e.x - 360 : e.x;
  double lastX = 0, lastY = 0;
  // Starting from the real cursor position keeps the first frame from seeing a large movement.
  glfwGetCursorPos(window, &lastX, &lastY);
  // Runs until the window is closed, Esc is down or the frame limit is reached. A limit of 0 shows
  // no frame at all.
  for (long long frame = 0; !glfwWindowShouldClose(window) && glfwGetKey(window, GLFW_KEY_ESCAPE) != GLFW_PRESS &&
                            (!options.maxFrames || frame < *options.maxFrames);
       ++frame) {
    // Events, screen size and camera are brought up to date first, so the frame that follows is
    // drawn with them.
    glfwPollEvents();
    followFramebuffer();
    FreeFly(window, camera, dt, lastX, lastY, yaw, pitch);
    engine::Runtime::Frame(dt);
  }

  int code = 0;
  if (options.windowShots) {
    // The back buffers are undefined after a swap: one more frame, read before it is shown.
    std::error_code error;
    // A failure here does not throw; it shows when the pictures cannot be saved into the folder.
    std::filesystem::create_directories(*options.windowShots, error);
    int written = 0;
    // Set before the extra frame, which is the one it captures, and cleared right after it,
    // because the lambda refers to the locals written and code.
    engine::GlContext::CaptureWindows([&](int which, const std::vector<std::uint8_t>& rgba, int width, int height) {
      const auto path = *options.windowShots / (which == 0 ? "window.png" : "external-window.png");
      if (SaveWindowPicture(path.string(), rgba, width, height)) ++written;
      else code = 1;
    });
    engine::Runtime::Frame(dt);
    engine::GlContext::CaptureWindows({});
    const int expected = options.external ? 2 : 1;
    // Catches a window for which the callback did not run at all, since code is then still 0.
    if (written < expected && code == 0) {
      std::fprintf(stderr, "golfhost: %d of %d window pictures written\n", written, expected);
      code = 1;
    }
  }
  engine::Runtime::RemovePhaseHook(inputHook);
  engine::InputSystem::Clear();
  return code;
}

}  // namespace

int LoadAndView(const HostOptions& options, const std::filesystem::path& packagedDir, const KeyFile& keys,
                std::ostream& out) {
  engine::PackagedFiles::Initialise(packagedDir);
  engine::GlShaderLibrary::UsePackagedFolder(packagedDir.string());
  // The lambda refers to keys. The lookup is taken away again as soon as the load has ended.
  HoleMapUtil::SetPasswordSource([&keys](const std::string& url) { return keys.Find(url); });

  engine::DeviceRequest request;
  // Pixels are made only when someone looks at them: a plain load runs on the null device.
  request.kind = options.window       ? engine::DeviceKind::GlWindow
                 : options.screenshot ? engine::DeviceKind::GlHeadless
                                      : engine::DeviceKind::Null;
  request.width = options.width;
  request.height = options.height;
  request.windowTitle = "golfhost " + options.hole;
  request.externalWindow = options.external.has_value();
  if (options.external) {
    engine::Display external;
    external.systemWidth = options.external->first;
    external.systemHeight = options.external->second;
    engine::Display::SetConnected({external});
  }
  // Without GL the null device stands in, with one warning; everything but pixels works.
  engine::Graphics::InitDevice(request);
  engine::Graphics::device().SetDisplaySize(options.width, options.height);
  engine::Screen::SetSize(options.width, options.height, 0);
  engine::RenderPipeline::Install();

  Talvik::Scenes::RegisterHoleScene();
  // Clearing first leaves the shader globals as the one hook, even if an earlier run in this
  // process added its own.
  engine::Runtime::ClearStartupHooks();
  engine::Runtime::AddStartupHook(&Talvik::Shared::ShaderGlobalsUtil::InitializeShaderGlobals);
  if (!engine::Runtime::Start(Talvik::Scenes::HoleSceneName)) {
    out << "failed: the hole scene did not start\n";
    return 1;
  }

  std::string lastError;
  // Keeps the latest error line as the reason printed after "failed:". The lambda refers to
  // lastError, so the sink must be removed before this function returns.
  const int sink = engine::Log::AddSink([&](engine::LogType type, std::string_view line) {
    if (type == engine::LogType::Error) lastError = std::string(line);
    std::fprintf(stderr, "[%s] %.*s\n", engine::ToString(type), static_cast<int>(line.size()), line.data());
  });
  enum class Outcome { Loading, Finished, Failed } outcome = Outcome::Loading;
  auto channel = Talvik::Scenes::HoleMapChannel();
  // Both handlers are added before LoadHole, so an outcome raised during that call is not missed,
  // and removed after the wait because they refer to the local outcome.
  auto finished = channel->OnLoadHoleMapFinished.Add([&] { outcome = Outcome::Finished; });
  auto failed = channel->OnLoadHoleMapFailed.Add([&] { outcome = Outcome::Failed; });
  auto* holeMap = engine::FindObjectOfType<Talvik::Features::HoleMap::HoleMap>();
  holeMap->LoadHole(options.hole);
  const float dt = 1.0f / 60.0f;
  // Waits at most 600 frames, which is 10 seconds of engine time at this dt. If the outcome is
  // still Loading then, the load counts as failed.
  for (int frame = 0; outcome == Outcome::Loading && frame < 600; ++frame) engine::Runtime::Frame(dt);
  channel->OnLoadHoleMapFinished.Remove(finished);
  channel->OnLoadHoleMapFailed.Remove(failed);
  HoleMapUtil::SetPasswordSource({});

  int code = 0;
  if (outcome == Outcome::Finished) {
    out << "finished\n";
  } else {
    out << "failed: " << (lastError.empty() ? std::string("the load did not finish") : lastError) << "\n";
    code = 1;
  }
  out.flush();

  // This part also runs after a failed load, so DressPins accepts null pins and PlaceAtFirstTee
  // has defaults for missing tees and lines.
  DressPins(holeMap->Pins());
  GameObject* cameraObject = GameObject::Create("ViewCamera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = 50;
  camera->nearClipPlane = 0.3f;
  camera->farClipPlane = 3000;
  camera->clearFlags = engine::CameraClearFlags::Skybox;
  if (options.camera) {
    cameraObject->transform()->SetPosition({options.camera->x, options.camera->y, options.camera->z});
    cameraObject->transform()->SetEulerAngles({options.camera->pitch, options.camera->yaw, 0});
  } else {
    PlaceAtFirstTee(cameraObject->transform(), *holeMap);
  }

  if (options.external) {
    // The external display shows the same view, framed for its own size.
    GameObject* externalObject = GameObject::Create("ExternalCamera", cameraObject->transform());
    // Its object is a child of the view camera's, so it follows the free flight without code of
    // its own.
    auto* external = externalObject->AddComponent<engine::Camera>();
    external->fieldOfView = camera->fieldOfView;
    external->nearClipPlane = camera->nearClipPlane;
    external->farClipPlane = camera->farClipPlane;
    external->clearFlags = camera->clearFlags;
    external->targetDisplay = 1;
  }

  // The extra frame runs with the new camera and the flags in the scene before the picture is
  // taken.
  if (options.screenshot && code == 0) {
    engine::Runtime::Frame(dt);
    if (engine::Graphics::usesNullDevice()) {
      std::fprintf(stderr, "golfhost: no OpenGL context here, so no picture was written\n");
      code = 1;
    } else if (!engine::ScreenCapture::CaptureCamera(*camera, options.screenshot->string())) {
      code = 1;
    }
  }

  if (options.window) {
    // The window is found through the GL context current on this thread, which is null when none
    // was made.
    GLFWwindow* window = glfwGetCurrentContext();
    if (!window) {
      std::fprintf(stderr, "golfhost: no window could be opened\n");
    } else {
      // A failed view turns the code into 1, but a good one does not hide an earlier failure.
      code = ViewInWindow(window, options, cameraObject->transform(), dt) == 0 ? code : 1;
    }
  }

  // The runtime stops while the pipeline, device and packaged files it worked with are still in
  // place; those follow after it.
  engine::Log::RemoveSink(sink);
  engine::Runtime::Shutdown();
  engine::RenderPipeline::Uninstall();
  engine::Graphics::SetDevice(nullptr);
  engine::Display::SetConnected({});
  engine::PackagedFiles::Shutdown();
  return code;
}

}  // namespace golfhost
