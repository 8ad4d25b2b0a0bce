#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

// Draws a DrawList with an SDL renderer onto its current target, one SDL_RenderGeometry call
// per command. Shared by the window and the software canvas so both draw the same pixels.
// Images are uploaded once and kept while their owner lives and their version holds.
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
  void DropTextures();
  int cachedTextures() const { return static_cast<int>(cache_.size()); }

  // Largest image side uploaded; bigger ones are skipped with a log line.
  static constexpr int kMaximumImageSide = 8192;

 private:
  struct Cached {
    std::weak_ptr<const Image> owner;
    const Image* image = nullptr;
    uint64_t version = 0;
    int width = 0;
    int height = 0;
    SDL_Texture* texture = nullptr;
    bool unusable = false;  // logged once, skipped until its pixels change
  };
  SDL_Texture* TextureFor(const std::shared_ptr<const Image>& image);
  bool Upload(Cached& entry, const Image& image);
  void Sweep();
  bool SetClip(const SDL_Rect* rect);
  bool CopyRun(const DrawList& list, SDL_Texture* texture, uint32_t first, uint32_t count);
  bool DrawRun(const DrawList& list, SDL_Texture* texture, uint32_t first, uint32_t count);
  bool Geometry(const DrawList& list, SDL_Texture* texture, uint32_t first, uint32_t count);

  SDL_Renderer* renderer_;
  std::unordered_map<uint64_t, Cached> cache_;
  std::vector<uint8_t> colors_;      // SDL_Color per vertex
  std::vector<uint32_t> converted_;  // pixel conversion buffer
  bool software_ = false;
  bool clipSet_ = false;
  int clip_[4] = {};
  int paints_ = 0;
  bool refusalLogged_ = false;
};

}  // namespace engine
