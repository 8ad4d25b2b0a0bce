/*
 * Assembles the board game widgets in code: player badges, the header, the three result screens
 * and the gradient background. Each builder lays out its rectangles and graphics, adds the
 * component that drives them, points that component's fields at the parts where it has any, and
 * returns it. The header builder calls the badge builder twice, and the result screens share one
 * builder fed by a style record. Coordinates are offsets from an anchor on the parent, with
 * negative y going down, and parts made earlier lie behind later ones.
 */
#include "ui_kit/board_game/board_game_prefabs.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/ui/canvas.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/widgets/ui_builder.h"

namespace QuorUI {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::UIImage;
using engine::Vector2;
using Ui::Palette;

namespace {

// The vertical positions of the header's buttons, emblem and badges derive from this height, so
// changing it moves them along. The sizes of those parts are fixed and do not follow.
constexpr float kHeaderHeight = 140;
constexpr float kPicture = 84;
// The ring is 12 wider than the picture, so it stands out by 6 on each side.
constexpr float kRing = 96;


RectTransform& Child(const std::string& name, engine::Transform& parent) {
  return Ui::AsRect(GameObject::Create<RectTransform>(name, &parent));
}

// A rectangle with its own anchors and pivot.
RectTransform& Anchored(const std::string& name, engine::Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pivot, Vector2 position, Vector2 size) {
  auto& rt = Child(name, parent);
  // Anchors and pivot are settled first because size and position are measured against them. Along
  // an axis where the two anchors differ, the size is added to the parent's span: anchors {0, 1}
  // and {1, 1} with size {0, 96} give the parent's full width and a height of 96.
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetPivot(pivot);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return rt;
}

// A round header button drawn with the app's icon set, with its click sound.
engine::Button& RoundIconButton(RectTransform& rect, std::string_view icon) {
  auto& button = Ui::PictureButton(rect, icon);
  rect.gameObject().AddComponent<ButtonSound>();
  return button;
}

engine::Button& ResultButton(RectTransform& panel, const std::string& name, const std::string& label, Color fill,
                             float x) {
  // Anchored to the middle of the panel's bottom edge. The two buttons are placed at x -128 and
  // 128, so their centres are 256 apart and a width of 230 leaves a gap of 26 between them.
  auto& rect = Ui::Rect(name, panel, {0.5f, 0}, {x, 74}, {230, 80});
  auto& button = Ui::TextButton(rect, label, fill, 30);
  auto& shadow = rect.gameObject().AddComponent<engine::Shadow>();
  shadow.effectColor = Color(0, 0, 0, 0.35f);
  shadow.distance = {0, -5};
  rect.gameObject().AddComponent<ButtonSound>();
  return button;
}

// Selects the face picture and its movement; Happy also brings the rays and the confetti.
enum class Mood { Happy, Sad, Even };

// A drawn face that tells the result; the animator's state moves it.
engine::Animator& BuildEmoji(RectTransform& panel, Mood mood, const char* state) {
  auto& holder = Ui::Rect("Emoji", panel, {0.5f, 1}, {0, -246}, {170, 170});
  // Stays empty for the other two moods, which is why the animation tests it separately from the
  // face.
  engine::Ref<RectTransform> raysRef;
  if (mood == Mood::Happy) {
    // A burst of light behind the face, turned slowly by the animator.
    auto& rays = Ui::Rect("Rays", holder, {0.5f, 0.5f}, {0, 0}, {300, 300});
    Ui::Picture(rays, "UI/glow.svg");
    raysRef = &rays;
  }
  auto& face = Ui::Fill("Face", holder);
  Ui::Picture(face, mood == Mood::Happy ? "UI/face_grin.svg" : mood == Mood::Sad ? "UI/face_sad.svg" : "UI/face_meh.svg");

  auto& animator = holder.gameObject().AddComponent<engine::Animator>();
  animator.AddState("Idle", 1);
  engine::Ref<RectTransform> faceRef(face);
  // The state name must be the one BoardGameGameOver plays for this screen, so both sides take it
  // from the same constants.
  animator.AddState(
      state, mood == Mood::Even ? 1.6f : 1.0f,
      [faceRef, raysRef, mood](float t) {
        // The lambda can be called after the build has returned, so it holds Refs and gives up
        // when the face is gone.
        if (!faceRef) return;
        const float wave = std::sin(t * 6.2831853f);
        if (mood == Mood::Happy) {
          // The absolute value turns one sine wave into two bounces per unit of t, and the face
          // never shrinks below its own size. At t = 0.25 the scale is 1.08, at 0.5 it is back to
          // 1, and at 0.75 it is 1.08 again.
          const float bounce = 1 + 0.08f * std::fabs(wave);
          faceRef->SetLocalScale({bounce, bounce, 1});
          if (raysRef) raysRef->SetLocalEulerAngles({0, 0, -t * 30});
        } else if (mood == Mood::Sad) {
          // A slow shake of the head, up to 6 degrees to either side; the even face below swings
          // up to 10.
          faceRef->SetLocalEulerAngles({0, 0, 6 * wave});
        } else {
          faceRef->SetLocalEulerAngles({0, 0, 10 * wave});
        }
      },
      true);
  return animator;
}

// Scraps of coloured paper strewn over the top of the win panel.
void Confetti(RectTransform& panel) {
  auto& layer = Ui::Fill("Confetti", panel);
  const char* colours[] = {"#F5B82E", "#FF5C8A", "#4FC3F7", "#7CDB6B", "#FFFFFF", "#B388FF"};
  const Vector2 spots[] = {{-230, -120}, {-190, -170}, {-150, -118}, {-215, -232}, {-120, -200}, {118, -196},
                           {150, -120}, {196, -166}, {232, -118}, {214, -236}, {-244, -300}, {246, -300}};
  // The count must match the number of spots, while the colours repeat after six. Every third
  // scrap is a 10 by 10 square and the others are 16 by 8 strips. Scrap 7, for example, is a strip
  // in the second colour, turned by 259 degrees.
  for (int i = 0; i < 12; ++i) {
    auto& bit = Ui::Rect("Bit", layer, {0.5f, 1}, spots[i], {i % 3 == 0 ? 10.0f : 16.0f, i % 3 == 0 ? 10.0f : 8.0f});
    bit.SetLocalEulerAngles({0, 0, 37.0f * i});
    Ui::Panel(bit, Color::Hex(colours[i % 6]), 2);
  }
}

// What sets one result screen apart from another; the rest of the layout is shared.
struct ResultStyle {
  const char* menu;
  const char* title;
  const char* message;
  Color band;
  Mood mood;
  const char* state;
};

// Pointers to the parts that BoardGameGameOver needs, carried from the screen builder to the
// wiring. They own nothing; the objects belong to the scene.
struct BuiltScreen {
  GameObject* menu;
  engine::CanvasGroup* background;
  RectTransform* panel;
  engine::Animator* emoji;
  engine::Button* playAgain;
  engine::Button* menuButton;
};

BuiltScreen BuildResultScreen(RectTransform& root, const ResultStyle& style) {
  auto& menu = Ui::Fill(style.menu, root);
  auto& background = Ui::Fill("Background", menu);
  Ui::Panel(background, Color(0.02f, 0.04f, 0.1f, 0.72f));
  // The group sits on the shade alone, and the panel is its sibling rather than its child. Fading
  // the group therefore leaves the panel opaque while it scales in. Halfway through the fade, the
  // 0.72 shade shows at 0.36.
  auto& group = background.gameObject().AddComponent<engine::CanvasGroup>();

  auto& panel = Ui::Rect("Panel", menu, {0.5f, 0.5f}, {0, 0}, {560, 580});
  auto& window = Ui::Panel(panel, Palette::Window(), 32);
  window.gameObject().AddComponent<engine::Outline>().effectColor = Palette::WindowEdge();
  auto& band = Anchored("Band", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 96});
  Ui::Panel(band, style.band, 32);
  // Added after the window and the band but before the emoji, so the scraps lie over the window
  // and behind the face.
  if (style.mood == Mood::Happy) Confetti(panel);

