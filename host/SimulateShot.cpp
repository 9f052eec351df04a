/*
 * Plays one recorded shot on a loaded hole without the normal host, writing the result to out and,
 * if asked, the ball's path to a CSV file. SimulateShot reads the record, starts the engine on a
 * scene of its own, runs frames until the hole has loaded, places ball and target, then calls the
 * simulator. The result text comes back through the host plug-in callback, which catches the
 * notification meant for the app. Problems found on the way are thrown as SimulateError, and
 * ComponentScope takes down the engine's global state when the function is left.
 */
#include "host/SimulateShot.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/host/HostPlugin.h"
#include "engine/io/JsonNumberText.h"
#include "engine/io/PackagedFiles.h"
#include "src/ballflight/ball/GolfBall.h"
#include "src/ballflight/sim/ShotSimUtility.h"
#include "src/environment/holemap/HoleMapChannelSO.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/environment/layout/Pins.h"
#include "src/environment/layout/TeeBoxes.h"
#include "src/modes/training/SimulationResultExtensions.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/ShotSimulation.h"
#include "src/shared/records/FullLaunchDataDTO.h"
#include "src/shared/records/FullPuttDataDTO.h"
#include "src/shared/util/TerrainUtil.h"

namespace golfhost {
namespace {

using engine::Vector3;
namespace Sim = Talvik::Features::ShotSim;

constexpr const char* SceneName = "SimulateShot";
// At 1/60 second a frame this allows 10 seconds of engine time for the hole to load.
constexpr int LoadFrameLimit = 600;

// Undoes what the run set up, whichever way it ends.
class ComponentScope {
 public:
  // keys and log are captured by reference, so both must outlive this object.
  ComponentScope(const KeyFile& keys, std::ostream& log) {
    Talvik::Features::HoleMap::HoleMapUtil::SetPasswordSource([&keys](const std::string& url) { return keys.Find(url); });
    _logToken = engine::Log::AddSink([&log](engine::LogType type, std::string_view text) {
      // Info lines are dropped; whatever is neither info nor error gets the warning label.
      if (type == engine::LogType::Info) return;
      log << (type == engine::LogType::Error ? "[Error] " : "[Warning] ") << text << "\n";
    });
  }
  // The engine is shut down before the sink goes, so errors and warnings logged while it stops
  // still reach log.
  ~ComponentScope() {
    engine::Runtime::Shutdown();
    engine::HostPlugin::SetCallback(nullptr);
    Talvik::Features::HoleMap::HoleMapUtil::SetPasswordSource({});
    engine::Log::RemoveSink(_logToken);
  }
  ComponentScope(const ComponentScope&) = delete;
  ComponentScope& operator=(const ComponentScope&) = delete;

 private:
  int _logToken = 0;
};

// Returns the bytes unchanged. An empty file gives an empty string, which ReadRecord then turns
// down as not being a JSON object.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SimulateError("cannot read the shot record " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The record of its own kind: a putt record names "puttDataDTO", a launch record anything else.
std::shared_ptr<Talvik::Shared::BaseFullShotDataDTO> ReadRecord(const std::string& text, const std::string& name) {
  // The false turns off parse exceptions: malformed text yields a discarded value, which fails the
  // is_object test like an array or a number would.
  const nlohmann::json tree = nlohmann::json::parse(text, nullptr, false);
  if (!tree.is_object()) throw SimulateError("the shot record " + name + " is not a JSON object");
  std::shared_ptr<Talvik::Shared::BaseFullShotDataDTO> record;
  try {
    // The tree only serves to choose the kind by its top-level key; CreateFromJSON reads the text
    // again itself.
    if (tree.contains("puttDataDTO")) record = Talvik::Shared::FullPuttDataDTO::CreateFromJSON(text);
    else record = Talvik::Shared::FullLaunchDataDTO::CreateFromJSON(text);
  } catch (const std::exception& e) {
    throw SimulateError("the shot record " + name + " cannot be read: " + e.what());
  }
  if (!record) throw SimulateError("the shot record " + name + " holds no record");
  return record;
}

// Takes the height from the terrain at x, z, so callers need only the two horizontal coordinates.
Vector3 OnGround(float x, float z, float lift) {
  return Vector3(x, Talvik::Shared::TerrainUtil::SampleTerrainHeight(Vector3(x, 0.0f, z), 0.0f) + lift, z);
}

// Writes one row per snapshot under the heading, replacing an existing file. A result without
// snapshots leaves the heading alone.
void WriteTrajectory(const std::filesystem::path& path, const Sim::SimulationResult& result) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw SimulateError("cannot write the trajectory " + path.string());
  out << "time,x,y,z,physics_mode\n";
  using engine::JsonNumberText;
  for (const Sim::SimulationSnapshot& s : result.Snapshots)
    out << JsonNumberText::Float(s.Time) << ',' << JsonNumberText::Float(s.Position.x) << ','
        << JsonNumberText::Float(s.Position.y) << ',' << JsonNumberText::Float(s.Position.z) << ','
        << engine::EnumName(s.PhysicsSource) << '\n';
  // Tested again because a failed write only sets the stream's state and does not throw by
  // default.
  if (!out) throw SimulateError("cannot write the trajectory " + path.string());
}

}  // namespace

