#include "engine/render/sprite.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/shape_image.h"

namespace engine {

int CircleSegments(float radiusPixels) {
  if (radiusPixels <= 1) return 8;
  const float step = std::acos(1 - std::min(0.25f / radiusPixels, 1.0f));
  return std::clamp(static_cast<int>(std::ceil(Mathf::PI / step)), 8, 256);
}

std::shared_ptr<Sprite> Sprite::FromImage(std::shared_ptr<const Image> image, Rect pixelRect, float pixelsPerUnit,
                                          Vector2 pivot) {
  auto s = std::make_shared<Sprite>();
  const float w = image ? static_cast<float>(image->width) : 0, h = image ? static_cast<float>(image->height) : 0;
  if (pixelRect.width <= 0 || pixelRect.height <= 0) pixelRect = Rect(0, 0, w, h);
  // A region reaching outside the image is cut to it.
  const float x0 = std::clamp(pixelRect.xMin(), 0.0f, w), y0 = std::clamp(pixelRect.yMin(), 0.0f, h);
  const float x1 = std::clamp(pixelRect.xMax(), x0, w), y1 = std::clamp(pixelRect.yMax(), y0, h);
  s->image_ = std::move(image);
  s->textureRect_ = Rect::MinMax(x0, y0, x1, y1);
  s->uvRect_ = w > 0 && h > 0 ? Rect::MinMax(x0 / w, y0 / h, x1 / w, y1 / h) : Rect(0, 0, 1, 1);
  s->size_ = s->textureRect_.size();
  s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  s->pivot_ = pivot;
  return s;
}

namespace {

// One image kept for a size, counted against the budget for as long as it is kept.
struct Ticket {
  explicit Ticket(size_t n);
  ~Ticket();
  Ticket(const Ticket&) = delete;
  Ticket& operator=(const Ticket&) = delete;
  const size_t bytes;
  std::atomic<int64_t> lastUse;  // steady-clock nanoseconds
  // Asks the sprite holding the image to let go of it.
  std::function<void()> drop;
};

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Budget {
  std::mutex mutex;
  std::vector<std::weak_ptr<Ticket>> tickets;
  std::atomic<size_t> bytes{0};
  std::atomic<int> images{0};
};

Budget& TheBudget() {
  static Budget* budget = new Budget();  // outlives every sprite, whatever the order of exit
  return *budget;
}

Ticket::Ticket(size_t n) : bytes(n), lastUse(NowNs()) {
  TheBudget().bytes += n;
  ++TheBudget().images;
}

Ticket::~Ticket() {
  TheBudget().bytes -= bytes;
  --TheBudget().images;
}

std::shared_ptr<Ticket> Enrol(size_t bytes) {
  auto ticket = std::make_shared<Ticket>(bytes);
  Budget& b = TheBudget();
  std::lock_guard lock(b.mutex);
  b.tickets.push_back(ticket);
  return ticket;
}

// Drops the least recently drawn images until the budget holds (one still shown stays alive
// where it is shown until it is drawn anew). Called with no sprite's lock held: dropping takes
// the lock of the sprite that holds each image.
void KeepToBudget() {
  Budget& b = TheBudget();
  if (b.bytes <= kRasterBudgetBytes) return;
  std::vector<std::shared_ptr<Ticket>> victims;
  {
    std::lock_guard lock(b.mutex);
    std::erase_if(b.tickets, [](const std::weak_ptr<Ticket>& t) { return t.expired(); });
    std::vector<std::shared_ptr<Ticket>> live;
    for (const auto& weak : b.tickets)
      if (auto t = weak.lock()) live.push_back(std::move(t));
    std::sort(live.begin(), live.end(), [](const auto& x, const auto& y) { return x->lastUse < y->lastUse; });
    size_t over = b.bytes - kRasterBudgetBytes;
    // The newest stays whatever its size: it is what was just asked for.
    if (!live.empty()) live.pop_back();
    for (auto& t : live) {
      if (over == 0) break;
      over -= std::min(over, t->bytes);
      victims.push_back(std::move(t));
    }
  }
  for (const auto& t : victims)
    if (t->drop) t->drop();
}

}  // namespace

RasterUsage RastersKept() { return {TheBudget().bytes.load(), TheBudget().images.load()}; }

struct Sprite::Raster {
  // Makes the image for a size; `lengthScale` sizes a shape's lengths.
  std::function<std::shared_ptr<const Image>(int width, int height, float lengthScale)> rasterise;
  // Shapes are made at the pixel size drawn; pictures at a stepped size (RasterSizeFor).
  bool exact = false;
  std::mutex mutex;
  struct Key {
    RasterSize size;
    int length = 0;  // lengthScale in 64ths, shapes only
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key key;
    std::shared_ptr<const Image> image;
    std::shared_ptr<Ticket> ticket;
  };
  std::vector<Entry> entries;
  // Sizes drawn lately that are not made yet: since when each has been drawn without a pause.
  struct Waiting {
    Key key;
    float since = 0;
    float last = 0;
  };
  std::vector<Waiting> waiting;

