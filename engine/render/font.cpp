/*
 * Turns UTF-8 strings into cached layouts of glyph quads, and layouts into triangles for a draw
 * list. On a cache miss, Build takes a FontFace, breaks the decoded text into lines and asks the
 * face for glyphs, which are rendered once and packed onto atlas pages shared by all sizes and
 * weights. One counter stamps faces and pages with their last use, and each group is trimmed to
 * its own byte budget by that stamp. Dropping a page also removes it from the faces' glyph maps,
 * so a glyph found in a face always sits on a live page. The caches are function statics without
 * locks.
 */
#include "engine/render/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/log.h"

namespace engine {

namespace {

// Blank pixels right of and below each glyph, so packed neighbours do not touch: an 8 x 12 glyph
// takes 9 x 13.
constexpr int kPadding = 1;
// Shared pages are this many pixels a side; a glyph too big for a quarter of one gets a page of
// its own size.
constexpr int kPageSide = 512;
constexpr int kLargestShared = kPageSide / 2;

// The static's initialiser runs once, so a failed start is logged once and every later call
// returns the same false without trying again.
bool InitTtf() {
  static const bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Error(std::string("Text engine failed to start: ") + TTF_GetError());
    return false;
  }();
  return ok;
}

// The font of each weight, opened once, and the size it is set to now.
struct SharedFont {
  TTF_Font* font = nullptr;
  int size = 0;
  // Set before the first attempt to open the file; with `font` still null it means the attempt
  // failed, and Get then gives up without another try or log line.
  bool tried = false;
};

SharedFont& FontOf(bool bold) {
  static SharedFont fonts[2];
  return fonts[bold ? 1 : 0];
}

std::shared_ptr<Image> NewPage(int width, int height) {
  auto img = std::make_shared<Image>();
  img->width = width;
  img->height = height;
  img->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  // White with alpha 0: Render later writes only the alpha byte, so a page carries coverage and
  // the colour is left to the vertices AddText emits.
  for (size_t i = 0; i < img->rgba.size(); i += 4) img->rgba[i] = img->rgba[i + 1] = img->rgba[i + 2] = 255;
  return img;
}

struct FaceEntry {
  std::unique_ptr<FontFace> face;
  uint64_t lastUse = 0;
};

using FaceMap = std::map<std::pair<int, bool>, FaceEntry>;
FaceMap& Faces() {
  static FaceMap faces;
  return faces;
}

// Faces and pages draw their stamps from this one counter. The first value is 1, so any stamped
// entry is newer than one still at its default of 0.
uint64_t Tick() {
  static uint64_t clock = 0;
  return ++clock;
}

void ForgetLayoutsOn(const Image* page);

}  // namespace

// The pages every face draws its glyphs onto, filled shelf by shelf.
class GlyphAtlas {
 public:
  static GlyphAtlas& Get() {
    static GlyphAtlas atlas;
    return atlas;
  }

  // Points at the Image rather than the Page: pages_ may move its elements when it grows, while
  // the shared_ptr keeps the image at one address.
  struct Slot {
    const Image* page = nullptr;
    Image* pixels = nullptr;
    int x = 0, y = 0;
  };

  // Room for a w x h glyph (padding kept round it); null page when the glyph cannot be placed.
  Slot Place(int w, int h) {
    const int pw = w + kPadding, ph = h + kPadding;
    if (w > kLargestShared || h > kLargestShared) return Open(NewPage(pw, ph), pw, ph, true);
    for (Page& page : pages_) {
      if (page.own) continue;
      // A shelf may be somewhat taller than the glyph, which limits wasted height while letting
      // near sizes share. With ph = 20 the shelf may be 20 to 27 pixels high (20 + 5 + 2).
      for (Shelf& shelf : page.shelves)
        if (shelf.height >= ph && shelf.height <= ph + ph / 4 + 2 && shelf.x + pw <= kPageSide) return Take(page, shelf, pw);
      if (page.bottom + ph <= kPageSide) {
        page.shelves.push_back({page.bottom, ph, 0});
        page.bottom += ph;
        return Take(page, page.shelves.back(), pw);
      }
    }
    Slot slot = Open(NewPage(kPageSide, kPageSide), pw, ph, false);
    return slot;
  }

  // A layout or a new glyph used the page.
  void Touch(const Image* page) {
    // A page the atlas has already dropped is not found, and the call then does nothing.
    for (Page& p : pages_)
      if (p.image.get() == page) {
        p.lastUse = Tick();
        return;
      }
  }
  std::shared_ptr<Image> Share(const Image* page) const {
    for (const Page& p : pages_)
      if (p.image.get() == page) return p.image;
    return nullptr;
  }

