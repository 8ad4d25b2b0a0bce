#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/renderer.h"

namespace engine {

// Triangles in object space, each facing out by the right-hand rule. A face takes the colour
// of its first corner when the mesh has colours, one a vertex (a mesh of several painted parts).
struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<uint32_t> triangles;
  std::vector<Color> colors;

  // A unit cube about the origin.
  static std::shared_ptr<const Mesh> Box();
  // Height 1 and diameter 1 along y, about the origin.
  static std::shared_ptr<const Mesh> Cylinder(int segments = 32);
};

// Draws a mesh in one colour (times its own colours), faces toward the camera only, farthest
// first. Faces are shaded by how squarely they face a fixed light, over the scene's ambient
// light, so the solid reads as one.
class MeshRenderer : public Renderer {
 public:
  static constexpr Color kDefaultAmbient = Color(0.55f, 0.55f, 0.55f, 1);
  // The light every face gets however it faces; a scene may set its own and put this back.
  static inline Color ambientLight = kDefaultAmbient;

  std::shared_ptr<const Mesh> mesh;
  Color color = Color::white();
  bool shaded = true;

  void SetColor(Color c) { color = c; }
  void SetAlpha(float a) { color.a = a; }
  void Draw(DrawContext& context) override;

 private:
  // The triangles last drawn through each camera, drawn again as they are while neither the
  // camera, a transform, the mesh nor its colours changed.
  struct Drawn : KeptDrawing {
    std::shared_ptr<const Mesh> mesh;
    Color color, ambient;
    bool shaded = false;
  };
  std::vector<Drawn> drawn_;
};

// A text label placed in the world (a 3D label): `characterSize` world units per line, drawn at
// the pixel size it appears on screen so it stays crisp.
class TextMesh : public Renderer {
 public:
  std::string text;
  float characterSize = 0.5f;
  bool bold = false;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  Color color = Color::white();
  float lineSpacing = 1;

  void SetText(std::string t) { text = std::move(t); }
  void SetColor(Color c) { color = c; }
  void SetAlpha(float a) { color.a = a; }
  void Draw(DrawContext& context) override;
};

}  // namespace engine