  // A handful of sizes: a picture is seldom drawn at more than a few at once.
  static constexpr size_t kKeptSizes = 6;
  // Area-limited, so a shape blown up by a tween does not take a screenful of memory per size.
  static constexpr float kMaxShapePixels = 2048.0f * 2048.0f;

  // A picture's key is its stepped size (RasterSizeFor), or with `wholePixels` the box's own
  // size in whole pixels, which a picture gets once it has been drawn at a size long enough.
  std::optional<Key> KeyFor(Vector2 pixels, float lengthScale, bool wholePixels = false) const {
    if (!exact) {
      const RasterSize stepped = RasterSizeFor(pixels);
      if (!wholePixels) return Key{stepped, 0};
      const RasterSize whole{static_cast<int>(std::lround(std::max(pixels.x, 1.0f))),
                             static_cast<int>(std::lround(std::max(pixels.y, 1.0f)))};
      return Key{std::max(whole.width, whole.height) > kMaxRasterSide ? stepped : whole, 0};
    }
    const int w = static_cast<int>(std::lround(pixels.x)), h = static_cast<int>(std::lround(pixels.y));
    if (w <= 0 || h <= 0 || static_cast<float>(w) * static_cast<float>(h) > kMaxShapePixels) return std::nullopt;
    return Key{{w, h}, static_cast<int>(std::lround(lengthScale * 64))};
  }

  // Under the lock: the entry made for the key, marked used.
  Entry* Find(const Key& key) {
    for (auto& e : entries)
      if (e.key == key) {
        if (e.ticket) e.ticket->lastUse = NowNs();
        return &e;
      }
    return nullptr;
  }

  // Makes and keeps the image for the key; call KeepToBudget once the lock is let go.
  std::shared_ptr<const Image> Make(const Key& key, float lengthScale, const std::shared_ptr<Raster>& self) {
    auto image = rasterise ? rasterise(key.size.width, key.size.height, lengthScale) : nullptr;
    // Made here and not yet shown to anyone else.
    if (image) std::const_pointer_cast<Image>(image)->droppable = true;
    if (entries.size() >= kKeptSizes) {
      auto oldest = std::min_element(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return (a.ticket ? a.ticket->lastUse.load() : 0) < (b.ticket ? b.ticket->lastUse.load() : 0);
      });
      entries.erase(oldest);
    }
    std::shared_ptr<Ticket> ticket;
    if (image) {
      ticket = Enrol(image->rgba.size());
      std::weak_ptr<Raster> owner = self;
      Ticket* raw = ticket.get();
      ticket->drop = [owner, raw] {
        auto r = owner.lock();
        if (!r) return;
        std::lock_guard lock(r->mutex);
        std::erase_if(r->entries, [raw](const Entry& e) { return e.ticket.get() == raw; });
      };
    }
    entries.push_back({key, image, std::move(ticket)});
    return image;
  }
};

std::shared_ptr<Sprite> Sprite::FromRasteriser(Vector2 size, Rasteriser rasterise, float pixelsPerUnit, Vector2 pivot) {
  auto s = std::make_shared<Sprite>();
  s->raster_ = std::make_shared<Raster>();
  s->raster_->rasterise = [rasterise = std::move(rasterise)](int w, int h, float) {
    return rasterise ? rasterise(w, h) : nullptr;
  };
  s->size_ = size;
  s->textureRect_ = Rect(0, 0, size.x, size.y);
  s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  s->pivot_ = pivot;
  return s;
}

RasterSize RasterSizeFor(Vector2 pixels) {
  const float w = std::max(pixels.x, 1.0f), h = std::max(pixels.y, 1.0f);
  const float longer = std::max(w, h);
  const float step = std::max(1.0f, std::exp2(std::floor(std::log2(longer))) / 16);
  // Too large a box keeps its proportions at the largest side allowed.
  const float rounded = std::min(std::ceil(longer / step) * step, static_cast<float>(kMaxRasterSide));
  const float k = rounded / longer;
  return {std::clamp(static_cast<int>(std::ceil(w * k - 0.01f)), 1, kMaxRasterSide),
          std::clamp(static_cast<int>(std::ceil(h * k - 0.01f)), 1, kMaxRasterSide)};
}

