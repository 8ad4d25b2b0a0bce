#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

// Decoded RGBA pixels (8 bits a channel, rows top to bottom). Shared by whoever draws them;
// `version` changes whenever the pixels do, so a backend knows to upload them again.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  uint64_t id = NextId();
  uint64_t version = 0;
  // Made by a cache that can make it again (a picture or a shape drawn at a size), never
  // changed: a painter that keeps it in a texture of its own lets go of the pixels once
  // uploaded, so the picture is held once.
  bool droppable = false;

  // Images may be made on worker threads (decoded downloads).
  static uint64_t NextId() {
    static std::atomic<uint64_t> next{0};
    return ++next;
  }
};

struct DrawVertex {
  Vector2 position;  // screen pixels, origin top-left, y down
  Color color;
  Vector2 uv;  // ignored without an image
};

// One run of triangles with the same image and clip rectangle.
struct DrawCommand {
  std::shared_ptr<const Image> image;  // null: plain vertex colours
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool clipped = false;
  Rect clip;  // screen pixels
  // Holds every vertex of the run (and may hold more after Overwrite); screen pixels.
  Rect bounds;
};

// What one frame draws, in order, back to front: triangles only, so every backend draws the
// same thing the same way. Text and shapes are turned into triangles before they get here.
class DrawList {
 public:
  void Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clipStack_.clear();
  }

  // Indices are relative to the vertices given in this call.
  void AddTriangles(std::span<const DrawVertex> vertices, std::span<const uint32_t> indices,
                    const std::shared_ptr<const Image>& image = nullptr) {
    const bool clipped = !clipStack_.empty();
    AddTriangles(vertices, indices, image, clipped ? &clipStack_.back() : nullptr);
  }
  // The same, clipped to `clip` (or not at all) whatever clips are pushed.
  void AddTriangles(std::span<const DrawVertex> vertices, std::span<const uint32_t> indices,
                    const std::shared_ptr<const Image>& image, const Rect* clip) {
    if (vertices.empty() || indices.empty()) return;
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    DrawCommand& cmd = CommandFor(image, clip);
    for (uint32_t i : indices) indices_.push_back(base + i);
    cmd.indexCount += static_cast<uint32_t>(indices.size());
    Grow(cmd.bounds, vertices, cmd.indexCount == indices.size());
  }

  // Replaces triangles in place: the vertices from `firstVertex` and the indices from
  // `firstIndex` (relative to firstVertex, as given to AddTriangles), which all belong to the
  // run `command`. The counts stay; the run's bounds grow to take in the new vertices.
  void Overwrite(uint32_t firstVertex, std::span<const DrawVertex> vertices, uint32_t firstIndex,
                 std::span<const uint32_t> indices, size_t command) {
    std::copy(vertices.begin(), vertices.end(), vertices_.begin() + firstVertex);
    for (size_t i = 0; i < indices.size(); ++i) indices_[firstIndex + i] = firstVertex + indices[i];
    Grow(commands_[command].bounds, vertices, false);
  }

  // Adds every run of `other` after this list's own, joining the last run when they match.
  void Append(const DrawList& other) {
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    for (const DrawCommand& c : other.commands_) {
      if (c.indexCount == 0) continue;
      DrawCommand& cmd = CommandFor(c.image, c.clipped ? &c.clip : nullptr);
      const bool fresh = cmd.indexCount == 0;
      for (uint32_t i = 0; i < c.indexCount; ++i) indices_.push_back(base + other.indices_[c.firstIndex + i]);
      cmd.indexCount += c.indexCount;
      cmd.bounds = fresh ? c.bounds : Union(cmd.bounds, c.bounds);
    }
  }

  // An axis-aligned quad; uv covers `uvRect` of the image (whole image by default).
  void AddQuad(Rect screen, Color color, const std::shared_ptr<const Image>& image = nullptr,
               Rect uvRect = Rect(0, 0, 1, 1)) {
    const DrawVertex v[4] = {
        {{screen.xMin(), screen.yMin()}, color, {uvRect.xMin(), uvRect.yMin()}},
        {{screen.xMax(), screen.yMin()}, color, {uvRect.xMax(), uvRect.yMin()}},
        {{screen.xMax(), screen.yMax()}, color, {uvRect.xMax(), uvRect.yMax()}},
        {{screen.xMin(), screen.yMax()}, color, {uvRect.xMin(), uvRect.yMax()}},
    };
    static constexpr uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(v, idx, image);
  }

  // Clips what follows to `rect`, intersected with any clip already in force.
  void PushClip(Rect rect) {
    if (!clipStack_.empty()) {
      const Rect& o = clipStack_.back();
      float x0 = rect.xMin() > o.xMin() ? rect.xMin() : o.xMin();
      float y0 = rect.yMin() > o.yMin() ? rect.yMin() : o.yMin();
      float x1 = rect.xMax() < o.xMax() ? rect.xMax() : o.xMax();
      float y1 = rect.yMax() < o.yMax() ? rect.yMax() : o.yMax();
      rect = Rect::MinMax(x0, y0, x1 > x0 ? x1 : x0, y1 > y0 ? y1 : y0);
    }
    clipStack_.push_back(rect);
  }
  void PopClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
  }

  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }

  // Whether the frame starts from a cleared target; false keeps the previous frame's pixels.
  bool clear = true;
  Color clearColor = Color::black();

 private:
  DrawCommand& CommandFor(const std::shared_ptr<const Image>& image, const Rect* clipTo) {
    const bool clipped = clipTo != nullptr;
    const Rect clip = clipped ? *clipTo : Rect();
    if (!commands_.empty()) {
      DrawCommand& last = commands_.back();
      if (last.image == image && last.clipped == clipped && (!clipped || last.clip == clip)) return last;
    }
    commands_.push_back({image, static_cast<uint32_t>(indices_.size()), 0, clipped, clip, Rect()});
    return commands_.back();
  }
  static Rect Union(const Rect& a, const Rect& b) {
    const float x0 = a.xMin() < b.xMin() ? a.xMin() : b.xMin(), y0 = a.yMin() < b.yMin() ? a.yMin() : b.yMin();
    const float x1 = a.xMax() > b.xMax() ? a.xMax() : b.xMax(), y1 = a.yMax() > b.yMax() ? a.yMax() : b.yMax();
    return Rect::MinMax(x0, y0, x1, y1);
  }
  // `bounds` grown to take in `vertices` (replaced by their bounds when `fresh`).
  static void Grow(Rect& bounds, std::span<const DrawVertex> vertices, bool fresh) {
    if (vertices.empty()) return;
    float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
    for (const DrawVertex& v : vertices) {
      x0 = v.position.x < x0 ? v.position.x : x0;
      y0 = v.position.y < y0 ? v.position.y : y0;
      x1 = v.position.x > x1 ? v.position.x : x1;
      y1 = v.position.y > y1 ? v.position.y : y1;
    }
    const Rect r = Rect::MinMax(x0, y0, x1, y1);
    bounds = fresh ? r : Union(bounds, r);
  }

  std::vector<DrawVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<DrawCommand> commands_;
  std::vector<Rect> clipStack_;
};

}  // namespace engine
