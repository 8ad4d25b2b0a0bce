#include "lobby/lobby_art.h"

#include <cctype>
#include <map>

#include "engine/net/image_decode.h"
#include "engine/platform/resources.h"
#include "engine/render/draw_list.h"

namespace QuorLobbyV2 {

namespace {

constexpr const char* kStyleColours[4][2] = {
    {"#4D8BF0", "#1F3F9E"}, {"#3CC46A", "#16703A"}, {"#A46BE0", "#55288F"}, {"#F06A5A", "#A02A2A"}};

}  // namespace

engine::Color StyleColour(ButtonStyle style, bool top) {
  int i = static_cast<int>(style);
  if (i < 0 || i > 3) i = 0;
  return engine::Color::Hex(kStyleColours[i][top ? 0 : 1]);
}

Picture IconPictureOf(const QuorKit::GameManagementSystem::Game& game) {
  if (game.Icon().empty()) return nullptr;
  // Decoded once per path for the run; a picture that fails is remembered as none.
  static std::map<std::string, Picture> cache;
  if (auto it = cache.find(game.Icon()); it != cache.end()) return it->second;
  Picture picture;
  if (auto bytes = engine::Resources::LoadBytes(game.Icon())) {
    engine::DecodedPixels pixels;
    std::string error;
    std::string_view view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (engine::DecodeImage(view, 1024, 1024, pixels, error)) {
      auto image = std::make_shared<engine::Image>();
      image->width = pixels.width;
      image->height = pixels.height;
      image->rgba = std::move(pixels.rgba);
      picture = engine::Sprite::FromImage(image);
    }
  }
  cache[game.Icon()] = picture;
  return picture;
}

std::string InitialsOf(const std::string& name) {
  // Words that start with a capital or a digit: "Snakes and Ladders" gives "SL".
  std::string out;
  bool start = true;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) {
      if (start && out.size() < 2 && (std::isupper(u) || std::isdigit(u) || out.empty()))
        out.push_back(static_cast<char>(std::toupper(u)));
      start = false;
    } else {
      start = true;
    }
  }
  return out;
}

void PaintIcon(GameButton& tile, const QuorKit::GameManagementSystem::Game& game) {
  Picture picture = IconPictureOf(game);
  if (picture) {
    tile.SetIcon(picture);
    if (tile.IconImage) tile.IconImage->SetColor(engine::Color::white());
    if (tile.IconLetters) tile.IconLetters->SetText("");
    return;
  }
  tile.SetIcon(engine::Sprite::RoundedRectangle(22));
  if (tile.IconImage) tile.IconImage->SetColor(engine::Color::Hex("#F4F6FF"));
  if (tile.IconLetters) {
    tile.IconLetters->SetText(InitialsOf(game.DisplayName()));
    tile.IconLetters->SetColor(StyleColour(game.Style(), false));
  }
}

}  // namespace QuorLobbyV2
