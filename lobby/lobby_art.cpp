#include "lobby/lobby_art.h"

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

void PaintIcon(GameButton& tile, const QuorKit::GameManagementSystem::Game& game) {
  // A game without a picture of its own shows the generic game pad, never a blank tile.
  Picture picture = IconPictureOf(game);
  if (!picture) picture = engine::LoadPicture(kDefaultIcon);
  tile.SetIcon(picture);
  if (tile.IconImage) tile.IconImage->SetColor(engine::Color::white());
  if (tile.IconLetters) tile.IconLetters->SetText("");
}

}  // namespace QuorLobbyV2