  engine::Animator& emoji = BuildEmoji(panel, style.mood, style.state);
  auto& title = Ui::Label(Ui::Fill("Title", band, 6), style.title, 54, Palette::Text(), TextAnchor::MiddleCenter, true);
  auto& titleShadow = title.gameObject().AddComponent<engine::Shadow>();
  titleShadow.effectColor = Color(0, 0, 0, 0.35f);
  titleShadow.distance = {0, -4};
  Ui::Label(Ui::Rect("Message", panel, {0.5f, 0}, {0, 176}, {500, 50}), style.message, 30, Palette::MutedText());
  auto& playAgain = ResultButton(panel, "PlayAgain", "PLAY AGAIN", Palette::Positive(), -128);
  auto& menuButton = ResultButton(panel, "Menu", "MENU", Palette::Neutral(), 128);
  return {&menu.gameObject(), &group, &panel, &emoji, &playAgain, &menuButton};
}

}  // namespace

Picture DefaultProfilePicture() { return engine::LoadPicture("UI/seat_avatar.svg"); }

BoardGameProfile& BuildBoardGameProfile(engine::Transform& parent, const std::string& name, bool isLeftSide,
                                        Vector2 anchor, Vector2 position) {
  engine::ConstructionBatch batch;
  auto& root = Ui::Rect(name, parent, anchor, position, {kPicture, kPicture});

  // The ring is centred on the badge and larger than it, so its outer part stays visible around
  // the frame that is laid on top.
  auto& border = Ui::Rect("Border", root, {0.5f, 0.5f}, {0, 0}, {kRing, kRing});
  auto& borderImage = Ui::Panel(border, Color::white());
  borderImage.SetSprite(engine::Sprite::Ring(0.12f));
  auto& frame = Ui::Fill("Frame", root);
  Ui::Panel(frame, Color::Hex("#0E1A3D")).SetSprite(engine::Sprite::Circle());
  // The inset of 3 leaves a thin rim of the dark frame between the picture and the ring.
  auto& picture = Ui::Fill("Picture", root, 3);
  auto& pictureImage = picture.gameObject().AddComponent<UIImage>();
  pictureImage.preserveAspect = true;
  auto& button = picture.gameObject().AddComponent<engine::Button>();

  // Authored on the inner side of a left badge; a right badge mirrors them when it awakes.
  // A clear gap from the ring, so even a name drawn a few pixels high never touches it.
  auto& nameRect = Ui::Rect("Name", root, {0.5f, 0.5f}, {133, 14}, {140, 40});
  auto& nameText = Ui::Label(nameRect, "", 24, Palette::Text(), TextAnchor::MiddleLeft, true);
  nameText.wrap = false;
  Ui::Fit(nameText, 12);  // beside the ring, clear of the indicator and the other badge
  // The corner radii here are half the heights, which gives rounded ends: 7 for the bar of 14, and
  // 5 for the light, whose height is 10 after an inset of 2 on both sides.
  auto& indicator = Ui::Rect("Indicator", root, {0.5f, 0.5f}, {112, -20}, {112, 14});
  Ui::Panel(indicator, Color::Hex("#0E1A3D"), 7);
  auto& light = Ui::Fill("Light", indicator, 2);
  auto& lightImage = Ui::Panel(light, Palette::Positive(), 5);

  // Spans 35 to 65 below the badge's centre, so it overlaps the lower edge of the ring, which ends
  // at 48.
  auto& score = Ui::Rect("Score", root, {0.5f, 0.5f}, {0, -50}, {66, 30});
  Ui::Panel(score, Palette::Accent(), 15).gameObject().AddComponent<engine::Outline>().effectColor =
      Color::Hex("#0E1A3D");
  auto& scoreText = Ui::Label(Ui::Fill("Text", score), "0", 22, Palette::Backdrop(), TextAnchor::MiddleCenter, true);

  auto& badge = root.gameObject().AddComponent<BoardGameProfile>();
  badge.m_ProffileButton = &button;
  badge.m_BorderImage = &borderImage;
  badge.m_ProfileImage = &pictureImage;
  badge.m_IndicatorImage = &lightImage;
  badge.m_NameText = &nameText;
  badge.m_ScoreText = &scoreText;
  badge._defaultProfileSprite = DefaultProfilePicture();
  badge.m_IsLeftSide = isLeftSide;
  // Puts the default picture on the image at once, so the badge is not blank until someone sets a
  // profile.
  pictureImage.SetSprite(badge._defaultProfileSprite);
  badge.SetBorderColor(isLeftSide ? Color::white() : Palette::Negative());
  return badge;
}