std::shared_ptr<const Image> Sprite::ImageFor(Vector2 pixels) const {
  if (!raster_) return image_;
  Raster& r = *raster_;
  const auto key = r.KeyFor(pixels, 1);
  if (!key) return nullptr;
  std::shared_ptr<const Image> image;
  {
    std::lock_guard lock(r.mutex);
    if (Raster::Entry* e = r.Find(*key)) return e->image;
    image = r.Make(*key, 1, raster_);
  }
  KeepToBudget();
  return image;
}

namespace {
// A size counts as drawn without a pause while the frames that draw it come this close together.
constexpr float kDrawnGap = 0.1f;
// A made size stands in for a larger one only up to this enlargement.
constexpr float kMostEnlarged = 1.25f;
}  // namespace

std::shared_ptr<const Image> Sprite::DrawnImageFor(Vector2 pixels, float now, bool* standIn) const {
  return Drawn(pixels, 1, now, standIn);
}

std::shared_ptr<const Image> Sprite::ImageForBox(Vector2 boxSize, float pixelScale, bool* standIn) const {
  return Drawn(boxSize * pixelScale, pixelScale, Time::unscaledTime, standIn);
}

std::shared_ptr<const Image> Sprite::Drawn(Vector2 pixels, float lengthScale, float now, bool* standIn) const {
  if (standIn) *standIn = false;
  if (!raster_) return image_;
  Raster& r = *raster_;
  const auto key = r.KeyFor(pixels, lengthScale, true);
  if (!key) return nullptr;
  std::shared_ptr<const Image> image;
  {
    std::lock_guard lock(r.mutex);
    if (Raster::Entry* e = r.Find(*key)) return e->image;
    std::erase_if(r.waiting, [now](const Raster::Waiting& w) { return now - w.last > kDrawnGap || now < w.last; });
    auto waiting = std::find_if(r.waiting.begin(), r.waiting.end(), [&](const auto& w) { return w.key == *key; });
    if (waiting == r.waiting.end()) waiting = r.waiting.insert(r.waiting.end(), {*key, now, now});
    waiting->last = now;
    const bool settled = now - waiting->since >= kSettleSeconds;
    // The smallest made size at least as large, else the largest.
    const auto longer = [](RasterSize s) { return std::max(s.width, s.height); };
    const int want = longer(key->size);
    Raster::Entry* stand = nullptr;
    for (auto& e : r.entries) {
      if (!e.image) continue;
      if (!stand) {
        stand = &e;
        continue;
      }
      const int have = longer(stand->key.size), other = longer(e.key.size);
      if ((other >= want) != (have >= want)) {
        if (other >= want) stand = &e;
      } else if (other >= want ? other < have : other > have) {
        stand = &e;
      }
    }
    if (!settled && stand && static_cast<float>(longer(stand->key.size)) * kMostEnlarged >= static_cast<float>(want)) {
      if (stand->ticket) stand->ticket->lastUse = NowNs();
      if (standIn) *standIn = true;
      return stand->image;
    }
    r.waiting.erase(waiting);
    // The first size and a size that has held are made at their whole pixels, so they are drawn
    // without scaling; a picture's size still in motion at its stepped size, which the sizes
    // near it share, standing in until the size holds.
    const Raster::Key made = settled || r.entries.empty() ? *key : *r.KeyFor(pixels, lengthScale);
    if (standIn) *standIn = !(made == *key);
    if (Raster::Entry* e = r.Find(made)) return e->image;
    image = r.Make(made, lengthScale, raster_);
  }
  KeepToBudget();
  return image;
}

namespace {
// Plain rectangles stay triangles: a renderer fills those as rectangles, faster than any copy.
bool DrawnAsPicture(const ShapeStyle& style) {
  return style.kind != ShapeKind::Rectangle || (style.outlineWidth > 0 && style.outline.a > 0);
}
}  // namespace

std::shared_ptr<Sprite> Sprite::FromShape(ShapeStyle style, Vector2 size, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  if (DrawnAsPicture(style)) {
    s->raster_ = std::make_shared<Raster>();
    s->raster_->exact = true;
    s->raster_->rasterise = [style](int w, int h, float lengthScale) -> std::shared_ptr<const Image> {
      return PaintShape(style, w, h, lengthScale);
    };
  }
  s->shape_ = std::move(style);
  s->size_ = size;
  s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return s;
}

