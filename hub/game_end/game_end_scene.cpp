/*
 * Builds the object tree of the end-of-match screen and connects its pieces to the components that
 * animate them. BuildGameEndPanel makes the canvas and a root carrying the background and the
 * controllers, then adds the ranked form, the level form and the coin effect beneath it. The
 * builders store references in the panel's fields, and the four seats fill parallel lists that are
 * later read by seat index. Place attaches a component holding a portrait and a landscape layout.
 * Creation order matters, since later siblings are drawn over earlier ones.
 */
#include "hub/game_end/game_end_scene.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/matchmaking/screen_art.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/widgets/ui_builder.h"

namespace QuorKit::UI {

using namespace engine;
using Ui::Palette;

namespace {

// Mostly filled by position, so the field order must stay. {{0, 240}, {0, 200}, 1, 0.7f} means
// portrait position, landscape position, portrait scale and landscape scale.
struct Placement {
  Vector2 portrait, landscape;
  float portraitScale = 1, landscapeScale = 1;
  Vector2 portraitSize, landscapeSize;
};

void Place(RectTransform& rt, const Placement& p) {
  auto& c = rt.gameObject().AddComponent<Art::OrientationPlacement>();
  c.portraitPosition = p.portrait;
  c.landscapePosition = p.landscape;
  c.portraitScale = p.portraitScale;
  c.landscapeScale = p.landscapeScale;
  c.portraitSize = p.portraitSize;
  c.landscapeSize = p.landscapeSize;
}

UIImage& Picture(RectTransform& rt, std::shared_ptr<Sprite> sprite) {
  auto& image = rt.gameObject().AddComponent<UIImage>();
  image.SetSprite(std::move(sprite));
  // Pictures are decoration and must not catch touches meant for what lies behind them.
  image.raycastTarget = false;
  return image;
}

// `pressScale` off for buttons the panel itself stretches: the press feedback would restore the
// flattened scale it saw when it started.
Button& PanelButton(Transform& parent, const std::string& name, const std::string& label, Color fill,
                    Text** text = nullptr, bool pressScale = true) {
  auto& rt = Ui::Rect(name, parent, {0.5f, 0.5f}, {0, 0}, {250, 84});
  auto& button = Ui::TextButton(rt, label, fill, 30);
  rt.gameObject().AddComponent<Outline>().effectColor = Color(1, 1, 1, 0.35f);
  if (pressScale) rt.gameObject().AddComponent<ButtonSound>();
  // Relies on Ui::TextButton having made a child named "Text"; the result of the lookup is used
  // without a check.
  if (text) *text = rt.Find("Text")->gameObject().GetComponent<Text>();
  return button;
}

RectTransform& Window(RectTransform& parent, Vector2 portraitSize, Vector2 landscapeSize) {
  auto& window = Ui::Rect("Window", parent, {0.5f, 0.5f}, {0, 0}, portraitSize);
  Ui::Panel(window, Palette::Window(), 32);
  window.gameObject().AddComponent<Outline>().effectColor = Palette::WindowEdge();
  // Only the sizes are given, so the window keeps the default position and a scale of 1 in both
  // orientations.
  Place(window, {.portraitSize = portraitSize, .landscapeSize = landscapeSize});
  return window;
}

void BuildSeat(int k, RectTransform& row, GameEndPanel& panel, GameEndCoinAnimation& coins) {
  auto& seat = Ui::Rect("Seat" + std::to_string(k), row, {0.5f, 0.5f}, {0, 0}, {170, 300});
  auto& avatar = Ui::Rect("Avatar", seat, {0.5f, 0.5f}, {0, 0}, {130, 130});
  auto& image = Picture(avatar, Art::Avatar());
  auto& frame = Picture(Ui::Rect("Frame", seat, {0.5f, 0.5f}, {0, 0}, {142, 142}), Sprite::Ring(0.08f, Palette::Accent()));
  // Narrower than the seat, so the names of neighbouring seats never run together.
  auto& name = Ui::Label(Ui::Rect("Name", seat, {0.5f, 0.5f}, {0, -95}, {154, 40}), "", 24, Palette::Text(),
                         TextAnchor::MiddleCenter, true);
  name.wrap = false;
  Ui::Fit(name, 12);  // one line under the ring, never wrapping up into it
  // The height of 160 matches the end point of the flight in PlaceRanks; change both together, or
  // the label will settle somewhere else.
  auto& rankRect = Ui::Rect("Rank", seat, {0.5f, 0.5f}, {0, 160}, {110, 44});
  Ui::Panel(rankRect, Color(0, 0, 0, 0.45f), 22).raycastTarget = false;
  // The pill and its label fly in together: the label is drawn on the pill's own object.
  auto& rank = Ui::Label(rankRect, "", 28, Palette::Accent(), TextAnchor::MiddleCenter, true);
  // An empty marker at the centre of the avatar, which CoinVFX uses as the point the coins fly to.
  auto& coinTarget = Ui::Rect("CoinTarget", seat, {0.5f, 0.5f}, {0, 0}, {10, 10});

  // Each list gets exactly one entry per seat, so index k means the same seat in all of them.
  // Seats must therefore be built in order from 0.
  panel.m_PlayersProfile.emplace_back(&seat.gameObject());
  panel.m_PlayersImage.emplace_back(&image);
  panel.m_PlayersPhotoFrame.emplace_back(&frame);
  panel.m_PlayersNameText.emplace_back(&name);
  panel.m_PlayerRankText.emplace_back(&rank);
  coins.m_CoinFinishedPosition.emplace_back(&coinTarget);
}

void BuildRankForm(RectTransform& root, GameEndPanel& panel, GameEndCoinAnimation& coins) {
  auto& form = Ui::Fill("CoinBased", root);
  panel.m_CoinBasedPanelObj = &form.gameObject();
  // Created before the rest of the form so that the title, seats and buttons are drawn on top of
  // it.
  auto& window = Window(form, {680, 860}, {1180, 660});

  auto& title = Ui::Rect("Title", form, {0.5f, 0.5f}, {0, 370}, {600, 60});
  Ui::Label(title, "MATCH RESULT", 44, Palette::Accent(), TextAnchor::MiddleCenter, true)
      .gameObject()
      .AddComponent<Shadow>()
      .distance = {3, -3};
  // The landscape window is shorter, so the title moves down with its edge. Its top is at 400
  // under a window edge of 430 in portrait, and at 322 under 330 in landscape.
  Place(title, {{0, 370}, {0, 292}});
  (void)window;

  auto& verdict = Ui::Rect("Verdict", form, {0.5f, 0.5f}, {0, 240}, {500, 140});
  panel.m_VardictText = &Ui::Label(verdict, "VS", 120, Palette::Text(), TextAnchor::MiddleCenter, true);
  verdict.gameObject().AddComponent<Outline>().effectColor = Color(0, 0, 0, 0.45f);
  Place(verdict, {{0, 240}, {0, 200}, 1, 0.7f});

  auto& row = Ui::Rect("Seats", form, {0.5f, 0.5f}, {0, -40}, {720, 320});
  auto& layout = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  // Four seats of 170 and three gaps of 4 come to 692, which fits the row's 720.
  layout.spacing = 4;
  layout.childAlignment = TextAnchor::MiddleCenter;
  Place(row, {{0, -40}, {0, -60}});
  for (int k = 0; k < 4; ++k) BuildSeat(k, row, panel, coins);

  // Seat 0 is only a first home for the glow and crown; CrownWinner moves both to the winning
  // seat. The seats must exist by now, as the list is indexed directly.
  auto& seat0 = panel.m_PlayersProfile[0]->transform();
  auto& glow = Ui::Rect("Glow", seat0, {0.5f, 0.5f}, {0, 0}, {320, 320});
  Picture(glow, Art::Glow());
  glow.SetAsFirstSibling();
  // GameEndPanel::Start records this offset, and the crown lands on it above whichever seat wins.
  auto& crown = Ui::Rect("Crown", seat0, {0.5f, 0.5f}, {0, 88}, {104, 84});
  Picture(crown, Art::Crown());
  panel.m_GlowImageTransform = &glow;
  panel.m_CrownImageTransform = &crown;

  auto& buttons = Ui::Rect("Buttons", form, {0.5f, 0.5f}, {0, -330}, {560, 90});
  Place(buttons, {{0, -330}, {0, -255}});
  auto& again = PanelButton(buttons, "PlayAgain", "PLAY AGAIN", Palette::Positive());
  // Buttons are 250 wide, so centres at -140 and 140 leave a gap of 30 between them.
  Ui::AsRect(again.gameObject()).SetAnchoredPosition({-140, 0});
  auto& menu = PanelButton(buttons, "MainMenu", "MAIN MENU", Palette::Neutral());
  Ui::AsRect(menu.gameObject()).SetAnchoredPosition({140, 0});
  panel.m_PlayAgainButton = &again;
  panel.m_MainMenuButton = &menu;

  auto& confetti = Ui::Fill("Confetti", form).gameObject().AddComponent<UiParticles>();
  confetti.palette = {Color::Hex("#F5B82E"), Color::Hex("#2FA84F"), Color::Hex("#3F8CFF"), Color::Hex("#E0457B"),
                      Color::Hex("#FFFFFF"), Color::Hex("#9B59B6")};
  confetti.burstCount = 110;
  confetti.origin = {0, 660};
  confetti.originJitter = {420, 40};
  confetti.spread = 180;
  confetti.speed = {40, 260};
  confetti.gravity = {0, -380};
  confetti.drag = 0.5f;
  confetti.size = {16, 28};
  confetti.lifetime = {3.2f, 4.6f};
  panel.m_GameEndConfity = &confetti;
  // The confetti falls behind the heading, which stays readable.
  confetti.transform().SetSiblingIndex(title.GetSiblingIndex());
}

void BuildLevelForm(RectTransform& root, GameEndPanel& panel) {
  auto& form = Ui::Fill("LevelBased", root);
  panel.m_LevelBasedPanelObj = &form.gameObject();
  Window(form, {600, 660}, {760, 620});
  auto& image = Ui::Rect("Result", form, {0.5f, 0.5f}, {0, 140}, {220, 220});
  // The tick is a starting picture; the level form swaps in m_IconRight or m_IconWrong each time
  // it is shown.
  panel.m_RoundEndResultImage = &Picture(image, Art::Tick());
  Place(image, {{0, 140}, {0, 120}});
  panel.m_IconRight = Art::Tick();
  panel.m_IconWrong = Art::Cross();
  auto& comment = Ui::Rect("Comment", form, {0.5f, 0.5f}, {0, -40}, {560, 70});
  panel.m_RoundEndComment = &Ui::Label(comment, "", 40, Palette::Text(), TextAnchor::MiddleCenter, true);
  Place(comment, {{0, -40}, {0, -50}});
  auto& buttons = Ui::Rect("Buttons", form, {0.5f, 0.5f}, {0, -200}, {560, 90});
  Place(buttons, {{0, -200}, {0, -200}});
  // Both buttons here turn the press feedback off, because the level form flattens them and
  // stretches them back on every showing.
  auto& lobby = PanelButton(buttons, "BackToLobby", "LOBBY", Palette::Neutral(), nullptr, false);
  Ui::AsRect(lobby.gameObject()).SetAnchoredPosition({-140, 0});
  // The label is kept because the panel rewrites it to "Next" or "Retry" according to the result.
  Text* nextText = nullptr;
  auto& next = PanelButton(buttons, "NextLevel", "Next", Palette::Positive(), &nextText, false);
  Ui::AsRect(next.gameObject()).SetAnchoredPosition({140, 0});
  panel.m_BackToLobbyButton = &lobby;
  panel.m_NextLevelButton = &next;
  panel.m_NextButtonText = nextText;
}

void BuildCoinFlight(RectTransform& root) {
  auto& vfxRect = Ui::Fill("CoinVFX", root);
  auto& vfx = vfxRect.gameObject().AddComponent<CoinVFX>();
  auto& coins = vfxRect.gameObject().AddComponent<UiParticles>();
  coins.look = UiParticles::Look::Sprite;
  coins.sprite = Art::Coin();
  coins.burstCount = 22;
  coins.origin = {0, 240};
  coins.originJitter = {60, 20};
  coins.spread = 80;
  coins.speed = {300, 650};
  // With no gravity, the pull toward the force field is what steers the coins.
  coins.gravity = {0, 0};
  coins.drag = 1.6f;
  coins.size = {40, 54};
  coins.spin = 720;
  coins.lifetime = {1.6f, 2.0f};
  coins.fadeOut = 0.2f;
  coins.attraction = 2600;
  coins.absorbRadius = 28;
  // A child of the root and not of a seat, so CoinVFX can move it to any target, and hiding a form
  // does not switch it off.
  auto& field = Ui::Rect("ForceField", root, {0.5f, 0.5f}, {0, 0}, {10, 10});
  vfx.coinParticle = &coins;
  vfx.forceField = &field;
}

}  // namespace

void BuildGameEndPanel(int sortingOrder) {
  auto& canvas = Ui::RootCanvas("GameEndCanvas", sortingOrder);
  auto& root = Ui::Fill("GameEndPanel", canvas.transform());
  auto& go = root.gameObject();
  // Must be on the same object as GameEndPanel, which finds it with GetComponent. The panel tints
  // it white or clear, so the dark, partly transparent look has to come from the sprite.
  auto& background = go.AddComponent<UIImage>();
  background.SetSprite(Sprite::Rectangle(Color(0.02f, 0.03f, 0.1f, 0.82f)));
  auto& panel = go.AddComponent<GameEndPanel>();
  panel.m_FallbackAvatar = Art::Avatar();
  // The controllers are added before the forms are built, since the builders write into their
  // fields.
  auto& coins = go.AddComponent<GameEndCoinAnimation>();
  BuildRankForm(root, panel, coins);
  BuildLevelForm(root, panel);
  // Built last so that the coins are drawn over both forms.
  BuildCoinFlight(root);
}

}  // namespace QuorKit::UI