BoardGameHeader& BuildBoardGameHeader(engine::Transform& parent) {
  engine::ConstructionBatch batch;
  // Anchored along the parent's top edge, so the header follows the parent's width and keeps its
  // own height.
  auto& root = Anchored("BoardGameHeader", parent, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kHeaderHeight});

  auto& background = Ui::Fill("Background", root);
  auto& backgroundImage = Ui::Panel(background, Color::Hex("#15244D"));
  auto& shade = background.gameObject().AddComponent<engine::Shadow>();
  shade.effectColor = Color(0, 0, 0, 0.35f);
  shade.distance = {0, -6};
  Ui::Panel(Anchored("Edge", background, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 4}), Palette::WindowEdge());

  // Half the header's height down centres the button vertically. At x = 50 with a width of 64 it
  // runs from 18 to 82, leaving a margin of 18, and the settings button mirrors this on the right.
  auto& back = Ui::Rect("BackButton", root, {0, 1}, {50, -kHeaderHeight / 2}, {64, 64});
  auto& backButton = RoundIconButton(back, Ui::Icons::Back);
  auto& settings = Ui::Rect("SettingButton", root, {1, 1}, {-50, -kHeaderHeight / 2}, {64, 64});
  auto& settingButton = RoundIconButton(settings, Ui::Icons::SettingsButton);

  // Below the names' line, so long names meet in the middle without running into it.
  auto& vs = Ui::Rect("VS", root, {0.5f, 1}, {0, -kHeaderHeight / 2 - 30}, {44, 44});
  // The emblem's centre is 100 below the header's top, so it spans 78 to 122. The name boxes span
  // 28 to 68, which leaves 10 between them.
  Ui::Panel(vs, Color::white()).SetSprite(engine::Sprite::Circle(Palette::Accent(), Color::Hex("#0E1A3D"), 3));
  Ui::Label(Ui::Fill("Text", vs), "VS", 18, Palette::Backdrop(), TextAnchor::MiddleCenter, true);

  // The name box ends 203 to the right of the badge's centre, that is at -218 + 203 = -15 from the
  // middle of the header. The mirrored one starts at 15, so long names stay 30 apart. Moving the
  // badges or widening the names uses up this gap.
  auto& player = BuildBoardGameProfile(root, "PlayerProfile", true, {0.5f, 1}, {-218, -kHeaderHeight / 2 + 8});
  auto& opponent = BuildBoardGameProfile(root, "OpponentProfile", false, {0.5f, 1}, {218, -kHeaderHeight / 2 + 8});

  auto& header = root.gameObject().AddComponent<BoardGameHeader>();
  // BoardGameHeader's Awake attaches the button listeners and sets up both badges through these
  // fields, and it skips those that are null. They have to be filled in before it runs.
  header.PlayerProfile = &player;
  header.Versus = &vs.gameObject();
  header.OpponentProfile = &opponent;
  header.BackButton = &backButton;
  header.SettingButton = &settingButton;
  header.Background = &backgroundImage;
  return header;
}

