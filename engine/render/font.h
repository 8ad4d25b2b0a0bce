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

// One glyph's place in its atlas and how it sits on the pen, in pixels, y down from the top of
// the line.
struct Glyph {
  Rect quad;  // relative to the pen at the top of the line
  Rect uv;
  float advance = 0;
  int page = 0;
};

// DejaVu Sans (or Bold) at one pixel size, with the glyphs drawn so far in atlas images. Made
// and kept on first use; the text engine needs no display.
class FontFace {
 public:
  // Null (logged once) when the font cannot be opened.
  static FontFace* Get(int pixelSize, bool bold);

  int pixelSize() const { return pixelSize_; }
  float ascent() const { return ascent_; }
  float lineHeight() const { return lineHeight_; }
  const Glyph& GlyphFor(char32_t codepoint);
  float Kerning(char32_t left, char32_t right);
  const std::shared_ptr<Image>& page(int index) const { return pages_[index]; }
  int pageCount() const { return static_cast<int>(pages_.size()); }

  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

 private:
  FontFace() = default;
  Glyph Render(char32_t codepoint);

  void* font_ = nullptr;  // TTF_Font
  int pixelSize_ = 0;
  float ascent_ = 0;
  float lineHeight_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::vector<std::shared_ptr<Image>> pages_;
  int pageSize_ = 512;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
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
  std::vector<std::shared_ptr<Image>> pages;  // the atlas pages the glyphs use
  Vector2 size;      // extent of the lines, before alignment
  int lineCount = 0;
};

// Lays text out in a box of `boxSize` pixels (wrapping at its width when asked; alignment within
// it). Laid-out texts are cached by content, settings and box.
std::shared_ptr<const TextLayout> LayoutText(std::string_view utf8, const TextSettings& settings, Vector2 boxSize);
// The size the text needs unwrapped (or wrapped at `wrapWidth` when positive), in pixels.
Vector2 MeasureText(std::string_view utf8, int pixelSize, bool bold, float wrapWidth = 0, float lineSpacing = 1);

// Adds the layout's glyphs as quads, each run of one atlas page as its own command: quads map
// from layout pixels by `map`. Colours the glyphs with `color`.
void AddText(DrawList& list, const TextLayout& layout, const Affine2& map, Color color);

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace engine
