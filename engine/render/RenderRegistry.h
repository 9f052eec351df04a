#pragma once

#include <vector>

namespace engine {

class Camera;
class Light;
class LODGroup;
class Renderer;

// Enabled cameras, renderers, lights and LOD groups in enable order, so the
// devices find them without walking the scene.
class RenderRegistry {
 public:
  static void Add(Renderer* r);
  static void Remove(Renderer* r);
  static void Add(Camera* c);
  static void Remove(Camera* c);
  static void Add(Light* l);
  static void Remove(Light* l);
  static void Add(LODGroup* g);
  static void Remove(LODGroup* g);
  static const std::vector<Renderer*>& renderers();
  static const std::vector<Camera*>& cameras();
  static const std::vector<Light*>& lights();
  static const std::vector<LODGroup*>& lodGroups();
};

}  // namespace engine
