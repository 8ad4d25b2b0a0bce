#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/geometry.h"

namespace engine {

enum class ShapeKind { Rectangle, RoundedRectangle, Circle, Ring, Polygon };

// A shape drawn from triangles, filling whatever box it is drawn into. Lengths are in the
// box's units (a UI widget's units, a sprite's pixels).
struct ShapeStyle {
  ShapeKind kind = ShapeKind::Rectangle;
  Color fill = Color::white();
  Color outline = Color::clear();
  float outlineWidth = 0;  // drawn inside the edge
  float cornerRadius = 0;  // rounded rectangle
  float thickness = 0.2f;  // ring: fraction of the outer radius
  int sides = 6;           // regular polygon
  float rotation = 0;      // regular polygon, degrees clockwise
  // A custom convex polygon instead of a regular one: points in 0..1 of the box, y down.
  std::vector<Vector2> points;
};

// What an image or UI widget draws: a region of a decoded image, a procedural shape, or a
// scalable picture whose image is made for the pixel size it is drawn at.
class Sprite {
 public:
  // Makes the image of a scalable picture for a box of about `width` x `height` pixels; it may
  // keep the picture's own proportions inside that box. Null when it cannot.
  using Rasteriser = std::function<std::shared_ptr<const Image>(int width, int height)>;

  // `pixelRect` is the region of the image (y down from its top-left); empty means all of it.
  static std::shared_ptr<Sprite> FromImage(std::shared_ptr<const Image> image, Rect pixelRect = {},
                                           float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});
  static std::shared_ptr<Sprite> FromShape(ShapeStyle style, Vector2 size = {100, 100}, float pixelsPerUnit = 100);
  static std::shared_ptr<Sprite> Rectangle(Color fill, Color outline = Color::clear(), float outlineWidth = 0);
  static std::shared_ptr<Sprite> RoundedRectangle(float cornerRadius, Color fill = Color::white(),
                                                  Color outline = Color::clear(), float outlineWidth = 0);
  static std::shared_ptr<Sprite> Circle(Color fill = Color::white(), Color outline = Color::clear(),
                                        float outlineWidth = 0);
  static std::shared_ptr<Sprite> Ring(float thickness, Color fill = Color::white());
  static std::shared_ptr<Sprite> Polygon(int sides, Color fill = Color::white(), float rotation = 0);
  // `size` is the picture's own size in pixels, which sets its proportions and its world size.
  static std::shared_ptr<Sprite> FromRasteriser(Vector2 size, Rasteriser rasterise, float pixelsPerUnit = 100,
                                                Vector2 pivot = {0.5f, 0.5f});

  // The image to draw this sprite with when it covers `pixels` screen pixels: a scalable
  // picture's image made for about that size, a shape other than a plain rectangle painted at
  // that size with its lengths in pixels (both kept for the sizes drawn lately), else image().
  // Safe on any thread.
  std::shared_ptr<const Image> ImageFor(Vector2 pixels) const;
  // The image to draw this frame with, for a box whose size may be in motion (a widget a tween
  // grows or shrinks). A scalable picture or a shape is made at a new size only once that size
  // has been drawn for kSettleSeconds, at its whole pixels, so it is drawn unscaled; until then
  // the nearest size already made stands in, scaled, unless it would have to be enlarged by more
  // than a quarter, when a picture is made at once at its stepped size (RasterSizeFor), a shape
  // at its whole pixels. The first size is made at once at its whole pixels. Any other sprite:
  // ImageFor. `now` is the frame's unscaled time; main thread. With `standIn`, tells whether the
  // image is one standing in for another size.
  std::shared_ptr<const Image> DrawnImageFor(Vector2 pixels, float now = Time::unscaledTime,
                                             bool* standIn = nullptr) const;
  // What Tessellate draws a box of `boxSize` units with, `pixelScale` pixels a unit: the drawn
  // image for its pixels, a shape's lengths being box units too. Main thread.
  std::shared_ptr<const Image> ImageForBox(Vector2 boxSize, float pixelScale, bool* standIn = nullptr) const;
  static constexpr float kSettleSeconds = 0.2f;
  bool scalable() const { return static_cast<bool>(raster_) && !shape_; }

  const std::shared_ptr<const Image>& image() const { return image_; }
  const std::optional<ShapeStyle>& shape() const { return shape_; }
  Rect textureRect() const { return textureRect_; }  // pixels of the image
  Rect uvRect() const { return uvRect_; }             // 0..1 of the image
  Vector2 size() const { return size_; }              // pixels
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  // Triangles covering `box` (y down). `pixelScale` is how many screen pixels one box unit
  // becomes, so curves get enough segments to look smooth at their final size.
  // A shape other than a plain rectangle comes out as one quad for its picture (ImageFor).
  void Tessellate(Rect box, float pixelScale, Color tint, Geometry& out) const;
  // A shape's own triangles, for drawing that cuts the shape (a partly filled timer).
  void TessellateShape(Rect box, float pixelScale, Color tint, Geometry& out) const;

 private:
  const Geometry& ShapeGeometry(Vector2 boxSize, float pixelScale) const;

  std::shared_ptr<const Image> image_;
  std::optional<ShapeStyle> shape_;
  Rect textureRect_;
  Rect uvRect_ = Rect(0, 0, 1, 1);
  Vector2 size_;
  Vector2 pivot_ = {0.5f, 0.5f};
  float pixelsPerUnit_ = 100;
  // Tessellations at the sizes drawn lately, at the box origin, colours baked in.
  mutable std::map<std::tuple<int, int, int>, Geometry> cache_;

  // The images made for the sizes drawn lately: a scalable picture's, or a shape's.
  struct Raster;
  std::shared_ptr<Raster> raster_;
  std::shared_ptr<const Image> Drawn(Vector2 pixels, float lengthScale, float now, bool* standIn) const;
};

// The pixel size a scalable picture is made at for a box of `pixels`: whole pixels, at most
// kMaxRasterSide a side, with the longer side rounded up to one of sixteen steps per doubling so
// a size that changes every frame (a growing pop-up) does not make a new image every frame.
struct RasterSize {
  int width = 0;
  int height = 0;
  bool operator==(const RasterSize&) const = default;
};
RasterSize RasterSizeFor(Vector2 pixels);
inline constexpr int kMaxRasterSide = 4096;

// Every image the sprites keep for the sizes they were drawn at, pictures and shapes alike, is
// counted against one budget: beyond it the least recently drawn are dropped, and made again if
// drawn again.
inline constexpr size_t kRasterBudgetBytes = size_t{32} << 20;
struct RasterUsage {
  size_t bytes = 0;
  int images = 0;
};
RasterUsage RastersKept();

// Segments for a full circle of this many pixels radius, so no chord strays a quarter pixel.
int CircleSegments(float radiusPixels);

}  // namespace engine
