#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {

class FontAsset;
class Material;
class Mesh;

// Text in the world: the text generator's glyph quads as a mesh in the object's x-y plane
// (x right, y up, read from -z), drawn by every camera with the scene through the object's
// mesh renderer, one sub-mesh and material per glyph-atlas page it uses.
//   auto* label = go->AddComponent<engine::TextMesh>();   // adds the filter and renderer
//   label->characterSize = 0.5f;                           // world units per em
//   label->SetText("62%");
// The mesh is rebuilt on the LateUpdate after a change, before the frame renders; the
// anchor places the text's box around the object's origin.
class TextMesh : public Behaviour {
  TALVIK_TYPE("UnityEngine.TextMesh")
 public:
  static constexpr float kPixelsPerEm = 64;  // raster size of the glyphs in the atlas

  float characterSize = 1;  // world units per em
  TextAnchor anchor = TextAnchor::MiddleCenter;

  const std::string& text() const { return _text; }
  void SetText(std::string text);
  Color color() const { return _color; }
  void SetColor(Color color);
  void SetFont(std::shared_ptr<FontAsset> font);
  void SetCharacterSize(float size);

  // Builds the mesh now when anything changed (tests, and scenes that read its bounds).
  void Rebuild();
  const std::shared_ptr<Mesh>& mesh() const { return _mesh; }

  void Awake() override;
  void LateUpdate() override;

 private:
  std::string _text;
  Color _color = Color(1, 1, 1, 1);
  std::shared_ptr<FontAsset> _font;
  std::shared_ptr<Mesh> _mesh;
  std::vector<std::shared_ptr<Material>> _materials;  // by atlas page
  bool _dirty = true;
};

}  // namespace engine
