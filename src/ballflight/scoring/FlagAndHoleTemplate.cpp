/*
 * Builds a pin's flag and cup in code and reads the settings that choose such assemblies and their
 * sounds. RingMesh and Boxes make the source meshes, Make joins them with colliders, triggers and
 * components into one prefab, and Register stores it under TemplatePath. LoadMappings fetches
 * templates by resource path, so Register has to run first for a configuration that names
 * TemplatePath. Both loaders turn exceptions into a log entry and an empty result.
 */
#include "src/ballflight/scoring/FlagAndHoleTemplate.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/JsonText.h"
#include "engine/io/PackagedFiles.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "src/ballflight/scoring/FlagAndHole.h"
#include "src/ballflight/scoring/FlagDirectionMarker.h"
#include "src/ballflight/scoring/HoleTriggers.h"
#include "src/shared/settings/BiomeMapId.h"
#include "src/shared/settings/CourseMapId.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Features::Scoring {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int Segments = 32;
constexpr int WallBoxes = 16;
constexpr float Pi = 3.14159265358979f;
// HoleMeshSampler's bevel band runs from -0.005 to -0.002: BevelY lies inside it and RimY above
// it. Moving either height across a limit of that band changes which kind of vertex it is.
constexpr float RimY = -0.001f;    // above the bevel: set onto the green
constexpr float BevelY = -0.0035f;  // keeps its depth below the green

// Rings of Segments vertices each; quads join ring k to ring k + 1.
struct RingMesh {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;

  // Returns the index of the ring's first vertex, by which Join and Fan address it. Vertex i sits
  // at angle 2 * Pi * i / 32, so vertex 8 lies on the +z axis.
  int Ring(float radius, float y) {
    const int first = static_cast<int>(vertices.size());
    for (int i = 0; i < Segments; ++i) {
      const float a = 2 * Pi * static_cast<float>(i) / Segments;
      vertices.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    }
    return first;
  }
  int Point(Vector3 p) {
    vertices.push_back(p);
    return static_cast<int>(vertices.size()) - 1;
  }
  // Winding decides which way the band faces: on a level surface the triangles face up when a is
  // the larger ring and down when it is the smaller. The modulo closes the band by joining vertex
  // 31 to vertex 0.
  void Join(int a, int b, bool bothSides) {
    for (int i = 0; i < Segments; ++i) {
      const int j = (i + 1) % Segments;
      Add({a + i, b + i, a + j}, bothSides);
      Add({a + j, b + i, b + j}, bothSides);
    }
  }
  void Fan(int center, int ring, bool bothSides) {
    for (int i = 0; i < Segments; ++i) Add({center, ring + (i + 1) % Segments, ring + i}, bothSides);
  }
  void Add(std::initializer_list<int> t, bool bothSides) {
    triangles.insert(triangles.end(), t);
    if (bothSides) triangles.insert(triangles.end(), std::rbegin(t), std::rend(t));
  }
  std::shared_ptr<engine::Mesh> Build(const char* name, bool normalsUp) {
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles, 0);
    if (normalsUp) mesh->SetNormals(std::vector<Vector3>(vertices.size(), Vector3::up()));
    else mesh->RecalculateNormals();
    return mesh;
  }
};

std::shared_ptr<engine::Material> Plain(engine::Color color) {
  auto m = std::make_shared<engine::Material>("Unlit/Color");
  m->SetColor(color);
  return m;
}

// Both sides of each quad, so the pole and the cloth show from every side.
std::shared_ptr<engine::Mesh> Boxes(const char* name, const std::vector<std::pair<Vector3, Vector3>>& boxes) {
  std::vector<Vector3> v;
  std::vector<int> t;
  for (const auto& [lo, hi] : boxes) {
    const int b = static_cast<int>(v.size());
    // Bits 0, 1 and 2 of k pick the high x, y and z: corner 5 (binary 101) is (hi.x, lo.y, hi.z).
    // The faces table depends on this numbering.
    for (int k = 0; k < 8; ++k) v.emplace_back(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    // Two triangles per face, then the same two reversed; b shifts them to this box's own corners.
    for (const auto& f : faces)
      for (int q : {f[0], f[1], f[2], f[0], f[2], f[3], f[2], f[1], f[0], f[3], f[2], f[0]}) t.push_back(b + q);
  }
  auto mesh = std::make_shared<engine::Mesh>(name);
  mesh->SetVertices(v);
  mesh->SetTriangles(t, 0);
  mesh->RecalculateNormals();
  return mesh;
}

GameObject* Child(const char* name, engine::Transform* parent, int layer = 0) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(layer);
  return go;
}