  size_t bytes() const { return bytes_; }
  int pages() const { return static_cast<int>(pages_.size()); }

 private:
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };
  struct Page {
    std::shared_ptr<Image> image;
    std::vector<Shelf> shelves;
    int bottom = 0;
    bool own = false;  // one glyph's page
    uint64_t lastUse = 0;
  };

  Slot Take(Page& page, Shelf& shelf, int pw) {
    const Slot slot{page.image.get(), page.image.get(), shelf.x, shelf.y};
    shelf.x += pw;
    page.lastUse = Tick();
    return slot;
  }

  Slot Open(std::shared_ptr<Image> image, int pw, int ph, bool own) {
    // Room is made before the new page is added, so the new page cannot be the one dropped. A
    // shared page is 512 * 512 * 4 bytes, 1 MiB, so sixteen fit the 16 MiB budget and a
    // seventeenth pushes out the oldest. The loop also stops when no pages are left, so a single
    // page larger than the budget is still opened.
    const size_t add = image->rgba.size();
    while (bytes_ + add > FontFace::kAtlasBudgetBytes && !pages_.empty()) DropOldest();
    Page page{std::move(image), {}, 0, own, Tick()};
    if (!own) {
      page.shelves.push_back({0, ph, 0});
      page.bottom = ph;
    }
    bytes_ += add;
    pages_.push_back(std::move(page));
    Page& p = pages_.back();
    if (own) return {p.image.get(), p.image.get(), 0, 0};
    return Take(p, p.shelves.back(), pw);
  }

  // The glyphs on the least recently used page are forgotten by their faces and by the texts
  // laid out with them; a text still shown keeps the page's pixels until it is laid out again.
  void DropOldest() {
    auto oldest = std::min_element(pages_.begin(), pages_.end(),
                                   [](const Page& a, const Page& b) { return a.lastUse < b.lastUse; });
    // Used only as an identity to match against. Glyphs and layouts must be cleared before the
    // erase below: once the image is freed, a new page could be allocated at the same address and
    // stale glyphs would seem to belong to it.
    const Image* page = oldest->image.get();
    for (auto& [key, entry] : Faces())
      std::erase_if(entry.face->glyphs_, [page](const auto& g) { return g.second.page == page; });
    ForgetLayoutsOn(page);
    bytes_ -= oldest->image->rgba.size();
    pages_.erase(oldest);
  }

  std::vector<Page> pages_;
  size_t bytes_ = 0;
};

FontFace::Usage FontFace::CurrentUsage() {
  Usage u;
  u.atlasBytes = GlyphAtlas::Get().bytes();
  u.atlasPages = GlyphAtlas::Get().pages();
  for (const auto& [key, entry] : Faces()) {
    ++u.faces;
    u.faceBytes += entry.face->bytes();
  }
  return u;
}

// An estimate that grows with the number of glyphs; their pixels are counted by the atlas instead.
size_t FontFace::bytes() const { return sizeof(FontFace) + glyphs_.size() * (sizeof(Glyph) + sizeof(char32_t) + 32); }

// Faces of one weight take turns with a single TTF_Font, so this has to run before any metric,
// kerning or rendering call. Otherwise the call would answer for whichever size was selected last.
bool FontFace::Select() {
  SharedFont& shared = FontOf(bold_);
  if (!shared.font) return false;
  if (shared.size == pixelSize_) return true;
  if (TTF_SetFontSize(shared.font, pixelSize_) != 0) return false;
  shared.size = pixelSize_;
  return true;
}

