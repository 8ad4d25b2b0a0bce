#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_rect.h>

#include "engine/backend/pixel_blend.h"
#include "engine/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

// Draws a DrawList with an SDL renderer onto its current target: triangles through
// SDL_RenderGeometry, and on a software renderer upright single-colour quads as rectangle fills
// and upright pictures as copies (blended straight into the pixels when they are given, as are
// plain and vertex-coloured triangles, with SDL's own coverage rule).
// Shared by the window and the software canvas so both draw the same pixels. Images are
// uploaded when first drawn through SDL and kept while their owner lives and their version
// holds, within a byte budget (the least recently drawn go first). Drawing into pixels in
// memory, an upright picture is blended from the image's own pixels, stretched or not: it gets
// a texture only when SDL must draw it (turned). Drawing through a graphics card, a droppable
// image's pixels are let go once uploaded; its texture then stays while the image lives.
class DrawListPainter {
 public:
  explicit DrawListPainter(SDL_Renderer* renderer);
  ~DrawListPainter();
  DrawListPainter(const DrawListPainter&) = delete;
  DrawListPainter& operator=(const DrawListPainter&) = delete;

  // Clears first when the list asks; false (logged once) when SDL refused a command. With an
  // `area` (screen pixels) only the pixels inside it are cleared and drawn, and runs wholly
  // outside it are skipped, so the rest of the target keeps what it shows.
  bool Paint(const DrawList& list, const Rect* area = nullptr);
  // Layers drawn one over the other, the target cleared to `clearColor` first when `clear`.
  bool Paint(std::span<const DrawList* const> layers, bool clear, Color clearColor, const Rect* area = nullptr);
  void DropTextures();
  // The pixels the renderer draws into, when they are an ARGB surface in memory (a software
  // renderer's): rectangles, untextured triangles and pictures are then blended there directly,
  // several times faster than SDL's general paths. Null goes back to SDL for everything.
  void SetPixels(SDL_Surface* surface);
  int cachedTextures() const;
  // The bytes the textures kept hold (4 a pixel).
  size_t textureBytes() const { return textureBytes_; }

  // Largest image side uploaded; bigger ones are skipped with a log line.
  static constexpr int kMaximumImageSide = 8192;
  // Textures beyond this many bytes are dropped, least recently drawn first, after a paint.
  static constexpr size_t kTextureBudgetBytes = size_t{48} << 20;

 private:
  struct Cached {
    std::weak_ptr<const Image> owner;
    const Image* image = nullptr;
    uint64_t version = 0;
    int width = 0;
    int height = 0;
    SDL_Texture* texture = nullptr;
    bool unusable = false;  // logged once, skipped until its pixels change
    bool stale = true;      // the texture, if any, shows older pixels
    bool pinned = false;    // the image's pixels are gone: the texture is all there is
    int opaque = -1;        // every pixel at full alpha: 1, some not: 0, not looked at: -1
    int lastPaint = 0;
  };
  // The entry of an image drawn this paint; null (logged once) when the image is malformed.
  Cached* Entry(const std::shared_ptr<const Image>& image);
  // The image's texture, uploaded when missing or stale; null when SDL refused it.
  SDL_Texture* TextureFor(const std::shared_ptr<const Image>& image, Cached& entry);
  bool Upload(Cached& entry, const Image& image);
  void DropTexture(Cached& entry);
  // Drops what belongs to images gone, and textures over the budget.
  void Sweep();
  void KeepToBudget();
  bool SetClip(const SDL_Rect* rect);
  bool CopyRun(const DrawList& list, const std::shared_ptr<const Image>& image, Cached& entry, uint32_t first,
               uint32_t count);
  // Blends the `drawn` part (ClipToTarget's cut of `at`) of an upright picture covering `at`,
  // tinted by colours blended from at's four corners; `source` holds drawn's pixels.
  void BlendShaded(PixelBox at, PixelBox drawn, const uint8_t* source, int sourcePitch, const uint8_t* topLeft,
                   const uint8_t* topRight, const uint8_t* bottomLeft, const uint8_t* bottomRight);
  // Fills the upright rectangle from `from` to `to` (opposite corners) with colours running from
  // `first` to `last`, down its height or across its width.
  void FillGradient(Vector2 from, Vector2 to, const uint8_t* first, const uint8_t* last, bool down);
  // Direct drawing: finishes what SDL has queued first, and keeps to the clip rectangle.
  void Flush();
  bool ClipToTarget(PixelBox& r) const;
  bool DrawRun(const DrawList& list, const std::shared_ptr<const Image>& image, Cached* entry, uint32_t first,
               uint32_t count);
  bool Geometry(const DrawList& list, SDL_Texture* texture, uint32_t first, uint32_t count);
  // Untextured triangles: into pixels in memory when they are given, else through SDL.
  bool Triangles(const DrawList& list, uint32_t first, uint32_t count);
  // SDL colours for the vertices the run's indices reach.
  void ConvertColors(const DrawList& list, uint32_t first, uint32_t count);

  // A run of a layer to draw.
  struct Step {
    const DrawList* list;
    const DrawCommand* command;
  };
  // The runs that reach a box of the target, each by what it draws with (its key), and for a
  // backdrop the box's pixels once the first `count` of them were drawn.
  struct Backdrop {
    SDL_Rect box{};
    size_t count = 0;  // 0: none
    std::vector<uint8_t> keys;
    std::vector<size_t> ends;  // where each run's key ends in keys
    std::vector<uint32_t> pixels;
    std::vector<std::shared_ptr<const Image>> images;  // held, so their keys stay theirs
  };
  // Where `cmd` draws within `limit` (or anywhere): false if nowhere.
  bool ClipFor(const DrawCommand& cmd, const SDL_Rect* limit, SDL_Rect& clip, bool& hasClip) const;
  // The runs reaching `region` (or all) into steps_, keyed when `keyed`; false if one is malformed.
  bool CollectSteps(std::span<const DrawList* const> layers, const SDL_Rect* region, bool keyed, bool clear,
                    Color clearColor);
  // How many of steps_ lead as the runs of `b` did.
  size_t SameLead(const Backdrop& b) const;
  bool Covers(const Step& step, const SDL_Rect& box);
  void KeepBackdrop(const SDL_Rect& box, size_t count);
  void ForgetBackdrops();

  SDL_Renderer* renderer_;
  std::unordered_map<uint64_t, Cached> cache_;
  size_t textureBytes_ = 0;
  std::vector<uint8_t> colors_;      // SDL_Color per vertex
  std::vector<uint32_t> converted_;  // pixel conversion buffer
  std::vector<uint32_t> visible_;    // indices of the triangles that draw something
  bool software_ = false;
  PixelTarget target_;
  bool pending_ = false;  // SDL has drawing queued that direct drawing must wait for
  bool clipSet_ = false;
  int clip_[4] = {};
  int paints_ = 0;
  bool refusalLogged_ = false;
  std::vector<Step> steps_;
  std::vector<uint8_t> keys_;
  std::vector<size_t> ends_;
  Backdrop under_;  // kept pixels
  Backdrop seen_;   // the last small part's runs, to tell which of them change
  // The margin kept around a small part, and the most pixels a backdrop holds.
  static constexpr int kBackdropMargin = 12;
  static constexpr int64_t kBackdropMostPixels = 128 * 128;
};

}  // namespace engine