engine::MeshFilter* Drawn(GameObject* go, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
  auto* filter = go->AddComponent<engine::MeshFilter>();
  filter->SetMesh(std::move(mesh));
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  return filter;
}

// LoadSounds compares the settings' keys with these names exactly, case included; a type missing
// here can't get a sound.
const std::pair<const char*, ScoringType> kTypeNames[] = {
    {"None", ScoringType::None},         {"Holed", ScoringType::Holed},       {"SmallRing", ScoringType::SmallRing},
    {"LargeRing", ScoringType::LargeRing}, {"ChipRing", ScoringType::ChipRing}, {"Green", ScoringType::Green},
    {"Gimme", ScoringType::Gimme},
};

}  // namespace

std::shared_ptr<engine::Mesh> FlagAndHoleTemplate::HoleMaskMesh() {
  RingMesh m;
  const int center = m.Point({0, RimY, 0});
  m.Fan(center, m.Ring(CupRadius, RimY), false);
  return m.Build("HoleMask", true);
}

// The bevel climbs from 54 mm at the cup's edge to 55.5 mm, then a level strip runs to 60 mm.
// Joining from the inside out winds the first triangles downwards, so both sides are needed for
// upward faces.
std::shared_ptr<engine::Mesh> FlagAndHoleTemplate::RimMesh() {
  RingMesh m;
  const int inner = m.Ring(CupRadius, BevelY);
  const int edge = m.Ring(CupRadius + 0.0015f, RimY);
  const int outer = m.Ring(CupRadius + 0.006f, RimY);
  m.Join(inner, edge, true);
  m.Join(edge, outer, true);
  return m.Build("HoleRim", true);
}

// Joined from the outside in, so the one-sided triangles face up towards the ball. The middle ring
// gives the surface one more place to bend between 0.15 and 0.07.
std::shared_ptr<engine::Mesh> FlagAndHoleTemplate::ColliderMesh() {
  RingMesh m;
  const int outer = m.Ring(ColliderRimRadius, RimY);
  const int middle = m.Ring(0.1f, RimY);
  const int rim = m.Ring(CupLipRadius, RimY);
  m.Join(outer, middle, false);
  m.Join(middle, rim, false);
  return m.Build("HoleCollider", false);
}

void FlagAndHoleTemplate::AddMixerGroups(engine::AudioMixer& mixer) {
  // Picked once before anything is added: in a mixer with no groups both new groups get no parent,
  // rather than Scoring landing under Holed.
  engine::AudioMixerGroup* parent = mixer.groups().empty() ? nullptr : mixer.groups().front().get();
  if (!mixer.FindGroup(HoledGroup)) mixer.AddGroup(HoledGroup, parent, "HoledVolume");
  if (!mixer.FindGroup(ScoringGroup)) mixer.AddGroup(ScoringGroup, parent, "ScoringVolume");
}