void SimulateShot(const SimulateRequest& request, const std::filesystem::path& packagedDir, const KeyFile& keys,
                  std::ostream& out, std::ostream& log) {
  // Read before the engine is touched, so a bad record fails with nothing to undo.
  auto record = ReadRecord(ReadFile(request.shotFile), request.shotFile.string());

  engine::PackagedFiles::Shutdown();
  engine::PackagedFiles::Initialise(packagedDir);
  ComponentScope scope(keys, log);
  std::optional<std::string> posted;
  // Stands in for the app's plug-ins. getInstance needs an object to answer with, and a string
  // notification carries its text as the second argument; a later posting replaces an earlier one.
  // Other calls get a void answer.
  engine::HostPlugin::SetCallback([&posted](const engine::HostCall& call) {
    if (call.method == "getInstance") return engine::HostValue::Object(1);
    if (call.method == "postNotificationStringValue" && call.args.size() > 1) posted = call.args[1].text;
    return engine::HostValue::Void();
  });

  auto channel = Talvik::Scenes::HoleMapChannel();
  bool finished = false, failed = false;
  // Both handlers are added before LoadHole, so a load that finishes or fails inside that call is
  // noticed too.
  auto finishedToken = channel->OnLoadHoleMapFinished.Add([&] { finished = true; });
  auto failedToken = channel->OnLoadHoleMapFailed.Add([&] { failed = true; });
  Talvik::Scenes::HoleScene scene;
  Sim::ShotSimulator* simulator = nullptr;
  // The builder fills scene and simulator through references, so neither may be used until Start
  // has succeeded.
  engine::SceneManager::RegisterScene(SceneName, [&](engine::Scene&) {
    scene = Talvik::Scenes::BuildHoleScene(channel);
    simulator = Talvik::Scenes::BuildShotSimulator();
  });
  if (!engine::Runtime::Start(SceneName)) throw SimulateError("the simulation scene did not start");
  scene.holeMap->LoadHole(request.holeUrl);
  for (int frame = 0; !finished && !failed && frame < LoadFrameLimit; ++frame) engine::Runtime::Frame(1.0f / 60.0f);
  // The handlers refer to local flags, so they are removed before any of the throws below.
  channel->OnLoadHoleMapFinished.Remove(finishedToken);
  channel->OnLoadHoleMapFailed.Remove(failedToken);
  // Covers a reported failure as well as a load still unfinished at the frame limit.
  if (!finished) throw SimulateError("the hole " + request.holeUrl + " did not load");

  // The ball is put down as the ranges put it down: resting just clear of the ground.
  Vector3 ball;
  if (request.ball) {
    ball = OnGround(request.ball->first, request.ball->second, 0.0f);
  } else {
    // Without a given position the first tee box is used, but only its x and z; the height comes
    // from the terrain.
    auto* tees = scene.holeMap->TeeBoxes();
    engine::Transform* tee = tees && tees->Count() > 0 ? tees->Item(0) : nullptr;
    if (!tee) throw SimulateError("the hole has no tee box; give --ball X,Z");
    ball = OnGround(tee->position().x, tee->position().z, 0.0f);
  }
  // Replaces the ground height with the ball's resting height; x and z stay as they are.
  ball.y = Talvik::Features::Ball::GolfBall::RestingHeightOnTerrain(ball);
  Vector3 target;
  if (request.target) {
    target = OnGround(request.target->first, request.target->second, 0.0f);
  } else {
    auto* pins = scene.holeMap->Pins();
    engine::Transform* pin = pins ? pins->ActivePin() : nullptr;
    if (!pin) throw SimulateError("the hole has no active pin; give --target X,Z");
    // The pin's position is used whole, unlike a given target, whose height is sampled from the
    // terrain.
    target = pin->position();
  }

  auto shot = Sim::ShotSimUtility::GetShotConditions(record.get(), ball, target, Talvik::Shared::ShotPowerPenalty::None);
  if (!shot) throw SimulateError("the shot record " + request.shotFile.string() + " cannot be simulated");
  auto result = simulator->RunSingleSimulation(shot, 4000, std::nullopt, false);
  if (!result) throw SimulateError("the shot record " + request.shotFile.string() + " cannot be simulated");
  // Must run before posted is read: the callback fills it during this call.
  Talvik::GameModes::Training::SimulationResultExtensions::SendNotificationToNative(*result, *record);
  // Written before the result line, so a trajectory that fails leaves nothing on out.
  if (request.trajectory) WriteTrajectory(*request.trajectory, *result);
  // If no string notification came, the record's own JSON is printed instead.
  out << (posted ? *posted : record->ToJSON()) << "\n";
  out.flush();
}

}  // namespace golfhost
