#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/geometry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/watched.h"

namespace engine {

class Canvas;

// Triangles of one widget in its box space (the widget's rectangle, origin top-left, y down, in
// its local units), in runs by image.
struct GraphicMesh {
  struct Batch {
    std::shared_ptr<const Image> image;
    Geometry geometry;
  };
  std::vector<Batch> batches;
  size_t used = 0;
  // Drawn with a picture made for another size, standing in while the size moves: the widget is
  // drawn again on the next frame.
  bool standIn = false;

  void Clear() {
    for (size_t i = 0; i < used; ++i) batches[i].geometry.Clear();
    used = 0;
    standIn = false;
  }
  Geometry& For(const std::shared_ptr<const Image>& image);
};

// What a widget is drawn with: its box, how its box maps to the screen, and how many screen
// pixels one box unit becomes.
struct GraphicContext {
  Vector2 boxSize;
  Affine2 boxToScreen;
  float pixelScale = 1;
};

// A drawn UI widget. The colour is what code and tweens set; a selectable's state tint
// multiplies it. Objects beneath are hit-tested in drawing order (last drawn is on top). A widget
// is drawn again only when something it is drawn from changes: its fields and colours tell the
// canvas themselves; a widget of one's own calls SetDirty when what it draws changes.
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    SetDirty();
  }
  void SetAlpha(float a) { SetColor(Color(color_.r, color_.g, color_.b, a)); }
  Watched<bool> raycastTarget{this, true};

  // Set by a Selectable (press, hover, disabled colours).
  Color stateTint() const { return stateTint_; }
  void SetStateTint(Color c) {
    if (c == stateTint_) return;
    stateTint_ = c;
    SetDirty();
  }

  // What the widget draws changed; with `layout`, also the size it asks a layout for.
  void SetDirty(bool layout = false);

  RectTransform* rectTransform() const;
  Canvas* canvas() const;

  ~Graphic() override;

  virtual void PopulateMesh(GraphicMesh& out, const GraphicContext& context) = 0;
  // Whether a point of the box (y down) hits this widget; the whole box by default.
  virtual bool HitTest(Vector2 boxPoint, Vector2 boxSize) const;

 protected:
  Color color_ = Color::white();
  Color stateTint_ = Color::white();

 private:
  friend class Canvas;
  Canvas* drawnBy_ = nullptr;  // the canvas that keeps this widget's drawing
};

// Changes a widget's triangles after it made them (outline, shadow, gradient). Applied in the
// order the components were added.
class MeshEffect : public Component {
 public:
  virtual void ModifyMesh(GraphicMesh& mesh, const GraphicContext& context) = 0;
};

// Copies of the widget behind it, moved by `distance` (x right, y up), in `effectColor`.
class Shadow : public MeshEffect {
 public:
  Watched<Color> effectColor{this, Color(0, 0, 0, 0.5f)};
  Watched<Vector2> distance{this, {1, -1}};
  // The copy's alpha times the widget's own.
  Watched<bool> useGraphicAlpha{this, true};
  void SetEffectColor(Color c) { effectColor = c; }
  void ModifyMesh(GraphicMesh& mesh, const GraphicContext& context) override;

 protected:
  void AddCopies(GraphicMesh& mesh, const std::vector<Vector2>& offsets) const;
};

// Four copies around the widget, at +-distance on both axes.
class Outline : public Shadow {
 public:
  void ModifyMesh(GraphicMesh& mesh, const GraphicContext& context) override;
};

// Colours the widget by its corners, blended across the box.
class Gradient : public MeshEffect {
 public:
  Watched<Color> topLeft{this, Color::white()};
  Watched<Color> topRight{this, Color::white()};
  Watched<Color> bottomLeft{this, Color::white()};
  Watched<Color> bottomRight{this, Color::white()};
  void SetVertical(Color top, Color bottom) { topLeft = topRight = top; bottomLeft = bottomRight = bottom; }
  void SetHorizontal(Color left, Color right) { topLeft = bottomLeft = left; topRight = bottomRight = right; }
  void ModifyMesh(GraphicMesh& mesh, const GraphicContext& context) override;
};

}  // namespace engine