engine::PrefabRef FlagAndHoleTemplate::Make(std::shared_ptr<const engine::AudioClip> holedSound,
                                            std::shared_ptr<engine::AudioMixer> mixer) {
  // Shared by every instance: conformed mesh copies are made per assembly; nothing changes the
  // materials.
  static const auto holeMask = HoleMaskMesh();
  static const auto rim = RimMesh();
  static const auto collider = ColliderMesh();
  // The pole reaches 8 cm down, 2 cm short of the cup's bottom. The cloth starts at the pole's
  // face and runs along +x.
  static const auto pole = Boxes("FlagPole", {{{-0.0125f, -0.08f, -0.0125f}, {0.0125f, FlagHeight, 0.0125f}}});
  static const auto cloth = Boxes("FlagCloth", {{{0.0125f, FlagHeight - 0.36f, -0.002f}, {0.52f, FlagHeight - 0.02f, 0.002f}}});
  static const auto poleWhite = Plain(engine::Color(0.95f, 0.95f, 0.92f, 1));
  static const auto clothRed = Plain(engine::Color(0.9f, 0.12f, 0.1f, 1));
  static const auto holeDark = Plain(engine::Color(0.04f, 0.05f, 0.04f, 1));
  static const auto rimWhite = Plain(engine::Color(0.92f, 0.92f, 0.9f, 1));
  return engine::MakePrefab("FlagAndHole", [holedSound, mixer](GameObject& root) {
    root.SetLayer(0);
    auto* assembly = root.AddComponent<FlagAndHole>();

    GameObject* flag = Child("Flag", root.transform());
    GameObject* lift = Child("FlagClearance", flag->transform());
    // Tall enough that the ball stays inside after the lift of 2 m.
    auto* liftBox = lift->AddComponent<engine::BoxCollider>();
    // Centred on the pin's foot, the box spans 2.5 m down and up; lifted by 2 m it still runs from
    // -0.5 to 4.5 and keeps the cup's opening inside.
    liftBox->SetSize({1.0f, 5.0f, 1.0f});
    liftBox->SetIsTrigger(true);
    auto* clearance = lift->AddComponent<FlagClearance>();
    clearance->_animateUpCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    clearance->_animateDownCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    Drawn(Child("Pole", lift->transform()), pole, poleWhite);
    Drawn(Child("Cloth", lift->transform()), cloth, clothRed);

    GameObject* hole = Child("Hole", root.transform());
    auto* sampler = hole->AddComponent<HoleMeshSampler>();
    sampler->_sharedHoleMaskMesh = holeMask;
    sampler->_sharedRimMesh = rim;
    sampler->_sharedColliderMesh = collider;
    sampler->_instantiatedHoleMaskMeshFilter = Drawn(Child("HoleMask", hole->transform()), holeMask, holeDark);
    sampler->_instantiatedRimMeshFilter = Drawn(Child("Rim", hole->transform()), rim, rimWhite);
    const int holeLayer = static_cast<int>(Shared::Layers::Get().HoleLayer);
    GameObject* cup = Child("CupCollider", hole->transform(), holeLayer);
    sampler->_instantiatedCollider = cup->AddComponent<engine::MeshCollider>();
    sampler->_instantiatedCollider->SetSharedMesh(collider);
    // Lip, wall and bottom as boxes; their tops fill the lip out to where the rim ring starts,
    // beyond the reach of a ball in the cup.
    for (int i = 0; i < WallBoxes; ++i) {
      GameObject* wall = Child("CupWall", cup->transform(), holeLayer);
      const float a = 360.0f * static_cast<float>(i) / WallBoxes;
      wall->transform()->SetLocalRotation(engine::Quaternion::Euler(0, a, 0));
      const float thickness = CupLipRadius - CupRadius;
      // The offset is turned by the wall's own rotation, so that has to be set first. With a
      // thickness of 0.016 the box is centred 0.062 from the axis and fills 0.054 to 0.07.
      wall->transform()->SetLocalPosition(wall->transform()->localRotation() *
                                          Vector3(0, -CupDepth * 0.5f, CupRadius + thickness * 0.5f));
      auto* box = wall->AddComponent<engine::BoxCollider>();
      // A factor of 2 would give 27.8 mm, where neighbours just meet at the outer radius; 2.2
      // gives 30.6 mm, so they overlap without gaps. The height of 0.099 around -0.05 puts the top
      // at -0.0005, just above RimY.
      box->SetSize({2.2f * CupLipRadius * std::tan(Pi / WallBoxes), CupDepth - 0.001f, thickness});
    }
    GameObject* floor = Child("CupBottom", cup->transform(), holeLayer);
    // Half the box's height is added to the depth, so its top lies exactly at -CupDepth.
    floor->transform()->SetLocalPosition({0, -CupDepth - 0.005f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({2.5f * CupRadius, 0.01f, 2.5f * CupRadius});

    // From above the rolling ball down to the cup's bottom, so a ball falling in stays inside.
    GameObject* top = Child("TopOfHoleTrigger", hole->transform());
    auto* capsule = top->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(TopTriggerRadius);
    capsule->SetHeight(0.2f);
    capsule->SetCenter({0, -0.05f, 0});
    capsule->SetIsTrigger(true);
    top->AddComponent<TopOfHoleTrigger>();

    // The lower 4 cm of the cup: a ball at rest there has its centre 2.1 cm above the bottom.
    GameObject* bottom = Child("BottomOfHoleTrigger", hole->transform());
    auto* box = bottom->AddComponent<engine::BoxCollider>();
    box->SetSize({2 * CupRadius, 0.04f, 2 * CupRadius});
    box->SetCenter({0, -CupDepth + 0.02f, 0});
    box->SetIsTrigger(true);
    auto* bottomTrigger = bottom->AddComponent<BottomOfHoleTrigger>();
    bottomTrigger->_ballHoledSound = holedSound;
    // Looked up when the assembly is built: without a mixer, or before AddMixerGroups has added
    // the group, the trigger gets none.
    bottomTrigger->_mixerGroup = mixer ? mixer->FindGroup(HoledGroup) : nullptr;

    assembly->_holeMeshSampler = sampler;
    assembly->_flagClearance = clearance;
    assembly->_flag = flag->transform();
    assembly->_hole = hole->transform();
    assembly->_bottomOfHoleTrigger = bottomTrigger;
    assembly->_flagIcon = Child(FlagIconName, root.transform());
    assembly->_flagDirectionMarker = FlagDirectionMarker::Dress(*assembly->_flagIcon, assembly->_flag);
  });
}

void FlagAndHoleTemplate::Register(std::shared_ptr<engine::AudioMixer> mixer) {
  engine::Resources::Register(TemplatePath, Make(engine::AudioClip::LoadPackaged(HoledSoundPath), std::move(mixer)));
}

// All or nothing: one bad entry discards what was read so far and gives nullopt. Every
// configuration needs a template that loads, even one that no mapping refers to.
std::optional<ScoringAreasConfigMappings> FlagAndHoleTemplate::LoadMappings(const std::string& path) {
  try {
    const auto j = engine::JsonText::ParseTree(engine::PackagedFiles::ReadAllText(path));
    std::map<std::string, ScoringAreasConfigSO> configs;
    for (const auto& [name, c] : j.at("configs").items()) {
      const std::string templatePath = c.at("FlagAndHoleTemplate").get<std::string>();
      ScoringAreasConfigSO config{engine::Resources::Load(templatePath)};
      if (!config.FlagAndHoleTemplate) throw std::runtime_error("no template at " + templatePath);
      configs[name] = std::move(config);
    }
    auto find = [&](const std::string& name) {
      auto it = configs.find(name);
      if (it == configs.end()) throw std::runtime_error("no configuration named " + name);
      return it->second;
    };
    ScoringAreasConfigMappings out;
    // The default is required, while the biome and course tables may be missing and then count as
    // empty.
    out.SetDefault(find(j.at("_default").get<std::string>()));
    // Held here: items() of a temporary would not live through the loop.
    const nlohmann::json biomes = j.value("_biomeMappings", nlohmann::json::object());
    const nlohmann::json courses = j.value("_courseMappings", nlohmann::json::object());
    for (const auto& [biome, name] : biomes.items())
      out.BiomeMappingsTable().Add(std::make_shared<const Shared::BiomeMapId>(biome), find(name.get<std::string>()));
    // Course keys are numbers written as text: "12" becomes id 12, while "abc" makes stoi throw
    // and fails the whole load.
    for (const auto& [id, name] : courses.items())
      out.CourseMappingsTable().Add(std::make_shared<const Shared::CourseMapId>(std::stoi(id)),
                                    find(name.get<std::string>()));
    return out;
  } catch (const std::exception& e) {
    engine::Log::Error("ScoringAreasConfigMappings not loaded from " + path + ": " + e.what());
    return std::nullopt;
  }
}

// An unknown name or a clip that doesn't load costs only its own entry, so callers can't expect
// every type in the map.
std::map<ScoringType, std::shared_ptr<const engine::AudioClip>> FlagAndHoleTemplate::LoadSounds(const std::string& path) {
  std::map<ScoringType, std::shared_ptr<const engine::AudioClip>> out;
  try {
    const auto j = engine::JsonText::ParseTree(engine::PackagedFiles::ReadAllText(path));
    for (const auto& [name, file] : j.at("_scoringMappings").items()) {
      const ScoringType* type = nullptr;
      // The pointer refers to kTypeNames itself, not to a loop copy, so it stays valid after the
      // loop.
      for (const auto& [n, t] : kTypeNames)
        if (name == n) type = &t;
      if (!type) {
        engine::Log::Warning("ScoringSFXSO: unknown scoring type " + name);
        continue;
      }
      if (auto clip = engine::AudioClip::LoadPackaged(file.get<std::string>())) out[*type] = std::move(clip);
    }
  } catch (const std::exception& e) {
    engine::Log::Error("ScoringSFXSO not loaded from " + path + ": " + e.what());
    // An error halfway, such as a value that isn't text, also drops the sounds already loaded.
    out.clear();
  }
  return out;
}

}  // namespace Talvik::Features::Scoring
