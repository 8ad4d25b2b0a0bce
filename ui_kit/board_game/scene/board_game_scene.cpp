// The scene parts every board game builds the same way.

#include "ui_kit/board_game/scene/board_game_scene.h"

#include "engine/ui/canvas.h"
#include "ui_kit/board_game/board_game_prefabs.h"
#include "ui_kit/widgets/ui_builder.h"

namespace QuorUI {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using Ui::Palette;

namespace {

// The home screen's picture sits a little above the middle; the title and its line above it (a
// second line of it grows down towards the picture), the two buttons below, each a fixed gap
// from the picture's edge.
constexpr float kPictureY = 60;
constexpr float kSubtitleTopAbovePicture = 110;
constexpr float kSubtitleHeight = 80;
constexpr float kTitleHeight = 110;
constexpr float kButtonGap = 112;
constexpr float kButtonStep = 130;

template <typename T>
T& WithShadow(T& part, Vector2 distance, float alpha = 0.35f) {
  auto& shadow = part.gameObject().template AddComponent<engine::Shadow>();
  shadow.effectColor = Color(0, 0, 0, alpha);
  shadow.distance = distance;
  return part;
}

}  // namespace

RectTransform& BuildBoardGameScreen(const std::string& canvasName, int sortingOrder) {
  auto& canvas = Ui::RootCanvas(canvasName, sortingOrder);
  auto& screen = Ui::Fill("Screen", canvas.transform());
  BuildDeepBlueBoardGameBackground(screen);
  return screen;
}

engine::Button& BoardGameMenuButton(RectTransform& parent, const std::string& name, const std::string& label,
                                    Vector2 at, Color fill, Vector2 size, int fontSize) {
  return WithShadow(Ui::SoundTextButton(parent, name, label, at, size, fill, fontSize), {0, -6});
}

BoardGameHome BuildBoardGameHome(RectTransform& parent, const BoardGameHomeSpec& spec) {
  auto& panel = Ui::Fill(spec.name, parent);
  auto& art = Ui::Fill("Art", panel);
  const float subtitleTop = kPictureY + spec.pictureSize / 2 + kSubtitleTopAbovePicture;

  // One line however narrow the window: a long title takes a smaller size instead of wrapping.
  auto& title = Ui::Label(Ui::Rect("Title", art, {0.5f, 0.5f}, {0, subtitleTop + kTitleHeight / 2 + 6}, {660, kTitleHeight}),
                          spec.title, 84, Palette::Accent(), TextAnchor::MiddleCenter, true);
  title.wrap = false;
  WithShadow(Ui::Fit(title, 44), {0, -5}, 0.5f);
  if (!spec.subtitle.empty())
    Ui::Fit(Ui::Label(Ui::Rect("Subtitle", art, {0.5f, 0.5f}, {0, subtitleTop - kSubtitleHeight / 2}, {640, kSubtitleHeight}),
                      spec.subtitle, 28, Palette::MutedText(), TextAnchor::UpperCenter),
            22);

  auto& picture = Ui::Rect("Picture", art, {0.5f, 0.5f}, {0, kPictureY}, {spec.pictureSize, spec.pictureSize});
  if (!spec.picture.empty()) Ui::Picture(picture, spec.picture);

  BoardGameHome home;
  home.panel = &panel.gameObject();
  home.art = &art;
  home.picture = &picture;
  const float firstButton = kPictureY - spec.pictureSize / 2 - kButtonGap;
  home.vsComputer = &BoardGameMenuButton(panel, spec.firstName, spec.firstLabel, {0, firstButton}, Palette::Positive());
  home.twoPlayers =
      &BoardGameMenuButton(panel, spec.secondName, spec.secondLabel, {0, firstButton - kButtonStep}, Palette::Neutral());
  return home;
}

BoardGameHeader& BuildBoardGameHud(RectTransform& screen, BoardGameHud hud) {
  auto& header = BuildBoardGameHeader(screen);
  header.m_SocialProfileActive = hud.socialProfile;
  header.OnBackButtonClicked = std::move(hud.onBack);
  header.OnSettingButtonClicked = std::move(hud.onSettings);
  header.BackgroudSetActive(false);
  header.LineUpSetActive(false);
  if (hud.resultScreens) BuildBoardGameGameOver(screen);
  return header;
}

}  // namespace QuorUI