std::shared_ptr<Sprite> Sprite::Rectangle(Color fill, Color outline, float outlineWidth) {
  return FromShape({.kind = ShapeKind::Rectangle, .fill = fill, .outline = outline, .outlineWidth = outlineWidth});
}
std::shared_ptr<Sprite> Sprite::RoundedRectangle(float cornerRadius, Color fill, Color outline, float outlineWidth) {
  return FromShape({.kind = ShapeKind::RoundedRectangle, .fill = fill, .outline = outline,
                    .outlineWidth = outlineWidth, .cornerRadius = cornerRadius});
}
std::shared_ptr<Sprite> Sprite::Circle(Color fill, Color outline, float outlineWidth) {
  return FromShape({.kind = ShapeKind::Circle, .fill = fill, .outline = outline, .outlineWidth = outlineWidth});
}
std::shared_ptr<Sprite> Sprite::Ring(float thickness, Color fill) {
  return FromShape({.kind = ShapeKind::Ring, .fill = fill, .thickness = thickness});
}
std::shared_ptr<Sprite> Sprite::Polygon(int sides, Color fill, float rotation) {
  return FromShape({.kind = ShapeKind::Polygon, .fill = fill, .sides = sides, .rotation = rotation});
}

namespace {

// The edge of a convex shape in a w x h box, pulled in by `inset`, clockwise on screen.
std::vector<Vector2> Contour(const ShapeStyle& s, float w, float h, float inset, float pixelScale) {
  std::vector<Vector2> pts;
  const Vector2 c(w * 0.5f, h * 0.5f);
  switch (s.kind) {
    case ShapeKind::Rectangle:
    case ShapeKind::RoundedRectangle: {
      const float maxR = std::min(w, h) * 0.5f;
      const float r0 = s.kind == ShapeKind::Rectangle ? 0 : std::clamp(s.cornerRadius, 0.0f, maxR);
      const float r = std::max(r0 - inset, 0.0f);
      const float x0 = inset + r, y0 = inset + r, x1 = w - inset - r, y1 = h - inset - r;
      const int segs = r0 > 0 ? std::max(2, CircleSegments(r0 * pixelScale) / 4) : 0;
      const Vector2 centres[4] = {{x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
      for (int k = 0; k < 4; ++k) {
        const float start = -90.0f + 90.0f * k;  // y down: -90 points up, clockwise
        if (segs == 0) {
          pts.push_back(centres[k]);
          continue;
        }
        for (int i = 0; i <= segs; ++i) {
          const float a = (start + 90.0f * i / segs) * Mathf::Deg2Rad;
          pts.push_back(centres[k] + Vector2(std::cos(a), std::sin(a)) * r);
        }
      }
      break;
    }
    case ShapeKind::Circle:
    case ShapeKind::Ring: {
      const float rx = std::max(c.x - inset, 0.0f), ry = std::max(c.y - inset, 0.0f);
      const int segs = CircleSegments(std::max(c.x, c.y) * pixelScale);
      for (int i = 0; i < segs; ++i) {
        const float a = 2 * Mathf::PI * i / segs;
        pts.push_back(c + Vector2(std::cos(a) * rx, std::sin(a) * ry));
      }
      break;
    }
    case ShapeKind::Polygon: {
      if (s.points.size() >= 3) {
        std::vector<Vector2> base;
        for (Vector2 p : s.points) base.push_back({p.x * w, p.y * h});
        if (inset <= 0) return base;
        // Each corner moves inward along the bisector of its two edges' normals.
        const size_t n = base.size();
        float area = 0;
        for (size_t i = 0; i < n; ++i) {
          const Vector2 a = base[i], b = base[(i + 1) % n];
          area += a.x * b.y - b.x * a.y;
        }
        const float side = area > 0 ? 1.0f : -1.0f;
        for (size_t i = 0; i < n; ++i) {
          const Vector2 prev = base[(i + n - 1) % n], cur = base[i], next = base[(i + 1) % n];
          const Vector2 e0 = (cur - prev).normalized(), e1 = (next - cur).normalized();
          const Vector2 n0(-e0.y * side, e0.x * side), n1(-e1.y * side, e1.x * side);
          const Vector2 bis = (n0 + n1).normalized();
          const float cosHalf = std::max(Vector2::Dot(bis, n0), 0.2f);
          pts.push_back(cur + bis * (inset / cosHalf));
        }
        return pts;
      }
      const int n = std::clamp(s.sides, 3, 256);
      const float shrink = inset / std::cos(Mathf::PI / n);
      const float rx = std::max(c.x - shrink, 0.0f), ry = std::max(c.y - shrink, 0.0f);
      for (int i = 0; i < n; ++i) {
        const float a = (-90.0f + s.rotation) * Mathf::Deg2Rad + 2 * Mathf::PI * i / n;
        pts.push_back(c + Vector2(std::cos(a) * rx, std::sin(a) * ry));
      }
      break;
    }
  }
  return pts;
}

// Fanned from the centre rather than a corner: no long slivers, which rasterise with gaps and
// cut badly when a radial fill clips them.
void AddFan(Geometry& g, const std::vector<Vector2>& pts, Color col) {
  if (pts.size() < 3) return;
  Vector2 centre;
  for (Vector2 p : pts) centre += p;
  centre = centre / static_cast<float>(pts.size());
  const uint32_t base = g.AddVertex(centre, col);
  for (Vector2 p : pts) g.AddVertex(p, col);
  const uint32_t n = static_cast<uint32_t>(pts.size());
  for (uint32_t i = 0; i < n; ++i) g.AddTriangle(base, base + 1 + i, base + 1 + (i + 1) % n);
}

void AddBand(Geometry& g, const std::vector<Vector2>& outer, const std::vector<Vector2>& inner, Color col) {
  if (outer.size() != inner.size() || outer.size() < 3) return;
  const uint32_t base = static_cast<uint32_t>(g.vertices.size());
  const uint32_t n = static_cast<uint32_t>(outer.size());
  for (uint32_t i = 0; i < n; ++i) {
    g.AddVertex(outer[i], col);
    g.AddVertex(inner[i], col);
  }
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t j = (i + 1) % n;
    g.AddTriangle(base + 2 * i, base + 2 * j, base + 2 * j + 1);
    g.AddTriangle(base + 2 * i, base + 2 * j + 1, base + 2 * i + 1);
  }
}

}  // namespace

const Geometry& Sprite::ShapeGeometry(Vector2 boxSize, float pixelScale) const {
  const auto key = std::make_tuple(static_cast<int>(std::lround(boxSize.x * 8)), static_cast<int>(std::lround(boxSize.y * 8)),
                                   static_cast<int>(std::lround(pixelScale * 64)));
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  if (cache_.size() >= 16) cache_.clear();
  Geometry& g = cache_[key];
  const ShapeStyle& s = *shape_;
  const float w = boxSize.x, h = boxSize.y;
  if (s.kind == ShapeKind::Ring) {
    const float outerR = std::min(w, h) * 0.5f;
    const float band = std::clamp(s.thickness, 0.0f, 1.0f) * outerR;
    AddBand(g, Contour(s, w, h, 0, pixelScale), Contour(s, w, h, band, pixelScale), s.fill);
    return g;
  }
  const float ow = std::clamp(s.outlineWidth, 0.0f, std::min(w, h) * 0.5f);
  const bool outlined = ow > 0 && s.outline.a > 0;
  const std::vector<Vector2> outer = Contour(s, w, h, 0, pixelScale);
  if (!outlined) {
    AddFan(g, outer, s.fill);
    return g;
  }
  const std::vector<Vector2> inner = Contour(s, w, h, ow, pixelScale);
  if (s.fill.a > 0) AddFan(g, inner, s.fill);
  AddBand(g, outer, inner, s.outline);
  return g;
}

void Sprite::Tessellate(Rect box, float pixelScale, Color tint, Geometry& out) const {
  if (box.width <= 0 || box.height <= 0) return;
  if (raster_) {
    // Nothing rather than a blank quad when the picture cannot be made at this size.
    if (ImageForBox(box.size(), pixelScale)) out.AddQuad(box, tint);
    return;
  }
  if (!shape_) {
    out.AddQuad(box, tint, uvRect_);
    return;
  }
  TessellateShape(box, pixelScale, tint, out);
}

void Sprite::TessellateShape(Rect box, float pixelScale, Color tint, Geometry& out) const {
  if (!shape_ || box.width <= 0 || box.height <= 0) return;
  Affine2 move;
  move.tx = box.x;
  move.ty = box.y;
  out.Append(ShapeGeometry(box.size(), pixelScale), move, tint);
}

}  // namespace engine
