#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/geometry.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// One glyph's place in the shared glyph atlas and how it sits on the pen, in pixels, y down
// from the top of the line.
struct Glyph {
  Rect quad;  // relative to the pen at the top of the line
  Rect uv;
  float advance = 0;
  const Image* page = nullptr;  // the atlas page holding it; none for a glyph without ink
};

// DejaVu Sans (or Bold) at one pixel size: its metrics and the glyphs drawn so far. Every size
// draws with one font of each weight and puts its glyphs on atlas pages all sizes share, so a
// size costs little more than its glyphs. Made on first use and kept within a byte budget, the
// least recently used sizes going first; the text engine needs no display. Main thread.
class FontFace {
 public:
  // Null (logged once) when the font cannot be opened.
  static FontFace* Get(int pixelSize, bool bold);

  int pixelSize() const { return pixelSize_; }
  float ascent() const { return ascent_; }
  float lineHeight() const { return lineHeight_; }
  const Glyph& GlyphFor(char32_t codepoint);
  float Kerning(char32_t left, char32_t right);

  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  ~FontFace() = default;

  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // The sizes kept, counted by their glyphs' bookkeeping.
  static constexpr size_t kFaceBudgetBytes = size_t{1} << 20;
  // Atlas pages beyond this many bytes are dropped, least recently used first, and the glyphs on
  // them drawn again when next needed.
  static constexpr size_t kAtlasBudgetBytes = size_t{16} << 20;

  // What the atlas and the sizes kept hold now, for benchmarks and tests.
  struct Usage {
    size_t atlasBytes = 0;
    int atlasPages = 0;
    int faces = 0;
    size_t faceBytes = 0;
  };
  static Usage CurrentUsage();

 private:
  FontFace() = default;
  Glyph Render(char32_t codepoint);
  // Sets the shared font of this weight to this face's size; false when there is none.
  bool Select();
  size_t bytes() const;

  bool bold_ = false;
  int pixelSize_ = 0;
  float ascent_ = 0;
  float lineHeight_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  friend class GlyphAtlas;
};

struct TextSettings {
  int pixelSize = 28;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = false;
  float lineSpacing = 1;  // multiple of the font's line height
  bool operator==(const TextSettings&) const = default;
};

// Text placed in a box: glyph quads in pixels, y down from the box's top-left.
struct TextLayout {
  struct Placed {
    Rect quad;
    Rect uv;
    int page;
  };
  std::vector<Placed> glyphs;
  std::vector<std::shared_ptr<Image>> pages;  // the atlas pages the glyphs use; `page` indexes them
  Vector2 size;      // extent of the lines, before alignment
  int lineCount = 0;
};

// Lays text out in a box of `boxSize` pixels (wrapping at its width when asked; alignment within
// it). Laid-out texts are cached by content, settings and box (a few thousand at most; those on
// an atlas page that is dropped are laid out again when next asked for).
std::shared_ptr<const TextLayout> LayoutText(std::string_view utf8, const TextSettings& settings, Vector2 boxSize);
// The size the text needs unwrapped (or wrapped at `wrapWidth` when positive), in pixels.
Vector2 MeasureText(std::string_view utf8, int pixelSize, bool bold, float wrapWidth = 0, float lineSpacing = 1);

// Adds the layout's glyphs as quads, each run of one atlas page as its own command: quads map
// from layout pixels by `map`. Colours the glyphs with `color`.
void AddText(DrawList& list, const TextLayout& layout, const Affine2& map, Color color);

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace engine
