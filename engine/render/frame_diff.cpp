/*
 * Works out which part of the screen differs between two draw lists, so that a caller can limit
 * itself to that part. CompareFrames pairs the runs of both lists in order, gathers old and new
 * bounds of what differs in one box, and answers Whole when the runs cannot be paired.
 * FrameHistory keeps the previous list together with the image versions recorded when it was kept,
 * because the images themselves may have changed since.
 */
#include "engine/render/frame_diff.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

struct Bounds {
  // Starts inside out, so the first point added sets all four sides. A single point then has x1 ==
  // x0 and does not count as empty.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  void Add(Vector2 p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  void Add(const Bounds& b) {
    if (b.empty()) return;
    Add(Vector2(b.x0, b.y0));
    Add(Vector2(b.x1, b.y1));
  }
  bool empty() const { return x1 < x0; }
  Rect ToRect() const { return empty() ? Rect() : Rect::MinMax(x0, y0, x1, y1); }
};

// Compares bytes, so 0.0 and -0.0 count as different; that can only report too much change, not
// too little.
bool SameVertex(const DrawVertex& a, const DrawVertex& b) { return std::memcmp(&a, &b, sizeof(DrawVertex)) == 0; }

// `drawnVersion`: the version `a`'s image had when it was drawn; images change in place.
bool SameImage(const DrawCommand& a, uint64_t drawnVersion, const DrawCommand& b) {
  if (!a.image || !b.image) return !a.image && !b.image;
  return a.image->id == b.image->id && drawnVersion == b.image->version;
}

// firstIndex is left out on purpose of matching: a run that merely moved within the index buffer
// still pairs up, and its triangles are then compared one by one.
bool SameRun(const DrawCommand& a, uint64_t drawnVersion, const DrawCommand& b) {
  return SameImage(a, drawnVersion, b) && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip) &&
         a.indexCount == b.indexCount;
}

Bounds TriangleBounds(const DrawList& list, uint32_t first) {
  Bounds b;
  const auto& v = list.vertices();
  const auto& idx = list.indices();
  for (uint32_t k = 0; k < 3; ++k) {
    const uint32_t i = idx[first + k];
    if (i < v.size()) b.Add(v[i].position);
  }
  return b;
}

Bounds RunBounds(const DrawList& list, const DrawCommand& cmd) {
  Bounds b;
  const auto& v = list.vertices();
  const auto& idx = list.indices();
  // Widened before adding, so the sum cannot wrap around at 32 bits, then limited to the indices
  // that exist.
  const size_t end = std::min<size_t>(static_cast<size_t>(cmd.firstIndex) + cmd.indexCount, idx.size());
  for (size_t i = cmd.firstIndex; i < end; ++i)
    if (idx[i] < v.size()) b.Add(v[idx[i]].position);
  return b;
}

// A clipped run only changes pixels inside its clip.
Bounds Clipped(Bounds b, const DrawCommand& cmd) {
  if (!cmd.clipped || b.empty()) return b;
  b.x0 = std::max(b.x0, cmd.clip.xMin());
  b.y0 = std::max(b.y0, cmd.clip.yMin());
  b.x1 = std::min(b.x1, cmd.clip.xMax());
  b.y1 = std::min(b.y1, cmd.clip.yMax());
  return b.empty() ? Bounds{} : b;
}

bool SameTriangle(const DrawList& a, uint32_t ia, const DrawList& b, uint32_t ib) {
  const auto& va = a.vertices();
  const auto& vb = b.vertices();
  for (uint32_t k = 0; k < 3; ++k) {
    // Looks through the indices to the vertices, so equal triangles match even when their vertices
    // are numbered differently.
    const uint32_t x = a.indices()[ia + k], y = b.indices()[ib + k];
    if (x >= va.size() || y >= vb.size() || !SameVertex(va[x], vb[y])) return false;
  }
  return true;
}

}  // namespace

Rect CommandBounds(const DrawList& list, const DrawCommand& command) { return RunBounds(list, command).ToRect(); }

void FrameChange::Add(const Rect& r) {
  if (kind == Kind::Whole || (r.width <= 0 && r.height <= 0)) return;
  // The first rectangle replaces `area` instead of being joined with it; joining would pull in the
  // default rectangle, which stands for no change.
  if (kind == Kind::None) {
    kind = Kind::Area;
    area = r;
    return;
  }
  const float x0 = std::min(area.xMin(), r.xMin()), y0 = std::min(area.yMin(), r.yMin());
  const float x1 = std::max(area.xMax(), r.xMax()), y1 = std::max(area.yMax(), r.yMax());
  area = Rect::MinMax(x0, y0, x1, y1);
}

void FrameChange::Add(const FrameChange& other) {
  if (other.kind == Kind::Whole) kind = Kind::Whole;
  else if (other.kind == Kind::Area) Add(other.area);
}

FrameChange CompareFrames(const DrawList& before, std::span<const uint64_t> drawnVersions, const DrawList& after) {
  FrameChange whole;
  if (before.clear != after.clear || !(before.clearColor == after.clearColor)) return whole;
  const auto& ca = before.commands();
  const auto& cb = after.commands();
  if (ca.size() != cb.size() || drawnVersions.size() != ca.size()) return whole;
  Bounds changed;
  for (size_t c = 0; c < ca.size(); ++c) {
    const DrawCommand& a = ca[c];
    const DrawCommand& b = cb[c];
    if (!SameRun(a, drawnVersions[c], b)) {
      // With equal counts, another image or clip rectangle affects just this run, so its old and
      // new bounds are enough.
      if (a.indexCount != b.indexCount || a.clipped != b.clipped) return whole;
      changed.Add(Clipped(RunBounds(before, a), a));
      changed.Add(Clipped(RunBounds(after, b), b));
      continue;
    }
    for (uint32_t t = 0; t + 3 <= a.indexCount; t += 3) {
      if (SameTriangle(before, a.firstIndex + t, after, b.firstIndex + t)) continue;
      // Both places count: a triangle moved from x 10..20 to x 30..40 uncovers the first and
      // covers the second, giving 10..40.
      changed.Add(Clipped(TriangleBounds(before, a.firstIndex + t), a));
      changed.Add(Clipped(TriangleBounds(after, b.firstIndex + t), b));
    }
  }
  if (changed.empty()) return {FrameChange::Kind::None, Rect()};
  return {FrameChange::Kind::Area, changed.ToRect()};
}

// One entry per command, in command order, as CompareFrames pairs them by position.
std::vector<uint64_t> ImageVersions(const DrawList& list) {
  std::vector<uint64_t> versions;
  versions.reserve(list.commands().size());
  for (const DrawCommand& cmd : list.commands()) versions.push_back(cmd.image ? cmd.image->version : 0);
  return versions;
}

FrameChange FrameHistory::Advance(DrawList& list) {
  // Must come before the swap, while last_ and versions_ still describe the older frame. A default
  // FrameChange is Whole, which covers the case with no frame kept.
  const FrameChange change = kept_ ? CompareFrames(last_, versions_, list) : FrameChange{};
  std::swap(last_, list);
  // Recorded as numbers now, since last_ only refers to its images and would later show their
  // newer versions.
  versions_ = ImageVersions(last_);
  kept_ = true;
  return change;
}

}  // namespace engine
