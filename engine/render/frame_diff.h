#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/rect.h"
#include "engine/render/draw_list.h"

namespace engine {

// What changed on screen from one frame to the next.
struct FrameChange {
  enum class Kind { None, Area, Whole };
  Kind kind = Kind::Whole;
  Rect area;  // screen pixels, for Kind::Area: every pixel that may differ lies inside

  bool none() const { return kind == Kind::None; }
  bool whole() const { return kind == Kind::Whole; }

  static FrameChange Nothing() { return {Kind::None, Rect()}; }
  // Grows the change to take in `r` (an empty one adds nothing), or another change.
  void Add(const Rect& r);
  void Add(const FrameChange& other);
  void AddWhole() { kind = Kind::Whole; }
};

// Compares two lists run by run and triangle by triangle: a triangle that differs adds its old
// and its new bounds; runs that no longer line up (one added, removed or merged) make the whole
// screen change, as do a different clear or clear colour. Images change in place, so
// `drawnVersions` holds the version each run's image had when `before` was drawn (0 without
// one); a run whose image has another version now has changed all over.
FrameChange CompareFrames(const DrawList& before, std::span<const uint64_t> drawnVersions, const DrawList& after);
std::vector<uint64_t> ImageVersions(const DrawList& list);

// The last frame shown, to compare the next one with.
class FrameHistory {
 public:
  // Compares `list` with the frame kept and keeps it; `list` is left holding the older frame,
  // ready to be cleared and rebuilt. The first frame, and the first after Forget, is Whole.
  FrameChange Advance(DrawList& list);
  void Forget() { kept_ = false; }
  // The frame kept by the last Advance.
  const DrawList& last() const { return last_; }

 private:
  DrawList last_;
  std::vector<uint64_t> versions_;
  bool kept_ = false;
};

// Bounds of the triangles of one run, in screen pixels.
Rect CommandBounds(const DrawList& list, const DrawCommand& command);

}  // namespace engine