// The pointer belongs to the face cache and stays good only until a later call adds a size, since
// that may evict this one. Trimming happens only when a new size is made, before it is inserted,
// so the face returned here is never the one evicted.
FontFace* FontFace::Get(int pixelSize, bool bold) {
  FaceMap& faces = Faces();
  // Clamping comes before the key is built, so sizes 0 and 1 share one entry instead of making
  // two.
  pixelSize = std::clamp(pixelSize, 1, 512);
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = faces.find(key); it != faces.end()) {
    it->second.lastUse = Tick();
    return it->second.face.get();
  }
  if (!InitTtf()) return nullptr;
  SharedFont& shared = FontOf(bold);
  if (!shared.font) {
    if (shared.tried) return nullptr;
    shared.tried = true;
    shared.font = TTF_OpenFont(bold ? kBoldPath : kRegularPath, pixelSize);
    if (!shared.font) {
      Log::Error(std::string("Font could not be opened: ") + TTF_GetError());
      return nullptr;
    }
    shared.size = pixelSize;
  }
  // Sizes beyond the budget go, least recently used first; laid-out texts keep their glyphs.
  size_t total = 0;
  for (const auto& [k, entry] : faces) total += entry.face->bytes();
  while (total > kFaceBudgetBytes && !faces.empty()) {
    auto oldest = std::min_element(faces.begin(), faces.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    total -= oldest->second.face->bytes();
    // Destroys the face and its glyph map. Its pixels stay on the atlas until their page is
    // dropped, and layouts hold their own copies of the quads.
    faces.erase(oldest);
  }
  std::unique_ptr<FontFace> face(new FontFace());
  face->bold_ = bold;
  face->pixelSize_ = pixelSize;
  // A face that cannot be selected is discarded before it reaches the map, so a cached face has
  // been selected successfully at least once.
  if (!face->Select()) {
    Log::Error(std::string("Font cannot be set to its size: ") + TTF_GetError());
    return nullptr;
  }
  face->ascent_ = static_cast<float>(TTF_FontAscent(shared.font));
  face->lineHeight_ = static_cast<float>(TTF_FontLineSkip(shared.font));
  FaceEntry& e = faces[key];
  e.face = std::move(face);
  e.lastUse = Tick();
  return e.face.get();
}

// The reference lasts until that entry is erased, which rendering another glyph can do by dropping
// a page; read what you need before the next call.
const Glyph& FontFace::GlyphFor(char32_t cp) {
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
  // The right side of the assignment is evaluated first, so whatever Render evicts from glyphs_ is
  // gone before the new entry is made.
  return glyphs_[cp] = Render(cp);
}

float FontFace::Kerning(char32_t left, char32_t right) {
  if (!Select()) return 0;
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(FontOf(bold_).font, left, right));
}

