/*
 * Builds the login screens, the profile toast and the identity components in code, so that the
 * persistent scene needs no prepared layout for them. BuildIdentityParts runs first: it registers
 * the game pool and the server scripts, clears the static social state, adds the components and
 * then builds the screens with the login panels switched off. AddAuthenticationManager comes
 * afterwards because it finds both login screens by type and keeps references to them. The screens
 * hold no login logic: their builders fill in the fields of LoginPanel, InitialLoginMenu and
 * ProfileToastNotification and leave the behaviour to those components.
 */
#include "identity/identity_scene.h"

#include <iterator>

#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/notice.h"
#include "hub/toast/toast_notification.h"
#include "identity/authentication_manager.h"
#include "identity/avatar_fixers.h"
#include "identity/login_panel.h"
#include "identity/new_fb_login.h"
#include "identity/new_playfab_login.h"
#include "hub/game_management/game_manager.h"
#include "identity/server_scripts.h"
#include "identity/player_profile.h"
#include "identity/profile_presentation.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/widgets/ui_builder.h"

namespace IdentityAndSocial {

using namespace engine;
using Ui::Palette;

namespace {

constexpr int kLoginOrder = 960;         // over the dialog, under the toasts and the loading overlay
constexpr int kProfileToastOrder = 985;  // beside the hub's toast strip

constexpr int kIconColumns = 10;  // wide enough for a landscape screen
constexpr int kIconRows = 20;
// Both the spacing of the icons and the size of the wall come from this: 10 columns make 1300
// units across and 20 rows make 2600 units down.
constexpr float kIconPitch = 130;

// The wall's pictures: the app's game icons, in turn. When it starts, the wall puts the
// catalogue's own icons on its first tiles; the rest keep these.
constexpr const char* kWallIcons[] = {
    "Lobby/icons/ludo.svg",        "Lobby/icons/snakes_and_ladders.svg", "Puzzles/2048/icon.svg",
    "DotsAndBoxes/icon.svg",       "Puzzles/Riddles/icon.svg",           "Puzzles/PolygonMerge/icon.svg",
    "TicTacToe/icon.svg",          "SixteenBeads/icon.svg",              "ThreeBeads/icon.svg",
    "Domino/icon.svg",             "Puzzles/TileMatching/icon.svg",      "FourInARow/icon.svg",
    "Chess/icon.svg",              "Lobby/icons/carrom.svg",             "Lobby/icons/pen_fight.svg",
    "Lobby/icons/property_trading.svg"};
// Taken from the array, so a picture added there joins the cycle without another change. With the
// present 16, index 16 is the first picture again.
constexpr int kWallIconCount = static_cast<int>(std::size(kWallIcons));

// The wall behind the login window: rows of game icons rising endlessly. Rows repeat every
// half wall, so the jump back down is not seen.
void BuildIconWall(Transform& parent) {
  auto& wall = Ui::Rect("IconWall", parent, {0.5f, 0.5f}, {0, 0}, {kIconColumns * kIconPitch, kIconRows * kIconPitch});
  for (int r = 0; r < kIconRows; ++r) {
    // Rows hang from the wall's top edge, each centred in its own band: row 0 at -65, row 19 at
    // -2535. Together they fill the 2600 units exactly.
    auto& row = Ui::Rect("Row" + std::to_string(r), wall, {0.5f, 1}, {0, -kIconPitch * (r + 0.5f)}, {kIconColumns * kIconPitch, kIconPitch});
    // The picture index uses r % 10, so row 10 shows the same icons as row 0, which the rising
    // loop relies on. Within a half, each row starts three pictures on: row 1, column 0 takes
    // picture 3, and row 9, column 9 takes (27 + 9) % 16 = 4.
    for (int c = 0; c < kIconColumns; ++c) {
      // Columns are centred on the row, then even rows move 32.5 units left and odd rows 32.5
      // right, so neighbouring rows are half a pitch apart. Column 0 lands at -617.5 in even rows
      // and -552.5 in odd ones. Ten rows is an even number, so this stagger repeats with the half
      // wall too.
      const float x = (c - (kIconColumns - 1) / 2.0f) * kIconPitch + ((r % 2) ? kIconPitch / 4 : -kIconPitch / 4);
      auto& icon = Ui::Rect("Icon" + std::to_string(c), row, {0.5f, 0.5f}, {x, 0}, {104, 104});
      // Each row starts a few icons on, so no icon stands beside or under itself.
      auto& image = Ui::Picture(icon, kWallIcons[(r % (kIconRows / 2) * 3 + c) % kWallIconCount]);
      image.SetAlpha(0.55f);
    }
  }
  wall.gameObject().AddComponent<FBLogInBackground>();
  auto& rise = wall.gameObject().AddComponent<FBLogInIcon>();
  // The limits are 650 and -650, a travel of 1300 units or exactly ten rows. A change to the row
  // count or the pitch must keep that travel equal to the picture repeat, or the jump back would
  // show.
  rise.m_TopPosLimit = kIconRows * kIconPitch / 4;
  rise.m_DownPosLimit = -kIconRows * kIconPitch / 4;
  // Starts at the lower limit, so the first rise covers the whole travel. At either limit the wall
  // still covers 650 units above and below the centre.
  wall.SetAnchoredPosition({0, rise.m_DownPosLimit});
}

// Makes a button of the login window, placed by its height from the window's centre. It gets the
// click sound here but no action: LoginPanel::Show attaches that each time the window opens.
Button& WindowButton(RectTransform& window, const std::string& name, const std::string& label, Color fill, float y) {
  auto& rect = Ui::Rect(name, window, {0.5f, 0.5f}, {0, y}, {440, 84});
  auto& button = Ui::TextButton(rect, label, fill, 30);
  rect.gameObject().AddComponent<ButtonSound>();
  return button;
}

// The parts are created from back to front: backdrop, icon wall, dark shade, window. The
// LoginPanel component is added once its buttons and labels exist to be assigned.
void BuildLoginPanel() {
  auto& canvas = Ui::RootCanvas("LoginCanvas", kLoginOrder);
  auto& panelRect = Ui::Fill("LoginPanel", canvas.transform());
  auto& backdrop = Ui::Panel(Ui::Fill("Backdrop", panelRect), Palette::Backdrop());
  // The backdrop is decoration only. Taps outside the window are for the shade, which carries the
  // button that closes the panel.
  backdrop.raycastTarget = false;
  BuildIconWall(panelRect);
  auto& shade = Ui::Panel(Ui::Fill("BlackBackground", panelRect), Color(0.02f, 0.04f, 0.1f, 0.55f));
  shade.gameObject().AddComponent<ModalShade>();
  // Its listener is attached further down, since it needs the LoginPanel component that does not
  // exist yet.
  auto& tapToHide = shade.gameObject().AddComponent<Button>();

  auto& window = Ui::Rect("Window", panelRect, {0.5f, 0.5f}, {0, 0}, {600, 560});
  Ui::Panel(window, Palette::Window(), 28).gameObject().AddComponent<Outline>().effectColor = Palette::WindowEdge();
  Ui::Label(Ui::Rect("Heading", window, {0.5f, 1}, {0, -58}, {500, 70}), "WELCOME", 44, Palette::Accent(), TextAnchor::MiddleCenter,
            true);
  // Left empty because LoginPanel::Update writes the prompt while the panel is shown.
  auto& message = Ui::Label(Ui::Rect("Message", window, {0.5f, 1}, {0, -172}, {570, 110}), "", 28);
  // Placed over the run of spaces that LoginPanel::PromptText leaves after the bonus amount.
  // Moving the label, its font size or that text means moving the coin as well.
  auto& coinRect = Ui::Rect("Coin", window, {0.5f, 1}, {24, -156}, {32, 32});
  auto& coin = coinRect.gameObject().AddComponent<UIImage>();
  coin.SetSprite(LoadPicture(Ui::Icons::Coin));
  coin.preserveAspect = true;
  coin.raycastTarget = false;
  auto& login = WindowButton(window, "Login", "LOG IN WITH FACEBOOK", Palette::Neutral(), -50);
  auto& guest = WindowButton(window, "Guest", "PLAY AS GUEST", Color::Hex("#56607A"), -170);

  // The component sits on the object that holds the backdrop, wall, shade and window, so when it
  // switches its own object off they all go together.
  auto& panel = panelRect.gameObject().AddComponent<LoginPanel>();
  panel.m_LoginWithFacebookButton = &login;
  panel.m_GuestButton = &guest;
  panel.message = &message;
  panel.coin = &coinRect.gameObject();
  // The listener keeps a Ref instead of a plain reference, so a tap after the panel is destroyed
  // finds it empty and does nothing.
  Ref<LoginPanel> ref(panel);
  tapToHide.onClick.AddListener([ref] {
    if (ref) ref->OnBlackBackgroundClicked();
  });
  panelRect.gameObject().SetActive(false);
}

// The component lives on the canvas and not on the panel, so the menu object stays active while
// only m_Panel is switched on and off. The canvas is one order below the login window's.
void BuildInitialLoginMenu() {
  auto& canvas = Ui::RootCanvas("InitialLoginCanvas", kLoginOrder - 1);
  auto& menu = canvas.gameObject().AddComponent<InitialLoginMenu>();
  auto& panel = Ui::Fill("Panel", canvas.transform());
  Ui::Panel(panel, Palette::Backdrop());
  auto& rect = Ui::Rect("Login", panel, {0.5f, 0.5f}, {0, 0}, {440, 84});
  menu.m_LoginWithFacebookButton = &Ui::TextButton(rect, "LOG IN", Palette::Neutral(), 30);
  menu.m_ErrorText = &Ui::Label(Ui::Rect("Error", panel, {0.5f, 0.5f}, {0, -100}, {600, 60}), "", 26, Palette::Negative());
  menu.m_Panel = &panel.gameObject();
  panel.gameObject().SetActive(false);
}

void BuildProfileToast() {
  auto& canvas = Ui::RootCanvas("ProfileToastCanvas", kProfileToastOrder);
  // At the app's one toast place, rising from below the bottom edge.
  auto& target = Ui::Rect("ProfileToastTarget", canvas.transform(), {0.5f, 0}, {0, 188}, {10, 10});
  auto& place = target.gameObject().AddComponent<QuorKit::Utility::ToastPlace>();
  place.portrait = {0, 188};  // a taller strip, its lower edge where the plain toast's is
  place.landscape = {0, 162};
  // The strip is 120 high and centred 90 below the bottom edge, so its top is 30 units off screen
  // until the toast moves it towards the target.
  auto& strip = Ui::Rect("ProfileToast", canvas.transform(), {0.5f, 0}, {0, -90}, {660, 120});
  strip.gameObject().AddComponent<engine::Notice>();
  auto& panel = Ui::Panel(strip, Color::Hex("#14204A"), 24);
  panel.raycastTarget = false;
  panel.gameObject().AddComponent<Outline>().effectColor = Palette::WindowEdge();
  auto& pictureRect = Ui::Rect("Picture", strip, {0, 0.5f}, {66, 0}, {96, 96});
  auto& profileImage = pictureRect.gameObject().AddComponent<UIImage>();
  profileImage.SetSprite(LoadPicture("UI/seat_avatar.svg"));
  profileImage.preserveAspect = true;
  profileImage.raycastTarget = false;
  auto& iconRect = Ui::Rect("Icon", strip, {1, 0.5f}, {-52, 0}, {56, 56});
  auto& icon = iconRect.gameObject().AddComponent<UIImage>();
  icon.raycastTarget = false;
  icon.preserveAspect = true;
  auto& title = Ui::Label(Ui::Rect("Title", strip, {0.5f, 0.5f}, {10, 24}, {400, 40}), "", 26, Palette::Accent(), TextAnchor::MiddleLeft,
                          true);
  auto& text = Ui::Label(Ui::Rect("Text", strip, {0.5f, 0.5f}, {10, -22}, {400, 44}), "Profile Notification", 26, Palette::Text(),
                         TextAnchor::MiddleLeft);
  auto& toast = strip.gameObject().AddComponent<ProfileToastNotification>();
  toast.m_ProfilePicture = &profileImage;
  toast.m_IconIndicator = &icon;
  toast.m_TargetPoint = &target;
  toast.m_Text = &text;
  toast.m_TitleText = &title;
  // The icon image above was created without a picture; these entries supply one for each kind of
  // notice, with its heading and colour.
  toast.m_ProfileTypeEntities = {
      {ProfileNotifyType::NORMAL, "PROFILE", Palette::Text(), LoadPicture("UI/tick.svg")},
      {ProfileNotifyType::WARNING, "WARNING", Palette::Accent(), LoadPicture("UI/notice_warning.svg")},
      {ProfileNotifyType::ERROR, "ERROR", Color::Hex("#FF8A8A"), LoadPicture("UI/notice_error.svg")},
  };
}


// The local server keeps results for every catalogued game, named by its id.
nlohmann::json CatalogueGamePool() {
  // Without a game manager or a game list the pool is an empty array, not null. Games with an
  // empty id are left out, since the id serves as both name and key.
  nlohmann::json pool = nlohmann::json::array();
  const auto* gm = QuorKit::GameManagementSystem::GameManager::Instance;
  if (const auto* games = gm ? gm->AllGames() : nullptr)
    for (const auto& game : *games)
      if (game && !game->Id().empty())
        pool.push_back({{"GameName", game->Id()}, {"GameId", game->Id()}, {"LeaderBoardNames", {"Wins"}}});
  return pool;
}

}  // namespace

void BuildIdentityParts() {
  // The function is handed over, not its result, so the catalogue is read when the function is
  // called.
  SetDefaultGamePool(CatalogueGamePool);
  RegisterServerScripts();
  // The social state of an earlier run in this process is not this run's.
  NewFBLogin::ResetForNewRun();
  // Created after the reset above, so the new components start from cleared social state.
  auto& root = GameObject::Create("Identity");
  root.AddComponent<NewFBLogin>();
  root.AddComponent<NewPlayFabLogin>();
  root.AddComponent<PlayerProfile>();
  BuildInitialLoginMenu();
  BuildLoginPanel();
  BuildProfileToast();
  // The hub's panels show the player's seat through these hooks.
  if (auto* reveal = SceneManager::FindObjectOfType<QuorKit::UI::NewMatchMakigSystem>(true))
    reveal->gameObject().AddComponent<MatchmakingAvtFixer>();
  // A hook is added only where its panel is found, so the hub's panels have to be built before
  // this runs.
  if (auto* panel = SceneManager::FindObjectOfType<QuorKit::UI::GameEndPanel>(true))
    panel->gameObject().AddComponent<GameEndPanelAvtFixer>();
}

AuthenticationManager& AddAuthenticationManager() {
  auto& manager = GameObject::Create("AuthenticationManager").AddComponent<AuthenticationManager>();
  // The login panel was left inactive, so the search must include inactive objects. Both searches
  // run once, here: a screen built later would not be picked up.
  manager.m_InitialLoginPanel = SceneManager::FindObjectOfType<LoginPanel>(true);
  manager.m_InitialLoginMenu = SceneManager::FindObjectOfType<InitialLoginMenu>(true);
  return manager;
}

}  // namespace IdentityAndSocial
