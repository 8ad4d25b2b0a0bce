#include "SubGames/dots_and_boxes/bl_scene.h"

#include <string>
#include <vector>

#include "SubGames/dots_and_boxes/bl_ai_manager.h"
#include "SubGames/dots_and_boxes/bl_audio_manager.h"
#include "SubGames/dots_and_boxes/bl_board_manager.h"
#include "SubGames/dots_and_boxes/bl_input_detector.h"
#include "SubGames/dots_and_boxes/bl_player_manager.h"
#include "SubGames/dots_and_boxes/bl_ui_manager.h"
#include "engine/ui/notice.h"
#include "engine/core/engine.h"
#include "engine/platform/json_record.h"
#include "engine/platform/resources.h"
#include "engine/render/picture.h"
#include "engine/ui/canvas.h"
#include "ui_kit/board_game/board_game_prefabs.h"
#include "ui_kit/board_game/scene/board_game_scene.h"
#include "ui_kit/widgets/ui_builder.h"

namespace BoxLine {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using Ui::Palette;

namespace {

// Where the board sits on the 720 x 1280 screen, below the header and above the banner.
constexpr Vector2 kBoardCentre{0, -20};

constexpr int kDefaultGridCodes[] = {54, 65, 76};

struct SceneRecord {
  std::vector<int> gridCodes;  // read codes are appended, so the defaults are added only when none is read
  float targetWidth = 680, targetHeight = 860, horizontalMargin = 60, verticalMargin = 60;
  std::string boxColor1 = "#22397A", boxColor2 = "#2A448C";
  std::string player1BoxColor = "#2F86C9", player2BoxColor = "#C24B40";
  std::string player1FinalColor = "#46B4F2", player2FinalColor = "#F26A5B";
  std::string player1LastColor = "#A8E6FF", player2LastColor = "#FFC2B8";
  std::string freeDotColor = "#7CDB6B", bookedDotColor = "#F5B82E", tappedDotColor = "#FFFFFF";
  std::string dotColor = "#E9EEF9";
  QUOR_FIELDS(gridCodes, targetWidth, targetHeight, horizontalMargin, verticalMargin, boxColor1, boxColor2,
              player1BoxColor, player2BoxColor, player1FinalColor, player2FinalColor, player1LastColor,
              player2LastColor, freeDotColor, bookedDotColor, tappedDotColor, dotColor)
};

SceneRecord LoadSceneRecord() {
  SceneRecord record;
  const auto text = engine::Resources::LoadText("DotsAndBoxes/board.json");
  if (!text || !engine::FromJson(*text, record, "DotsAndBoxes/board.json")) {
    engine::Log::Error("Dots and boxes scene data \"DotsAndBoxes/board.json\" is missing or broken; the defaults apply");
    record = SceneRecord{};
  }
  // A target the margins would swallow leaves no room for boxes: the authored defaults apply.
  const SceneRecord defaults;
  if (record.targetWidth <= record.horizontalMargin || record.targetHeight <= record.verticalMargin ||
      record.horizontalMargin < 0 || record.verticalMargin < 0) {
    engine::Log::Error("Dots and boxes scene data leaves no room for the grid; the default sizes apply");
    record.targetWidth = defaults.targetWidth;
    record.targetHeight = defaults.targetHeight;
    record.horizontalMargin = defaults.horizontalMargin;
    record.verticalMargin = defaults.verticalMargin;
  }
  // Only grids that fit the digits of a code and the screen are offered.
  std::vector<int> codes;
  for (int code : record.gridCodes)
    if (RowsOf(code) >= 1 && RowsOf(code) <= 9 && ColumnsOf(code) >= 1) codes.push_back(code);
  if (codes.empty()) codes.assign(std::begin(kDefaultGridCodes), std::end(kDefaultGridCodes));
  record.gridCodes = codes;
  return record;
}

Color Hex(const std::string& text, const char* fallback) {
  const auto c = Color::ParseHex(text);
  return c ? *c : Color::Hex(fallback);
}

engine::UIImage& Picture(RectTransform& rt, const char* path, Color tint = Color::white()) {
  auto& img = rt.gameObject().AddComponent<engine::UIImage>();
  img.SetSprite(engine::LoadPicture(path));
  img.SetColor(tint);
  img.preserveAspect = true;
  img.raycastTarget = false;
  return img;
}

using QuorUI::BoardGameMenuButton;

engine::Template<> BoxTemplate() {
  return engine::Template<>([](engine::Transform* parent) -> GameObject& {
    auto& rt = Ui::Rect("Box", *parent, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto& img = Ui::Panel(rt, Color::white());
    img.SetSprite(engine::Sprite::RoundedRectangle(14));
    img.raycastTarget = false;
    rt.gameObject().AddComponent<BLBox>();
    return rt.gameObject();
  });
}

engine::Template<> DotTemplate(Color colour) {
  return engine::Template<>([colour](engine::Transform* parent) -> GameObject& {
    auto& rt = Ui::Rect("Dot", *parent, {0.5f, 0.5f}, {0, 0}, {27, 27});
    Picture(rt, "DotsAndBoxes/dot.svg", colour);
    rt.gameObject().AddComponent<BLDot>();
    return rt.gameObject();
  });
}

engine::Template<> LineTemplate() {
  return engine::Template<>([](engine::Transform* parent) -> GameObject& {
    auto& rt = Ui::Rect("Line", *parent, {0.5f, 0.5f}, {0, 0}, {100, 25});
    auto& img = Picture(rt, "DotsAndBoxes/line.svg");
    img.preserveAspect = false;
    rt.gameObject().AddComponent<engine::Shadow>();
    return rt.gameObject();
  });
}

std::shared_ptr<const engine::AudioClip> LineClip(float from, float to) {
  engine::AudioClip::Tone t;
  t.wave = engine::AudioClip::Wave::Triangle;
  t.frequency = from;
  t.endFrequency = to;
  t.seconds = 0.12f;
  t.volume = 0.5f;
  t.envelope = {0.005f, 0.08f};
  return engine::AudioClip::Synthesize(t, "line");
}

// The board: background, boxes, lines over them, dots over the lines, then the feedback.
void BuildBoard(RectTransform& play, BLBoardManager& board, const SceneRecord& data) {
  auto& area = Ui::Rect("Board", play, {0.5f, 0.5f}, kBoardCentre, {data.targetWidth, data.targetHeight});
  auto& surface = Ui::Panel(area, Color::clear());
  surface.raycastTarget = true;  // the touch surface
  area.gameObject().AddComponent<BLInputDetector>();
  board.canvas = &area;

  auto& bg = Ui::Rect("GridBG", area, {0.5f, 0.5f}, {0, 0}, {data.targetWidth, data.targetHeight});
  auto& bgImage = Ui::Panel(bg, Color::Hex("#182C63"), 34);
  bgImage.raycastTarget = false;
  bg.gameObject().AddComponent<engine::Outline>().effectColor = Palette::WindowEdge();
  auto& bgShadow = bg.gameObject().AddComponent<engine::Shadow>();
  bgShadow.effectColor = Color(0, 0, 0, 0.4f);
  bgShadow.distance = {0, -8};
  board.GridBG = &bg;

  board.BoxParent = &Ui::Fill("Boxes", area);
  board.LineParent = &Ui::Fill("Lines", area);
  board.DotParent = &Ui::Fill("Dots", area);
  board.BoxTemplate = BoxTemplate();
  board.DotDefaultColor = Hex(data.dotColor, "#E9EEF9");
  board.DotTemplate = DotTemplate(board.DotDefaultColor);
  board.LineTemplate = LineTemplate();

  auto& feedback = Ui::Fill("Feedback", area);
  auto& pulses = Ui::Rect("FadingDot", feedback, {0.5f, 0.5f}, {0, 0}, {0, 0});
  for (const char* name : {"Up", "Right", "Down", "Left"}) {
    auto& p = Ui::Rect(name, pulses, {0.5f, 0.5f}, {0, 0}, {27, 27});
    Picture(p, "DotsAndBoxes/dot.svg", Hex(data.freeDotColor, "#7CDB6B"));
  }
  pulses.gameObject().SetActive(false);
  board.FadingDot = &pulses;
  auto& arrows = Ui::Rect("Arrow", feedback, {0.5f, 0.5f}, {0, 0}, {0, 0});
  const float angles[] = {90, 0, -90, 180};
  for (int i = 0; i < 4; ++i) {
    auto& a = Ui::Rect(std::string("Arrow") + ToString(static_cast<Direction>(i)), arrows, {0.5f, 0.5f}, {0, 0}, {100, 30});
    a.SetLocalEulerAngles({0, 0, angles[i]});
    auto& img = Picture(a, "DotsAndBoxes/arrow.svg", Hex(data.freeDotColor, "#7CDB6B"));
    img.preserveAspect = false;
  }
  arrows.gameObject().SetActive(false);
  board.Arrow = &arrows;
  for (int i = 0; i < 2; ++i) {
    auto& end = Ui::Rect("FadingDot" + std::to_string(i), feedback, {0.5f, 0.5f}, {0, 0}, {27, 27});
    board.FadingDots[i] = &Picture(end, "DotsAndBoxes/dot.svg", Color::white());
    end.gameObject().SetActive(false);
  }
  auto& indicator = Ui::Rect("LineIndicator", feedback, {0.5f, 0.5f}, {0, 0}, {100, 20});
  board.LineIndicatorImage = &Ui::Panel(indicator, Color(1, 1, 1, 0.3f), 8);
  board.LineIndicatorImage->raycastTarget = false;
  indicator.gameObject().SetActive(false);
  board.LineIndicator = &indicator;

  board.GridSystem.TargetRect = {-data.targetWidth / 2, -data.targetHeight / 2, data.targetWidth, data.targetHeight};
  board.GridSystem.MinimumHorizontalMargin = data.horizontalMargin;
  board.GridSystem.MinimumVerticalMargin = data.verticalMargin;
  board.BoxColor1 = Hex(data.boxColor1, "#22397A");
  board.BoxColor2 = Hex(data.boxColor2, "#2A448C");
  board.FreeDotColor = Hex(data.freeDotColor, "#7CDB6B");
  board.BookedDotColor = Hex(data.bookedDotColor, "#F5B82E");
  board.TappedDotColor = Hex(data.tappedDotColor, "#FFFFFF");
}

// Turn markers under the badges, the opponent's thinking label and the turn caption.
void BuildPlayInfo(RectTransform& play, BLUIManager& ui) {
  auto marker = [&](const char* name, float x) {
    auto& rt = Ui::Rect(name, play, {0.5f, 1}, {x, -166}, {46, 30});
    Picture(rt, "DotsAndBoxes/turn.svg");
    rt.gameObject().SetActive(false);
    return &rt.gameObject();
  };
  ui.Player1Turn = marker("Player1Turn", -218);
  ui.Player2Turn = marker("Player2Turn", 218);

  auto& label = Ui::Rect("Thinking", play, {0.5f, 1}, {218, -205}, {190, 44});
  Ui::Panel(label, Color(0.04f, 0.08f, 0.2f, 0.85f), 22).raycastTarget = false;
  auto& text = Ui::Label(Ui::Fill("Text", label, 4), "Thinking", 24, Palette::MutedText(), TextAnchor::MiddleCenter, true);
  text.raycastTarget = false;
  label.gameObject().SetActive(false);
  ui.ThinkingText = &text;

  auto& caption = Ui::Label(Ui::Rect("TurnText", play, {0.5f, 0}, {0, 146}, {500, 56}), "Your Turn", 40, Palette::Accent(),
                            TextAnchor::MiddleCenter, true);
  caption.raycastTarget = false;
  auto& shadow = caption.gameObject().AddComponent<engine::Shadow>();
  shadow.effectColor = Color(0, 0, 0, 0.45f);
  shadow.distance = {0, -3};
  ui.m_TurnText = &caption;
}

void BuildHome(RectTransform& screen, BLUIManager& ui, const SceneRecord& data) {
  const QuorUI::BoardGameHome built = QuorUI::BuildBoardGameHome(
      screen, {.name = "HomeScreen", .title = "DOTS & BOXES", .subtitle = "Close a box to score and move again",
               .picture = "DotsAndBoxes/logo.svg", .pictureSize = 380});
  ui.HomeScreen = built.panel;
  auto& home = Ui::AsRect(*built.panel);
  engine::Ref<BLUIManager> self(ui);
  built.vsComputer->onClick.AddListener([self] {
    if (self) self->SelectGameType(true);
  });
  built.twoPlayers->onClick.AddListener([self] {
    if (self) self->SelectGameType(false);
  });

  auto& selector = Ui::Fill("GridSelector", home);
  ui.GridSelector = &selector.gameObject();
  Ui::Panel(selector, Palette::Shade()).gameObject().AddComponent<engine::ModalShade>();
  auto& window = Ui::Rect("Window", selector, {0.5f, 0.5f}, {0, -20}, {560, 640});
  Ui::Panel(window, Palette::Window(), 32).gameObject().AddComponent<engine::Outline>().effectColor = Palette::WindowEdge();
  Ui::Label(Ui::Rect("Heading", window, {0.5f, 1}, {0, -64}, {500, 70}), "CHOOSE A GRID", 44, Palette::Text(),
            TextAnchor::MiddleCenter, true);
  float y = 150;
  for (int code : data.gridCodes) {
    const std::string label = std::to_string(RowsOf(code)) + " x " + std::to_string(ColumnsOf(code)) + "   (" +
                              std::to_string(RowsOf(code) * ColumnsOf(code)) + " boxes)";
    BoardGameMenuButton(window, "Grid" + std::to_string(code), label, {0, y}, Palette::Positive(), {460, 96})
        .onClick.AddListener([self, code] {
          if (self) self->SelectGridSizeForChosenMode(code);
        });
    y -= 120;
  }
  BoardGameMenuButton(window, "Close", "BACK", {0, -250}, Palette::Negative(), {240, 80}).onClick.AddListener([self] {
    if (self) self->CloseGridSelector();
  });
  selector.gameObject().SetActive(false);
}

}  // namespace

void BuildDotsAndBoxesScene(engine::Scene&) {
  const SceneRecord data = LoadSceneRecord();
  auto& screen = QuorUI::BuildBoardGameScreen("DotsAndBoxesCanvas");

  auto& managers = GameObject::Create("DotsAndBoxesManagers", &screen);
  auto& ui = managers.AddComponent<BLUIManager>();
  ui.canvas = &screen;
  auto& board = managers.AddComponent<BLBoardManager>();
  auto& players = managers.AddComponent<BLPlayerManager>();
  managers.AddComponent<BLAIManager>();
  auto& audio = managers.AddComponent<BLAudioManager>();
  audio.PlayerLineSpawn = LineClip(520, 780);
  audio.EnemyLineSpawn = LineClip(420, 300);
  audio.PlayerBoxFillUp = LineClip(660, 990);
  audio.EnemyBoxFillUp = LineClip(330, 220);
  players.Player1BoxColor = Hex(data.player1BoxColor, "#2F86C9");
  players.Player2BoxColor = Hex(data.player2BoxColor, "#C24B40");
  players.Player1FinalColor = Hex(data.player1FinalColor, "#46B4F2");
  players.Player2FinalColor = Hex(data.player2FinalColor, "#F26A5B");
  players.Player1LastColor = Hex(data.player1LastColor, "#A8E6FF");
  players.Player2LastColor = Hex(data.player2LastColor, "#FFC2B8");

  auto& play = Ui::Fill("GamePlay", screen);
  ui.m_GamePlay = &play.gameObject();
  BuildBoard(play, board, data);
  BuildPlayInfo(play, ui);
  play.gameObject().SetActive(false);

  BuildHome(screen, ui, data);

  // The header over everything but the result screens: back asks to leave, settings opens the pop-up.
  engine::Ref<BLUIManager> self(ui);
  QuorUI::BuildBoardGameHud(screen, {.onBack = [self] {
                                       if (self) self->ShowConfirmationPanel();
                                     },
                                     .onSettings = [self] {
                                       if (self) self->ShowSettings();
                                     },
                                     .resultScreens = false});
  // The grid selector over the header: its shade dims the whole screen and it has its own way back.
  if (ui.GridSelector) ui.GridSelector->transform().SetParent(&screen, false);
  QuorUI::BuildBoardGameGameOver(screen);
}

}  // namespace BoxLine
