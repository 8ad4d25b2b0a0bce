/*
 * Builds the stake carousel in code: a canvas with a heading, the coin balance, a row for the
 * stake panels, arrows and a close button. The row starts empty; ScrollSnapSystem receives a panel
 * template and a list of entries, and creates one panel per entry when it sets itself up. The
 * pictures chosen here stay with the entries, while the fees and prizes are refreshed at each
 * opening. Buttons reach the picker through a Ref that they test before each call. The picker
 * hides the whole tree at the end of its setup.
 */
#include "ui_kit/mode_picker/mode_picker_scene.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/ui/layout.h"
#include "hub/coins/coin_ui_sync.h"
#include "hub/matchmaking/screen_art.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/mode_picker/scroll_snap_system.h"
#include "ui_kit/widgets/ui_builder.h"

namespace QuorKit::UI {

using namespace engine;
using Ui::Palette;

namespace {

constexpr Vector2 kPanelSize = {330, 470};

// The stake panel as authored once: the whole panel is the button; the pictures, texts and lock
// sit in a body the press feedback punches, so the carousel's own scaling is left alone.
GameObject& BuildPanel(Transform* parent) {
  auto& root = Ui::Rect("StakePanel", *parent, {0.5f, 0.5f}, {0, 0}, kPanelSize);
  auto& go = root.gameObject();
  // ScrollablePanel::SetLock dims the whole panel through this group.
  go.AddComponent<CanvasGroup>();
  auto& hit = go.AddComponent<UIImage>();
  // Invisible, but it gives the root a surface to be pressed. The pictures above it turn
  // raycastTarget off so that presses and drags land here, where the button and the scroll handler
  // sit.
  hit.SetColor(Color::clear());
  auto& button = go.AddComponent<Button>();
  // A multiplier of 1 leaves the root's scale as it is; ScrollSnapSystem::Update eases that scale
  // between 0.7 and 1.
  go.AddComponent<ButtonSound>().ScaleMultiplier = 1;
  // The panel receives the pointer before the scroll view behind it, so this handler passes drags
  // on and tells the picker of each press and release.
  auto& events = go.AddComponent<ScrollEventHandler>();
  auto& panel = go.AddComponent<ScrollablePanel>();

  auto& body = Ui::Fill("Body", root);
  auto& bg = body.gameObject().AddComponent<UIImage>();
  bg.raycastTarget = false;
  body.gameObject().AddComponent<Gradient>().SetVertical(Color::white(), Color(0.72f, 0.72f, 0.8f, 1));
  auto& shine = Ui::Panel(Ui::Rect("Shine", body, {0.5f, 1}, {0, -105}, {290, 190}), Color(1, 1, 1, 0.08f), 95);
  shine.raycastTarget = false;
  auto& top = Ui::Rect("TopImage", body, {0.5f, 1}, {0, -118}, {170, 170});
  auto& topImage = top.gameObject().AddComponent<UIImage>();
  topImage.raycastTarget = false;
  topImage.preserveAspect = true;

  // The zeros here and in the fee are placeholders; InitializePanel writes the real amounts.
  auto& prize = Ui::Label(Ui::Rect("Prize", body, {0.5f, 0.5f}, {0, -30}, {300, 50}), "Prize: 0", 36,
                          Palette::Accent(), TextAnchor::MiddleCenter, true);
  prize.gameObject().AddComponent<Shadow>().distance = {2, -2};
  auto& feePill = Ui::Rect("FeePill", body, {0.5f, 0.5f}, {0, -95}, {270, 52});
  Ui::Panel(feePill, Color(0, 0, 0, 0.35f), 26).raycastTarget = false;
  auto& fee = Ui::Label(Ui::Fill("EntryFee", feePill), "Entry Fee: 0", 26, Palette::Text(), TextAnchor::MiddleCenter, true);

  auto& play = Ui::Rect("PlayTag", body, {0.5f, 0}, {0, 50}, {200, 60});
  Ui::Panel(play, Palette::Positive(), 30).raycastTarget = false;
  play.gameObject().AddComponent<Outline>().effectColor = Color(1, 1, 1, 0.5f);
  Ui::Label(Ui::Fill("Text", play), "PLAY", 30, Palette::Text(), TextAnchor::MiddleCenter, true);

  auto& lock = Ui::Fill("LockOverlay", body);
  // Drawn at full strength over the dimmed panel, so the lock reads clearly.
  auto& lockGroup = lock.gameObject().AddComponent<CanvasGroup>();
  lockGroup.ignoreParentGroups = true;
  // Presses and drags pass through the lock to the root, so a locked panel can still be swiped
  // like the others.
  lockGroup.blocksRaycasts = false;
  // The 28 matches the rounded rectangle used as the panel's background, so the shade follows the
  // same corners.
  Ui::Panel(lock, Color(0.02f, 0.04f, 0.12f, 0.45f), 28).raycastTarget = false;
  // Shares the top picture's anchor and offset, so the 120-unit padlock sits in the middle of the
  // 170-unit picture.
  auto& padlock = Ui::Rect("Padlock", lock, {0.5f, 1}, {0, -118}, {120, 120});
  auto& padImage = padlock.gameObject().AddComponent<UIImage>();
  padImage.SetSprite(Art::Padlock());
  padImage.raycastTarget = false;
  // Covers the PLAY tag: a locked stake says why instead.
  // A little taller than the tag, so its outline does not peek out above and below.
  auto& locked = Ui::Rect("Locked", lock, {0.5f, 0}, {0, 50}, {290, 68});
  Ui::Panel(locked, Color::Hex("#1A1F33"), 30).raycastTarget = false;
  Ui::Label(Ui::Fill("Text", locked), "NOT ENOUGH COINS", 22, Palette::Text(), TextAnchor::MiddleCenter, true);

  // Everything the panel later changes is handed over here; InitializePanel and SetLock skip a
  // part that is not set.
  panel.topImage = &topImage;
  panel.bgImage = &bg;
  panel.prizeText = &prize;
  panel.entryFeeText = &fee;
  panel.scrollEventHandler = &events;
  panel.button = &button;
  panel.LockOverlay = &lock.gameObject();
  // The body rather than the root, because the carousel rewrites the root's scale while easing it
  // and the two would fight.
  panel.punchTarget = &body;
  Ref<ScrollablePanel> self(panel);
  button.onClick.AddListener([self] {
    if (self) self->OnClick();
  });
  return go;
}

Button& RoundButton(Transform& parent, const std::string& name, std::string_view picture, Vector2 pos, float size) {
  auto& rt = Ui::Rect(name, parent, {0.5f, 0.5f}, pos, {size, size});
  auto& button = Ui::PictureButton(rt, picture);
  rt.gameObject().AddComponent<ButtonSound>();
  return button;
}

// Records one position for each screen orientation. Callers also build the rect at its portrait
// position, so the two values need to be changed together.
void Place(RectTransform& rt, Vector2 portrait, Vector2 landscape) {
  auto& p = rt.gameObject().AddComponent<Art::OrientationPlacement>();
  p.portraitPosition = portrait;
  p.landscapePosition = landscape;
}

}  // namespace

void BuildModePicker(int sortingOrder) {
  auto& canvas = Ui::RootCanvas("ModePickerCanvas", sortingOrder);
  auto& root = Ui::Fill("ModePicker", canvas.transform());
  auto& go = root.gameObject();
  // The picker sets this group to full alpha during its setup.
  auto& group = go.AddComponent<CanvasGroup>();

  auto& shade = Ui::Shade(root, Color::white());
  shade.gameObject().AddComponent<Gradient>().SetVertical(Color::Hex("#0E1A40").WithAlpha(0.96f),
                                                         Color::Hex("#050A1C").WithAlpha(0.96f));

  auto& title = Ui::Rect("Title", root, {0.5f, 1}, {0, -170}, {660, 70});
  Ui::Label(title, "SELECT YOUR TABLE", 44, Palette::Accent(), TextAnchor::MiddleCenter, true)
      .gameObject()
      .AddComponent<Shadow>()
      .distance = {3, -3};
  Place(title, {0, -170}, {0, -60});
  auto& subtitle = Ui::Rect("Subtitle", root, {0.5f, 1}, {0, -225}, {660, 40});
  Ui::Label(subtitle, "Win the prize, or lose the entry fee", 24, Palette::MutedText());
  Place(subtitle, {0, -225}, {0, -108});

  auto& coins = Ui::Rect("Coins", root, {0.5f, 1}, {0, -78}, {230, 60});
  Ui::Panel(coins, Color(0, 0, 0, 0.45f), 30).gameObject().AddComponent<Outline>().effectColor = Palette::Accent();
  auto& coinIcon = Ui::Rect("Icon", coins, {0, 0.5f}, {30, 0}, {46, 46}).gameObject().AddComponent<UIImage>();
  coinIcon.SetSprite(Art::Coin());
  auto& balance = Ui::Label(Ui::Rect("Balance", coins, {0.5f, 0.5f}, {20, 0}, {160, 50}), "0", 30, Palette::Text(),
                            TextAnchor::MiddleCenter, true);
  balance.gameObject().AddComponent<CoinUISync>()._text = &balance;
  // In landscape the box shares the title's height, so it moves aside: the 660-wide title reaches
  // from -330 to 330, and this 230-wide box centred at -470 ends at -355, leaving 25 units between
  // them.
  Place(coins, {0, -78}, {-470, -60});

  // The row is scaled as a whole, so the snap positions stay in the container's own units.
  auto& row = Ui::Fill("Row", root);
  // The fixed point from which the picker measures each panel's distance. It sits in the row
  // beside the container, so the orientation's shift and scale apply to both alike.
  auto& centre = Ui::Rect("CenterRef", row, {0.5f, 0.5f}, {0, 0}, {10, 10});
  // Dragging and snapping move this rect sideways, and the panels ride along as its children. Its
  // own size stays small because the panels are placed by offset and not fitted inside it.
  auto& container = Ui::Rect("Container", row, {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto& placed = row.gameObject().AddComponent<Art::OrientationPlacement>();
  placed.portraitPosition = {0, 0};
  placed.landscapePosition = {0, -20};
  placed.portraitScale = 1.15f;

  // Must be on the same object as the picker, which looks it up with GetComponent during setup.
  auto& scroll = go.AddComponent<ScrollRect>();
  scroll.content = &container;
  scroll.viewport = &root;
  scroll.horizontal = true;
  scroll.vertical = false;
  // The container is only 10 units wide and the panels lie outside it, so limits based on its size
  // would keep the end panels from the centre. The snap after a release brings the row back
  // instead.
  scroll.movementType = ScrollRect::MovementType::Unrestricted;
  scroll.scrollSensitivity = 0;  // the picker steps a panel a wheel notch instead

  auto& picker = go.AddComponent<ScrollSnapSystem>();
  picker.group = &group;
  picker.centerRef = &centre;
  picker.container = &container;
  // Runs once for each entry when the picker sets up, with the container as parent.
  picker.panelPrefab = Template<>([](Transform* parent) -> GameObject& { return BuildPanel(parent); });
  // The number of colours fixes the number of panels. A game mode past the fifth gets no panel,
  // because the picker skips indexes beyond its entries.
  static const std::array<const char*, 5> kPanelColours = {"#6B3A1E", "#3E4C63", "#7A5410", "#0F5C47", "#6E1538"};
  const auto& modes = CoinDatabase::Instance().GameModes();
  for (size_t i = 0; i < kPanelColours.size(); ++i) {
    ScrollSnapSystem::Panel entry;
    entry.topSprite = Art::Arena(static_cast<int>(i));
    entry.bgSprite = Sprite::RoundedRectangle(28, Color::Hex(kPanelColours[i]), Color(1, 1, 1, 0.35f), 4);
    // A missing mode leaves the entry's amounts at their defaults. Open reads the modes again, so
    // the amounts set here serve only until the first opening.
    if (i < modes.size() && modes[i].second) {
      entry.entryFeeAmount = modes[i].second->EntryFee;
      entry.prizeAmount = modes[i].second->WinAmount;
    }
    // The entries must be complete before the picker's setup, which creates the panels once and
    // does not look for later additions.
    picker.panels.push_back(entry);
  }

  // The listeners below hold this reference instead of a plain pointer, so a click after the
  // picker is destroyed does nothing.
  Ref<ScrollSnapSystem> self(picker);
  auto& previous = RoundButton(root, "Previous", "UI/previous.svg", {-250, -400}, 76);
  previous.onClick.AddListener([self] { if (self) self->MoveToPreviousButton(); });
  // Landscape has less height, so the arrows and the hint between them rise from -400 to -300
  // together.
  Place(Ui::AsRect(previous.gameObject()), {-250, -400}, {-250, -300});
  auto& next = RoundButton(root, "Next", "UI/next.svg", {250, -400}, 76);
  next.onClick.AddListener([self] { if (self) self->MoveToNextButton(); });
  Place(Ui::AsRect(next.gameObject()), {250, -400}, {250, -300});
  // The 360-wide hint reaches 180 units to each side, while the 76-unit arrows centred at 250
  // begin at 212, so 32 units stay free on both sides.
  auto& hint = Ui::Rect("Hint", root, {0.5f, 0.5f}, {0, -400}, {360, 40});
  Ui::Label(hint, "Swipe to choose, tap to play", 22, Palette::MutedText());
  Place(hint, {0, -400}, {0, -300});

  auto& close = Ui::Rect("Close", root, {1, 1}, {-56, -78}, {64, 64});
  // Leaves without choosing: Close runs the opener's close callback but not its selection
  // callback.
  Ui::PictureButton(close, Ui::Icons::Close).onClick.AddListener([self] {
    if (self) self->Close();
  });
  close.gameObject().AddComponent<ButtonSound>();
  Place(close, {-56, -78}, {-56, -60});
}

}  // namespace QuorKit::UI