Glyph FontFace::Render(char32_t cp) {
  Glyph g;
  if (!Select()) return g;
  TTF_Font* font = FontOf(bold_).font;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = static_cast<float>(advance);
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
  // From here on a failure returns a glyph with its advance but no page: the pen still moves and
  // nothing is drawn.
  if (!raw) return g;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return g;
  // Trim to the inked pixels so the atlas holds only those.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  SDL_LockSurface(s);
  const auto* px = static_cast<const uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (px[y * s->pitch + x * 4 + 3]) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  // x1 is still -1 when no pixel had alpha, as for a space, and then no atlas room is taken. Both
  // ends are inclusive: ink in columns 2 to 9 gives w = 8, and quad.x = 2 puts the trimmed part
  // back in its place.
  if (x1 >= x0) {
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    const GlyphAtlas::Slot slot = GlyphAtlas::Get().Place(w, h);
    if (Image* page = slot.pixels) {
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          page->rgba[(static_cast<size_t>(slot.y + y) * page->width + slot.x + x) * 4 + 3] =
              px[(y0 + y) * s->pitch + (x0 + x) * 4 + 3];
      // CompareFrames detects in-place changes by this number. Without the increment, a frame
      // drawn from the page before this glyph arrived would still count as up to date.
      ++page->version;
      g.page = slot.page;
      g.quad = Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w), static_cast<float>(h));
      const float iw = 1.0f / static_cast<float>(page->width), ih = 1.0f / static_cast<float>(page->height);
      // Texture coordinates are fractions of the page: x = 128 on a 512 pixel page becomes 0.25.
      g.uv = Rect(slot.x * iw, slot.y * ih, w * iw, h * ih);
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return g;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  // An upper bound, as every codepoint uses up at least one byte.
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Keeps the payload bits of the lead byte; each continuation byte then adds six. E2 82 AC
    // starts as 2, becomes 0x82 and ends as 0x20AC.
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const unsigned char n = static_cast<unsigned char>(s[i + k]);
      if ((n >> 6) != 2) ok = false;
      cp = (cp << 6) | (n & 0x3F);
    }
    if (ok && (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so a valid character right after a broken sequence is still
      // read. A text ending in E2 82 yields two U+FFFD, one for each byte.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

namespace {

struct Line {
  size_t begin, end;  // [begin, end) of the codepoints, trailing spaces excluded
  float width;
};

// `prev` is 0 at the start of a line, where there is nothing to kern against. Build moves its pen
// by the same sum, so measured widths and placed glyphs agree.
float Advance(FontFace& f, char32_t prev, char32_t cp) {
  return f.GlyphFor(cp).advance + (prev ? f.Kerning(prev, cp) : 0);
}

float Width(FontFace& f, const std::u32string& t, size_t b, size_t e) {
  float w = 0;
  char32_t prev = 0;
  for (size_t i = b; i < e; ++i) {
    w += Advance(f, prev, t[i]);
    prev = t[i];
  }
  return w;
}

void BreakLines(FontFace& f, const std::u32string& t, float wrapWidth, std::vector<Line>& lines) {
  size_t start = 0;
  // `<=` lets a text ending in a newline produce its last, empty line: "a\n" gives two lines.
  while (start <= t.size()) {
    size_t end = t.find(U'\n', start);
    if (end == std::u32string::npos) end = t.size();
    // Greedy wrap inside the paragraph [start, end).
    size_t lineBegin = start;
    while (true) {
      float w = 0;
      char32_t prev = 0;
      size_t i = lineBegin, lastBreak = std::u32string::npos;
      for (; i < end; ++i) {
        const float a = Advance(f, prev, t[i]);
        // Spaces may hang over the edge, as they are trimmed afterwards, and the first glyph is
        // accepted however wide it is, so each line takes at least one codepoint and the loop
        // ends.
        if (wrapWidth > 0 && w + a > wrapWidth && t[i] != U' ' && i > lineBegin) break;
        if (t[i] == U' ') lastBreak = i;
        w += a;
        prev = t[i];
      }
      if (i >= end) {
        size_t e = end;
        while (e > lineBegin && t[e - 1] == U' ') --e;
        lines.push_back({lineBegin, e, Width(f, t, lineBegin, e)});
        break;
      }
      // Cuts at the last space, or inside the word when there is none after the line's start. With
      // 10 pixel glyphs, no kerning and a width of 50, "abc defg" overflows at "e"; the cut goes
      // back to index 3, giving "abc" and "defg".
      size_t cut = lastBreak != std::u32string::npos && lastBreak > lineBegin ? lastBreak : i;
      size_t e = cut;
      while (e > lineBegin && t[e - 1] == U' ') --e;
      lines.push_back({lineBegin, e, Width(f, t, lineBegin, e)});
      lineBegin = cut;
      while (lineBegin < end && t[lineBegin] == U' ') ++lineBegin;
      if (lineBegin >= end) break;
    }
    if (end == t.size()) break;
    start = end + 1;
  }
}

std::shared_ptr<TextLayout> Build(std::string_view utf8, const TextSettings& st, Vector2 box) {
  auto layout = std::make_shared<TextLayout>();
  FontFace* f = FontFace::Get(st.pixelSize, st.bold);
  if (!f || utf8.empty()) return layout;
  const std::u32string text = DecodeUtf8(utf8);
  std::vector<Line> lines;
  // Zero means no wrapping to BreakLines, so a wrapped box of no width is raised to 1 pixel.
  BreakLines(*f, text, st.wrap ? std::max(box.x, 1.0f) : 0, lines);
  // A whole-pixel step keeps line spacing even: a height of 33 at 1.2 gives 40 rather than 39.6.
  // The last line adds its plain height, so three such lines are 113 high.
  const float step = std::round(f->lineHeight() * st.lineSpacing);
  const float totalH = lines.empty() ? 0 : step * static_cast<float>(lines.size() - 1) + f->lineHeight();
  float maxW = 0;
  for (const Line& l : lines) maxW = std::max(maxW, l.width);
  layout->size = {maxW, totalH};
  layout->lineCount = static_cast<int>(lines.size());

  const int a = static_cast<int>(st.alignment);
  // Relies on TextAnchor listing three columns for each of three rows: MiddleRight is 5, so h = 2
  // and v = 1. Reordering the enum would break this.
  const int h = a % 3, v = a / 3;
  const float y0 = std::round(v == 0 ? 0 : v == 1 ? (box.y - totalH) * 0.5f : box.y - totalH);
  // The atlas pages the glyphs sit on, each once, in order of first use.
  const auto pageIndex = [&](const Image* page) {
    for (size_t i = 0; i < layout->pages.size(); ++i)
      if (layout->pages[i].get() == page) return static_cast<int>(i);
    // Sharing ownership keeps the pixels alive for this layout even if the atlas drops the page,
    // including while later glyphs of the same text are being rendered.
    layout->pages.push_back(GlyphAtlas::Get().Share(page));
    return static_cast<int>(layout->pages.size()) - 1;
  };
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    float x = std::round(h == 0 ? 0 : h == 1 ? (box.x - l.width) * 0.5f : box.x - l.width);
    const float y = y0 + step * static_cast<float>(li);
    char32_t prev = 0;
    for (size_t i = l.begin; i < l.end; ++i) {
      if (prev) x += f->Kerning(prev, text[i]);
      const Glyph& g = f->GlyphFor(text[i]);
      if (g.quad.width > 0 && g.page)
        layout->glyphs.push_back({Rect(x + g.quad.x, y + g.quad.y, g.quad.width, g.quad.height), g.uv, pageIndex(g.page)});
      x += g.advance;
      prev = text[i];
    }
  }
  return layout;
}

}  // namespace

namespace {

using LayoutCache = std::unordered_map<std::string, std::shared_ptr<const TextLayout>>;
LayoutCache& Layouts() {
  static LayoutCache cache;
  return cache;
}

void ForgetLayoutsOn(const Image* page) {
  std::erase_if(Layouts(), [page](const auto& entry) {
    const auto& pages = entry.second->pages;
    return std::any_of(pages.begin(), pages.end(), [page](const auto& p) { return p.get() == page; });
  });
}

}  // namespace

std::shared_ptr<const TextLayout> LayoutText(std::string_view utf8, const TextSettings& st, Vector2 box) {
  LayoutCache& cache = Layouts();
  std::string key;
  key.reserve(utf8.size() + 32);
  key.append(utf8);
  key.push_back('\0');
  // The layout is built from these rounded values, not the caller's, so boxes of 199.6 and 200.2
  // share one entry that is right for both.
  const int bx = static_cast<int>(std::lround(box.x)), by = static_cast<int>(std::lround(box.y));
  const int spacing = static_cast<int>(std::lround(st.lineSpacing * 1000));
  // Always the same number of bytes at the end of the key, so a text that itself contains zero
  // bytes cannot be confused with another text's settings.
  const int fields[] = {st.pixelSize, st.bold ? 1 : 0, static_cast<int>(st.alignment), st.wrap ? 1 : 0, spacing, bx, by};
  key.append(reinterpret_cast<const char*>(fields), sizeof(fields));
  if (auto it = cache.find(key); it != cache.end()) {
    // A hit renders nothing, so without this the pages of a text shown every frame would look
    // unused and be dropped first.
    for (const auto& page : it->second->pages) GlyphAtlas::Get().Touch(page.get());
    return it->second;
  }
  // Empties the whole cache instead of picking entries; callers holding a layout keep it through
  // their shared_ptr.
  if (cache.size() >= 4096) cache.clear();
  // Rendering in here can drop pages and erase entries from the cache, so no iterator into it is
  // held across the call.
  auto layout = Build(utf8, st, {static_cast<float>(bx), static_cast<float>(by)});
  for (const auto& page : layout->pages) GlyphAtlas::Get().Touch(page.get());
  cache.emplace(std::move(key), layout);
  return layout;
}

Vector2 MeasureText(std::string_view utf8, int pixelSize, bool bold, float wrapWidth, float lineSpacing) {
  TextSettings st{.pixelSize = pixelSize, .bold = bold, .wrap = wrapWidth > 0, .lineSpacing = lineSpacing};
  // Goes through the same cache as drawn text. The zero height is harmless to the result, because
  // size is taken before alignment.
  return LayoutText(utf8, st, {wrapWidth > 0 ? wrapWidth : 0, 0})->size;
}

void AddText(DrawList& list, const TextLayout& layout, const Affine2& map, Color color) {
  thread_local std::vector<DrawVertex> verts;
  thread_local std::vector<uint32_t> idx;
  for (size_t p = 0; p < layout.pages.size(); ++p) {
    verts.clear();
    idx.clear();
    for (const TextLayout::Placed& g : layout.glyphs) {
      if (g.page != static_cast<int>(p)) continue;
      // Vertices are numbered from the start of this page's batch, which is why both buffers are
      // cleared for each page.
      const uint32_t b = static_cast<uint32_t>(verts.size());
      const Rect& q = g.quad;
      verts.push_back({map.Apply({q.xMin(), q.yMin()}), color, {g.uv.xMin(), g.uv.yMin()}});
      verts.push_back({map.Apply({q.xMax(), q.yMin()}), color, {g.uv.xMax(), g.uv.yMin()}});
      verts.push_back({map.Apply({q.xMax(), q.yMax()}), color, {g.uv.xMax(), g.uv.yMax()}});
      verts.push_back({map.Apply({q.xMin(), q.yMax()}), color, {g.uv.xMin(), g.uv.yMax()}});
      idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    list.AddTriangles(verts, idx, layout.pages[p]);
  }
}

}  // namespace engine
