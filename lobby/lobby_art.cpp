#include "lobby/lobby_art.h"

#include <cctype>

#include "engine/render/picture.h"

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
  return engine::LoadPicture(game.Icon());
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