BoardGameGameOver& BuildBoardGameGameOver(engine::Transform& parent) {
  engine::ConstructionBatch batch;
  auto& root = Ui::Fill("BoardGameGameOver", parent);
  const BuiltScreen win = BuildResultScreen(
      root, {"WinMenu", "YOU WIN!", "Well played, champion!", Palette::Positive(), Mood::Happy,
             BoardGameGameOver::kWinEmojiState});
  const BuiltScreen lose = BuildResultScreen(
      root, {"LoseMenu", "YOU LOSE", "Better luck next time", Palette::Negative(), Mood::Sad,
             BoardGameGameOver::kLoseEmojiState});
  const BuiltScreen draw = BuildResultScreen(
      root, {"DrawMenu", "DRAW!", "Evenly matched this time", Palette::Neutral(), Mood::Even,
             BoardGameGameOver::kDrawEmojiState});

  // The component sits on the root, which stays active while the three menus below it are switched
  // on and off. On one of the menus it would be deactivated along with that screen.
  auto& over = root.gameObject().AddComponent<BoardGameGameOver>();
  over.m_WinMenu = win.menu;
  over.m_LoseMenu = lose.menu;
  over.m_DrawMenu = draw.menu;
  over.m_WinBackground = win.background;
  over.m_LoseBackground = lose.background;
  over.m_DrawBackground = draw.background;
  over.m_WinPanel = win.panel;
  over.m_LosePanel = lose.panel;
  over.m_DrawPanel = draw.panel;
  over.m_WinEmojiAnimator = win.emoji;
  over.m_LoseEmojiAnimator = lose.emoji;
  over.m_DrawEmojiAnimator = draw.emoji;
  over.m_WinPlayAgainButton = win.playAgain;
  over.m_LosePlayAgainButton = lose.playAgain;
  over.m_DrawPlayAgainButton = draw.playAgain;
  over.m_WinMenuButton = win.menuButton;
  over.m_LoseMenuButton = lose.menuButton;
  over.m_DrawMenuButton = draw.menuButton;
  // Hidden from the first frame; the component hides them again when it starts.
  for (GameObject* menu : {win.menu, lose.menu, draw.menu}) menu->SetActive(false);
  return over;
}

