/*
 * Prints a hole archive as text: its two records as indented JSON, then one block per archive
 * entry with its size and, for Draco entries, figures of the decoded mesh. InspectHole drives the
 * work: it sets the packaged folder and the password lookup, has HoleMapUtil open the archive and
 * keep it open, then walks the entries and passes each decoded mesh to PrintMesh. The password
 * lookup is shared state, so a scope object installs it before unpacking and clears it again even
 * when an exception ends the run. InspectErrorText stands apart and flattens a nested exception
 * into one string.
 */
#include "host/HoleListing.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/io/JsonNumberText.h"
#include "engine/io/JsonWriter.h"
#include "engine/io/PackagedFiles.h"
#include "engine/io/ZipArchive.h"
#include "engine/render/Mesh.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/environment/terrain/DracoLoader.h"
#include "src/shared/util/InvalidResourceException.h"

namespace golfhost {
namespace {

using Talvik::Features::HoleMap::DracoLoader;
using Talvik::Features::HoleMap::HoleMapUtil;

// Points per feature instance of the archive's point clouds.
struct FeatureCloud {
  std::string_view name;
  int pointsPerInstance;
};
// Names are compared whole and case-sensitively with the last piece of an entry's path. Twelve
// points make 4 instances in Tree.drc but 2 in ExpandedRock.drc.
constexpr std::array<FeatureCloud, 5> FeatureClouds{{
    {"Tree.drc", 3},
    {"Foliage.drc", 3},
    {"Rock.drc", 3},
    {"ExpandedRock.drc", 6},
    {"GenericFeatures.drc", 3},
}};

// Unset on every exit, so the key file is not reachable once the inspection is over.
class PasswordSourceScope {
 public:
  // The lambda keeps a reference, so keys must outlive this object.
  explicit PasswordSourceScope(const KeyFile& keys) {
    HoleMapUtil::SetPasswordSource([&keys](const std::string& url) { return keys.Find(url); });
  }
  ~PasswordSourceScope() { HoleMapUtil::SetPasswordSource({}); }
  // A copy would clear the lookup when it died, while the first object still relied on it.
  PasswordSourceScope(const PasswordSourceScope&) = delete;
  PasswordSourceScope& operator=(const PasswordSourceScope&) = delete;
};

// "a/b/Tree.drc" gives "Tree.drc" and a name ending in a slash gives an empty view. The result
// points into the caller's characters.
std::string_view LastPiece(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// The length must exceed 4, so a bare ".drc" does not count, and neither does ".DRC".
bool IsDraco(std::string_view name) { return name.size() > 4 && name.substr(name.size() - 4) == ".drc"; }

// Shortest round-trip text ("nan" and "inf" for non-finite values), so output is stable.
std::string Number(float value) { return engine::JsonNumberText::Float(value); }

std::string Point(const engine::Vector3& v) {
  return "(" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ")";
}

// Collects the names first and joins them afterwards, for example "normals, uv0(2)", where the
// number in brackets is the attribute's dimension.
std::string Attributes(const engine::Mesh& mesh) {
  std::vector<std::string> names;
  auto dimension = [&](engine::VertexAttribute a) { return mesh.GetVertexAttributeDimension(a); };
  if (mesh.HasVertexAttribute(engine::VertexAttribute::Normal)) names.push_back("normals");
  if (mesh.HasVertexAttribute(engine::VertexAttribute::Tangent)) names.push_back("tangents");
  if (mesh.HasVertexAttribute(engine::VertexAttribute::Color))
    names.push_back("colours(" + std::to_string(dimension(engine::VertexAttribute::Color)) + ")");
  for (int channel = 0; channel < engine::kMaxUVChannels; ++channel) {
    const engine::VertexAttribute uv = engine::TexCoordAttribute(channel);
    if (mesh.HasVertexAttribute(uv))
      names.push_back("uv" + std::to_string(channel) + "(" + std::to_string(dimension(uv)) + ")");
  }
  if (names.empty()) return "none";
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

void PrintFeatureInstances(std::string_view entryName, const engine::Mesh& mesh, std::ostream& out) {
  for (const FeatureCloud& cloud : FeatureClouds) {
    if (LastPiece(entryName) != cloud.name) continue;
    const int points = mesh.vertexCount();
    out << "  feature instances: ";
    if (points % cloud.pointsPerInstance == 0) {
      out << points / cloud.pointsPerInstance << " (" << cloud.pointsPerInstance << " points each)\n";
    } else {
      // The component refuses such a cloud ("Invalid Draco file.").
      out << "invalid, " << points << " points are not a multiple of " << cloud.pointsPerInstance << "\n";
    }
    // The table's names differ from each other, so no later row can match.
    return;
  }
}

void PrintMesh(const engine::ZipEntry& entry, const engine::Mesh& mesh, std::ostream& out) {
  out << "  vertices: " << mesh.vertexCount() << "\n";
  out << "  indices: " << mesh.indexBuffer().size() << " ("
      << (mesh.indexFormat() == engine::IndexFormat::UInt32 ? "32" : "16") << "-bit)\n";
  out << "  sub-meshes: " << mesh.subMeshCount() << "\n";
  for (int i = 0; i < mesh.subMeshCount(); ++i) {
    const engine::SubMeshDescriptor sub = mesh.GetSubMesh(i);
    out << "    " << i << ": " << (sub.topology == engine::MeshTopology::Points ? "points" : "triangles") << ", "
        << sub.indexCount << " indices\n";
  }
  out << "  attributes: " << Attributes(mesh) << "\n";
  // With no vertices there is no position to take bounds from.
  if (mesh.vertexCount() == 0) {
    out << "  bounds: none\n";
  } else {
    out << "  bounds min: " << Point(mesh.bounds().min()) << "\n";
    out << "  bounds max: " << Point(mesh.bounds().max()) << "\n";
  }
  PrintFeatureInstances(entry.name, mesh, out);
}

}  // namespace

void InspectHole(const std::string& holeUrl, const std::filesystem::path& packagedDir, const KeyFile& keys,
                 std::ostream& out) {
  engine::PackagedFiles::Initialise(packagedDir);
  PasswordSourceScope passwords(keys);

  std::unique_ptr<engine::ZipArchive> zip;
  // With releaseZip false the archive stays in zip, which the entry loop below reads from.
  auto [holemapInfo, holeInfo] = HoleMapUtil::UnpackHoleZipFile(holeUrl, zip, /*releaseZip=*/false);
  if (!holemapInfo || !holeInfo) throw InspectError("the hole records of " + holeUrl + " cannot be used");

  const engine::JsonWriteOptions json{.indent = 2};
  out << HoleMapUtil::HoleMapJson << "\n" << engine::JsonWriter::Write(*holemapInfo, json) << "\n\n";
  out << HoleMapUtil::HoleJson << "\n" << engine::JsonWriter::Write(*holeInfo, json) << "\n";

  for (const engine::ZipEntry& entry : zip->Entries()) {
    out << "\nentry " << entry.name << "\n";
    if (!entry.isFile) {
      out << "  folder\n";
      continue;
    }
    out << "  size: " << entry.size << " bytes\n";
    if (!IsDraco(entry.name)) continue;
    std::shared_ptr<engine::Mesh> mesh;
    {
      // The packed bytes live only in this inner block, so they are freed before the mesh is
      // printed.
      const std::vector<std::uint8_t> bytes = zip->ReadEntry(entry);
      mesh = DracoLoader::DecodeDracoMesh(bytes, entry.name, /*isRequired=*/true, /*projectTangents=*/false);
    }
    PrintMesh(entry, *mesh, out);
  }
  out.flush();
}

std::string InspectErrorText(const std::exception& e) {
  std::string text = e.what();
  // Only this exception type carries an inner cause; for others the text is just what().
  const auto* resource = dynamic_cast<const Talvik::Shared::InvalidResourceException*>(&e);
  std::exception_ptr inner = resource ? resource->InnerException() : nullptr;
  // Inner causes are few; the bound only guards against a cycle.
  for (int depth = 0; inner && depth < 16; ++depth) {
    // Rethrowing is how an exception_ptr is looked into. The specific handler stands before the
    // std::exception one, which would otherwise end the chain early.
    try {
      std::rethrow_exception(inner);
    } catch (const Talvik::Shared::InvalidResourceException& next) {
      text += std::string(": ") + next.what();
      inner = next.InnerException();
    } catch (const std::exception& next) {
      text += std::string(": ") + next.what();
      inner = nullptr;
    } catch (...) {
      inner = nullptr;
    }
  }
  return text;
}

}  // namespace golfhost
