#include "engine/render/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/log.h"

namespace engine {

namespace {

// Sizes kept at once; a label zooming through many sizes drops the least recently used.
constexpr size_t kMaxFaces = 32;
constexpr int kPadding = 1;

bool InitTtf() {
  static const bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Error(std::string("Text engine failed to start: ") + TTF_GetError());
    return false;
  }();
  return ok;
}

// Pages big enough for a few rows of the largest glyphs.
int PageSizeFor(int pixelSize) { return pixelSize > 120 ? 2048 : pixelSize > 48 ? 1024 : 512; }

std::shared_ptr<Image> NewPage(int side) {
  auto img = std::make_shared<Image>();
  img->width = img->height = side;
  img->rgba.assign(static_cast<size_t>(side) * side * 4, 0);
  for (size_t i = 0; i < img->rgba.size(); i += 4) img->rgba[i] = img->rgba[i + 1] = img->rgba[i + 2] = 255;
  return img;
}

}  // namespace

FontFace* FontFace::Get(int pixelSize, bool bold) {
  struct Entry {
    std::unique_ptr<FontFace> face;
    uint64_t lastUse = 0;
  };
  static std::map<std::pair<int, bool>, Entry> faces;
  static uint64_t clock = 0;
  static bool reported = false;
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_pair(pixelSize, bold);
  if (auto it = faces.find(key); it != faces.end()) {
    it->second.lastUse = ++clock;
    return it->second.face.get();
  }
  if (faces.size() >= kMaxFaces) {
    // Laid-out texts keep the atlas pages they use, so dropping a face breaks none of them.
    auto oldest = faces.begin();
    for (auto it = faces.begin(); it != faces.end(); ++it)
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    faces.erase(oldest);
  }
  if (!InitTtf()) return nullptr;
  TTF_Font* font = TTF_OpenFont(bold ? kBoldPath : kRegularPath, pixelSize);
  if (!font) {
    if (!reported) Log::Error(std::string("Font could not be opened: ") + TTF_GetError());
    reported = true;
    return nullptr;
  }
  std::unique_ptr<FontFace> face(new FontFace());
  face->font_ = font;
  face->pixelSize_ = pixelSize;
  face->ascent_ = static_cast<float>(TTF_FontAscent(font));
  face->lineHeight_ = static_cast<float>(TTF_FontLineSkip(font));
  face->pageSize_ = PageSizeFor(pixelSize);
  face->pages_.push_back(NewPage(face->pageSize_));
  Entry& e = faces[key];
  e.face = std::move(face);
  e.lastUse = ++clock;
  return e.face.get();
}

FontFace::~FontFace() {
  if (font_ && TTF_WasInit()) TTF_CloseFont(static_cast<TTF_Font*>(font_));
}

const Glyph& FontFace::GlyphFor(char32_t cp) {
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
  return glyphs_[cp] = Render(cp);
}

float FontFace::Kerning(char32_t left, char32_t right) {
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(static_cast<TTF_Font*>(font_), left, right));
}

Glyph FontFace::Render(char32_t cp) {
  TTF_Font* font = static_cast<TTF_Font*>(font_);
  Glyph g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = static_cast<float>(advance);
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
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
  const int side = pageSize_;
  if (x1 >= x0) {
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (w + kPadding <= side && h + kPadding <= side) {
      if (shelfX_ + w + kPadding > side) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + kPadding;
        shelfHeight_ = 0;
      }
      if (shelfY_ + h + kPadding > side) {
        pages_.push_back(NewPage(pageSize_));
        shelfX_ = shelfY_ = shelfHeight_ = 0;
      }
      Image& page = *pages_.back();
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          page.rgba[(static_cast<size_t>(shelfY_ + y) * side + shelfX_ + x) * 4 + 3] =
              px[(y0 + y) * s->pitch + (x0 + x) * 4 + 3];
      ++page.version;
      g.page = static_cast<int>(pages_.size()) - 1;
      g.quad = Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w), static_cast<float>(h));
      const float inv = 1.0f / side;
      g.uv = Rect(shelfX_ * inv, shelfY_ * inv, w * inv, h * inv);
      shelfX_ += w + kPadding;
      shelfHeight_ = std::max(shelfHeight_, h);
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return g;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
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
  BreakLines(*f, text, st.wrap ? std::max(box.x, 1.0f) : 0, lines);
  const float step = std::round(f->lineHeight() * st.lineSpacing);
  const float totalH = lines.empty() ? 0 : step * static_cast<float>(lines.size() - 1) + f->lineHeight();
  float maxW = 0;
  for (const Line& l : lines) maxW = std::max(maxW, l.width);
  layout->size = {maxW, totalH};
  layout->lineCount = static_cast<int>(lines.size());

  const int a = static_cast<int>(st.alignment);
  const int h = a % 3, v = a / 3;
  const float y0 = std::round(v == 0 ? 0 : v == 1 ? (box.y - totalH) * 0.5f : box.y - totalH);
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    float x = std::round(h == 0 ? 0 : h == 1 ? (box.x - l.width) * 0.5f : box.x - l.width);
    const float y = y0 + step * static_cast<float>(li);
    char32_t prev = 0;
    for (size_t i = l.begin; i < l.end; ++i) {
      if (prev) x += f->Kerning(prev, text[i]);
      const Glyph& g = f->GlyphFor(text[i]);
      if (g.quad.width > 0)
        layout->glyphs.push_back({Rect(x + g.quad.x, y + g.quad.y, g.quad.width, g.quad.height), g.uv, g.page});
      x += g.advance;
      prev = text[i];
    }
  }
  for (int p = 0; p < f->pageCount(); ++p) layout->pages.push_back(f->page(p));
  return layout;
}

}  // namespace

std::shared_ptr<const TextLayout> LayoutText(std::string_view utf8, const TextSettings& st, Vector2 box) {
  static std::unordered_map<std::string, std::shared_ptr<const TextLayout>> cache;
  std::string key;
  key.reserve(utf8.size() + 32);
  key.append(utf8);
  key.push_back('\0');
  const int bx = static_cast<int>(std::lround(box.x)), by = static_cast<int>(std::lround(box.y));
  const int spacing = static_cast<int>(std::lround(st.lineSpacing * 1000));
  const int fields[] = {st.pixelSize, st.bold ? 1 : 0, static_cast<int>(st.alignment), st.wrap ? 1 : 0, spacing, bx, by};
  key.append(reinterpret_cast<const char*>(fields), sizeof(fields));
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (cache.size() >= 4096) cache.clear();
  auto layout = Build(utf8, st, {static_cast<float>(bx), static_cast<float>(by)});
  cache.emplace(std::move(key), layout);
  return layout;
}

Vector2 MeasureText(std::string_view utf8, int pixelSize, bool bold, float wrapWidth, float lineSpacing) {
  TextSettings st{.pixelSize = pixelSize, .bold = bold, .wrap = wrapWidth > 0, .lineSpacing = lineSpacing};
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