BoardGameBackground& BuildBoardGameBackground(engine::Transform& parent) {
  engine::ConstructionBatch batch;
  auto& rect = Ui::Fill("BoardGameBackground", parent);
  Ui::Panel(rect, Color::white());
  auto& gradient = rect.gameObject().AddComponent<engine::Gradient>();
  // Only the starting colours: with m_autoColorSet left at its default of true, the component
  // picks new ones when it starts.
  gradient.SetVertical(Color::Hex("#2B4C9B"), Palette::Backdrop());
  return rect.gameObject().AddComponent<BoardGameBackground>();
}

BoardGameBackground& BuildDeepBlueBoardGameBackground(engine::Transform& parent) {
  auto& background = BuildBoardGameBackground(parent);
  // The flag and the list have to be in place before Start, which makes the random choice. Without
  // the flag, the shades would be mixed freely instead of taken from the list.
  background.isRandomListColor = true;
  // Each pair is the top colour and then the bottom one. SetColor addresses the same list by
  // position, so reordering it changes what an index means; 0 to 2 are valid here.
  background.m_bgColors = {{Color::Hex("#2B4C9B"), Color::Hex("#0B1633")},
                           {Color::Hex("#2E3F8F"), Color::Hex("#120F36")},
                           {Color::Hex("#1F5A86"), Color::Hex("#0A1A33")}};
  return background;
}

}  // namespace QuorUI
