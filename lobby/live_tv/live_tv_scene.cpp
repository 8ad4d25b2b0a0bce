/*
 * Builds the objects of the live TV feature in code and wires them together: the list window, the
 * create window, the joining overlay, the manager and the in-game banner. BuildLiveTVParts makes
 * the lobby side: it reads the game catalogue, builds both windows and the overlay, links the
 * list's button to the create window, then hands panels and configs to the manager.
 * BuildLiveBanner is a separate entry for a game's own scene. List tiles and game cards are not
 * made up front; they are stored as templates that the panels run when they need one.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/math/mathf.h"
#include "engine/render/draw_list.h"
#include "engine/render/picture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "hub/game_management/game_manager.h"
#include "lobby/live_tv/live_tv_manager.h"
#include "lobby/live_tv/live_tv_screens.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/widgets/ui_builder.h"

namespace LiveTV {

using namespace engine;
using Ui::Palette;
using QuorKit::GameManagementSystem::Game;
using QuorKit::GameManagementSystem::GameManager;

namespace {

// Canvas orders, higher on top: the create window (810) opens while the list (800) is still shown,
// so it has to lie above it, and the joining overlay (940) covers both.
constexpr int kListOrder = 800;
constexpr int kCreateOrder = 810;
constexpr int kAdvanceOrder = 940;
constexpr int kBannerOrder = 700;

// ---- templates ----

UIImage& Picture_(RectTransform& rt, const Picture& sprite) {
  // Shared setup for pictures that are only looked at: the aspect ratio is kept, and presses pass
  // through to whatever lies beneath. The sprite may be null, as in BuildTile, where the art
  // arrives later.
  auto& image = rt.gameObject().AddComponent<UIImage>();
  image.SetSprite(sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

// A card of the create panel; its last child is the selection mark.
GameObject& BuildCreateButton(Transform* parent, const std::string& title, const Picture& art) {
  auto& card = Ui::AsRect(GameObject::Create<RectTransform>("Game_" + title, parent));
  card.SetSizeDelta({250, 300});
  Ui::Panel(card, Color::Hex("#24386F"), 22);
  card.gameObject().AddComponent<Button>();
  card.gameObject().AddComponent<ButtonSound>();
  card.gameObject().AddComponent<UI::CreateGameIcons>();
  Picture_(Ui::Rect("Art", card, {0.5f, 1}, {0, -110}, {170, 170}), art);
  Ui::Label(Ui::Rect("Name", card, {0.5f, 0}, {0, 50}, {230, 50}), title, 30, Palette::Text(),
            TextAnchor::MiddleCenter, true)
      .raycastTarget = false;
  // Made after the art and the name, because GameCreatePanel::Select finds the mark as the card's
  // last child. A child added to the card after it would be toggled in its place.
  auto& mark = Ui::Fill("Selected", card, -6);
  auto& ring = Ui::Panel(mark, Color::white(), 26);
  // A clear fill with an accent border, so the ring frames the card without hiding it.
  ring.SetSprite(Sprite::RoundedRectangle(26, Color::clear(), Palette::Accent(), 6));
  ring.raycastTarget = false;
  Ui::Picture(Ui::Rect("Tick", mark, {1, 1}, {-16, -16}, {52, 52}), "UI/tick.svg");
  mark.gameObject().SetActive(false);
  return card.gameObject();
}

// Builds a round portrait from two stacked rects: an accent disc of 68 and a picture inset by 4 on
// each side, so 60 across, which leaves a thin coloured rim. The inner image is returned, since
// that is the one whose sprite SetUp replaces.
UIImage& Avatar(RectTransform& parent, const std::string& name, Vector2 position) {
  auto& rt = Ui::Rect(name, parent, {0, 0.5f}, position, {68, 68});
  auto& edge = Ui::Panel(rt, Palette::Accent());
  edge.SetSprite(Sprite::Circle());
  edge.raycastTarget = false;
  // White, so the seat's picture shows in its own colours.
  auto& image = Ui::Panel(Ui::Fill("Picture", rt, 4), Color::white());
  // Shown until SetUp supplies a profile picture, and kept if the profile has none.
  image.SetSprite(LoadPicture("UI/seat_avatar.svg"));
  image.raycastTarget = false;
  return image;
}

// A button of the app's icon set on a rounded plate.
engine::Button& IconButton(RectTransform& rt, std::string_view icon) {
  Ui::Panel(rt, Palette::Neutral(), 16);
  Ui::Picture(Ui::Fill("Icon", rt, 10), icon);
  return rt.gameObject().AddComponent<engine::Button>();
}

// Shared by the list heading, the tiles, the overlay and the banner, so a change of size here
// affects all of them. The radius of 15 is half the height of 30, which makes the ends fully
// round.
RectTransform& LivePill(Transform& parent, Vector2 anchor, Vector2 position) {
  auto& pill = Ui::Rect("LivePill", parent, anchor, position, {76, 30});
  Ui::Panel(pill, Palette::Negative(), 15).raycastTarget = false;
  Ui::Label(Ui::Fill("Text", pill), "LIVE", 18, Palette::Text(), TextAnchor::MiddleCenter, true);
  return pill;
}

// Builds one row of the list and stores in its GameShowVisual the parts that SetUp fills in later;
// the count of 0 and the empty title are placeholders until then. The width of 600 is the list's
// 620 less the layout's padding of 10 on either side.
GameObject& BuildTile(Transform* parent) {
  auto& tile = Ui::AsRect(GameObject::Create<RectTransform>("GameShowVisual", parent));
  tile.SetSizeDelta({600, 150});
  Ui::Panel(tile, Color::Hex("#24386F"), 20).raycastTarget = false;
  auto& visual = tile.gameObject().AddComponent<UI::GameShowVisual>();

  auto& art = Ui::Rect("Art", tile, {0, 0.5f}, {78, 0}, {120, 120});
  // No art yet: SetUp takes it from the live's config entry.
  visual.m_GameArt = &Picture_(art, nullptr);
  LivePill(art, {0, 1}, {30, -4});

  visual.m_ProfileImage1 = &Avatar(tile, "Player1", {196, 18});
  // The x of 251 is midway between the portraits at 196 and 306. These are 68 wide, so the gap
  // runs from 230 to 272 and the 40 wide text just fits.
  Ui::Label(Ui::Rect("Vs", tile, {0, 0.5f}, {251, 18}, {40, 40}), "VS", 22, Palette::Accent(),
            TextAnchor::MiddleCenter, true);
  visual.m_ProfileImage2 = &Avatar(tile, "Player2", {306, 18});
  // Clear of the game's picture: long names take a smaller size.
  visual.m_GameTitle = &Ui::Fit(Ui::Label(Ui::Rect("Players", tile, {0, 0.5f}, {251, -44}, {206, 30}), "", 18,
                                          Palette::MutedText()),
                                13);

  auto& viewers = Ui::Rect("Viewers", tile, {1, 0.5f}, {-92, 34}, {150, 40});
  auto& dot = Ui::Rect("Dot", viewers, {0, 0.5f}, {12, 0}, {14, 14});
  Ui::Panel(dot, Palette::Negative()).SetSprite(Sprite::Circle());
  visual.m_ViewersCount = &Ui::Label(Ui::Rect("Count", viewers, {0, 0.5f}, {58, 0}, {70, 40}), "0", 26,
                                     Palette::Text(), TextAnchor::MiddleLeft, true);
  Ui::Label(Ui::Rect("Watching", tile, {1, 0.5f}, {-92, 8}, {150, 24}), "watching", 18, Palette::MutedText());

  auto& watch = Ui::Rect("Watch", tile, {1, 0.5f}, {-92, -38}, {150, 56});
  // Has no listener yet; SetUp adds one bound to the tile's live.
  visual.m_WatchLiveButton = &Ui::TextButton(watch, "WATCH", Palette::Positive(), 26);
  watch.gameObject().AddComponent<ButtonSound>();
  return tile.gameObject();
}

Text& Title(RectTransform& window, const std::string& text, float y) {
  return Ui::Label(Ui::Rect("Heading", window, {0.5f, 1}, {0, y}, {520, 64}), text, 40, Palette::Accent(),
                   TextAnchor::MiddleCenter, true);
}

Button& CloseButton(RectTransform& window) {
  auto& close = Ui::Rect("Close", window, {1, 1}, {-40, -40}, {56, 56});
  auto& button = Ui::PictureButton(close, Ui::Icons::Close);
  close.gameObject().AddComponent<ButtonSound>();
  return button;
}

// The shade is added before the window so that it is drawn behind it. Both go under the root
// passed in, so a panel shows or hides the two with one SetActive call.
RectTransform& Window(Transform& root, Vector2 size) {
  Ui::Shade(root);
  auto& window = Ui::Rect("Window", root, {0.5f, 0.5f}, {0, 0}, size);
  Ui::Panel(window, Palette::Window(), 28).gameObject().AddComponent<Outline>().effectColor = Palette::WindowEdge();
  return window;
}

// Builds the list window closed and returns its component. The CREATE LIVE button goes back
// through createButton without a listener, because the window it opens is built after this one.
UI::GameShowPanel& BuildShowPanel(Button*& createButton) {
  auto& canvas = Ui::RootCanvas("LiveTVCanvas", kListOrder);
  auto& root = Ui::Fill("GameShowPanel", canvas.transform());
  auto& panel = root.gameObject().AddComponent<UI::GameShowPanel>();
  auto& parent = Ui::Fill("Panel", root);
  // Only this child is switched on and off. The component sits on the root above it, so its Update
  // goes on refreshing the list while the window is closed.
  panel.m_Parent = &parent.gameObject();

  auto& window = Window(parent, {660, 1120});
  LivePill(window, {0.5f, 1}, {-150, -56});
  Title(window, "LIVE TV", -56);
  Ui::Label(Ui::Rect("Subtitle", window, {0.5f, 1}, {0, -110}, {560, 36}), "Watch a match or stream your own", 24,
            Palette::MutedText());
  // A checked reference is captured instead of a raw one, so a press after the panel is gone does
  // nothing.
  Ref<UI::GameShowPanel> self(panel);
  CloseButton(window).onClick.AddListener([self] {
    if (self) self->Hide();
  });

  auto& view = Ui::Rect("Scroll", window, {0.5f, 0.5f}, {0, -10}, {620, 820});
  Ui::Panel(view, Color(0, 0, 0, 0.25f), 20);
  view.gameObject().AddComponent<RectMask>();
  // The height of 10 is only a start value: the fitter below replaces it with what the layout
  // needs. Two tiles give 10 + 150 + 12 + 150 + 10 = 332.
  auto& content = Ui::Rect("Content", view, {0.5f, 1}, {0, 0}, {620, 10});
  // With anchor and pivot both at the top, the content grows downwards from the view's upper edge
  // as tiles are added.
  content.SetPivot({0.5f, 1});
  content.SetAnchoredPosition({0, 0});
  auto& layout = content.gameObject().AddComponent<VerticalLayoutGroup>();
  layout.spacing = 12;
  layout.padding = {10, 10, 10, 10};
  layout.childAlignment = TextAnchor::UpperCenter;
  content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // Five tiles take 818 of the view's 820, so scrolling matters from the sixth tile on.
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.content = &content;
  scroll.viewport = &view;
  scroll.horizontal = false;
  scroll.movementType = ScrollRect::MovementType::Clamped;
  // A child of the view and not of the content, so the layout does not place it among the tiles
  // and it does not scroll.
  auto& empty = Ui::Rect("Empty", view, {0.5f, 0.5f}, {0, 0}, {560, 80});
  Ui::Label(empty, "Looking for live matches...", 26, Palette::MutedText());
  panel.m_EmptyNote = &empty.gameObject();
  panel.m_ContentParent = &content;
  // Runs BuildTile each time Refresh instantiates it, once for each live that has no tile yet.
  panel.m_GameShowVisual = Template<>([](Transform* p) -> GameObject& { return BuildTile(p); });

  auto& create = Ui::Rect("Create", window, {0.5f, 0}, {0, 64}, {380, 80});
  createButton = &Ui::TextButton(create, "CREATE LIVE", Palette::Accent(), 32, Palette::Backdrop());
  create.gameObject().AddComponent<ButtonSound>();
  parent.gameObject().SetActive(false);
  return panel;
}

// Builds the create window around an empty row, which GameCreatePanel::Show fills with cards each
// time it opens. Unlike the list window it is returned active; the component's Start closes it.
UI::GameCreatePanel& BuildCreatePanel() {
  auto& canvas = Ui::RootCanvas("LiveTVCreateCanvas", kCreateOrder);
  auto& root = Ui::Fill("GameCreatePanel", canvas.transform());
  auto& panel = root.gameObject().AddComponent<UI::GameCreatePanel>();
  auto& parent = Ui::Fill("Panel", root);
  panel.m_Parent = &parent.gameObject();

  auto& window = Window(parent, {620, 720});
  Title(window, "CREATE LIVE", -56);
  Ui::Label(Ui::Rect("Subtitle", window, {0.5f, 1}, {0, -110}, {540, 36}), "Pick a game to stream against a bot", 24,
            Palette::MutedText());
  Ref<UI::GameCreatePanel> self(panel);
  CloseButton(window).onClick.AddListener([self] {
    if (self) self->Hide();
  });

  // Two cards of 250 and a spacing of 30 take 530 of the 560, so a third game would need a wider
  // row or smaller cards.
  auto& games = Ui::Rect("Games", window, {0.5f, 0.5f}, {0, 10}, {560, 320});
  auto& layout = games.gameObject().AddComponent<HorizontalLayoutGroup>();
  layout.spacing = 30;
  layout.childAlignment = TextAnchor::MiddleCenter;
  panel.m_ContentParent = &games;

  auto& create = Ui::Rect("Create", window, {0.5f, 0}, {0, 80}, {360, 84});
  Ui::TextButton(create, "CREATE", Palette::Positive(), 34).onClick.AddListener([self] {
    if (self) self->OnClickCreateGame();
  });
  create.gameObject().AddComponent<ButtonSound>();
  return panel;
}

// Returns the full-screen overlay still active; BuildLiveTVParts switches it off after handing it
// to the manager.
GameObject& BuildTimeAdvance() {
  auto& canvas = Ui::RootCanvas("LiveTimeAdvanceCanvas", kAdvanceOrder);
  auto& overlay = Ui::Fill("LiveTimeAdvance", canvas.transform());
  Ui::Panel(overlay, Color(0.02f, 0.05f, 0.14f, 0.82f));
  LivePill(overlay, {0.5f, 0.5f}, {0, 90});
  Ui::Label(Ui::Rect("Text", overlay, {0.5f, 0.5f}, {0, 20}, {640, 70}), "Joining the live match...", 38,
            Palette::Text(), TextAnchor::MiddleCenter, true);
  Ui::Label(Ui::Rect("Hint", overlay, {0.5f, 0.5f}, {0, -36}, {640, 40}), "Catching up with the play", 26,
            Palette::MutedText());
  return overlay.gameObject();
}

// Null entries are skipped and the first match wins. A null list or an unknown id gives nullptr,
// which the caller takes as a game that is not offered.
std::shared_ptr<const Game> FindGame(const std::vector<std::shared_ptr<const Game>>* games, const std::string& id) {
  if (!games) return nullptr;
  for (const auto& g : *games)
    if (g && g->Id() == id) return g;
  return nullptr;
}

}  // namespace

// Lists the games that can have a live, in the fixed order ludo, carrom. Lives refer to their
// entry by its index here, and that index depends on the catalogue: without ludo, carrom moves
// from 1 to 0. A null catalogue gives an empty list, not a null pointer.
std::shared_ptr<LiveTVConfigs> DefaultLiveTVConfigs(const std::vector<std::shared_ptr<const Game>>* games) {
  auto configs = std::make_shared<LiveTVConfigs>();
  struct Entry {
    const char* key;
    const char* title;
  };
  // The key serves as the catalogue id, as the GameName in analytics events and, for a game
  // without an icon, in the fallback path: ludo gives Lobby/icons/ludo.svg.
  for (const Entry& e : {Entry{"ludo", "LUDO"}, Entry{"carrom", "CARROM"}}) {
    // A live is offered only for a game the catalogue holds, so every live can be opened.
    auto game = FindGame(games, e.key);
    if (!game) continue;
    // A live's picture is its game's own lobby icon.
    const Picture art = LoadPicture(game->Icon().empty() ? "Lobby/icons/" + std::string(e.key) + ".svg" : game->Icon());
    auto data = std::make_shared<ExampleGameLiveTVObject>();
    data->GameName = e.key;
    data->GameShowArt = art;
    // Moved only now, because the icon path above is still read from game.
    data->game = std::move(game);
    // Title and art are captured by value, since the template runs each time the create window
    // opens, after this loop has ended.
    const std::string title = e.title;
    data->CreateGameButton =
        Template<>([title, art](Transform* p) -> GameObject& { return BuildCreateButton(p, title, art); });
    configs->LiveDataObjects.push_back(std::move(data));
  }
  return configs;
}

// Assembles the lobby side: panels first, then the manager that receives them. The catalogue is
// read once, here, so a GameManager with its template must already exist for any game to be
// offered.
void BuildLiveTVParts() {
  auto& go = GameObject::Create("LiveTVManager");
  auto* gm = SceneManager::FindObjectOfType<GameManager>(true);
  // Stays null without a manager or a template; the configs then come out empty and the create
  // window has no cards.
  const auto* games = gm && gm->m_AppTemplate ? &gm->m_AppTemplate->AllGames() : nullptr;
  Button* createButton = nullptr;
  auto& show = BuildShowPanel(createButton);
  auto& create = BuildCreatePanel();
  Ref<UI::GameCreatePanel> createRef(create);
  // BuildShowPanel set createButton, so it has to run before this line. The list stays open
  // beneath the create window.
  createButton->onClick.AddListener([createRef] {
    if (createRef) createRef->Show();
  });
  auto& advance = BuildTimeAdvance();
  auto& manager = go.AddComponent<LiveTVManager>();
  // The configs keep shared pointers to the games, so they do not depend on the catalogue's list
  // after this call.
  manager.m_liveTVConfigs = DefaultLiveTVConfigs(games);
  manager.m_GameShowPanel = &show;
  manager.m_GameCreatePanel = &create;
  manager.m_LiveTimeAdvance = &advance;
  advance.SetActive(false);
}

namespace UI {

// The banner does not end a live by itself: it asks for confirmation, raises its back event and,
// for a live the player created, goes to the lobby. Ending the live is up to the subscriber.
LiveBannerUI& BuildLiveBanner(Transform* parent) {
  auto& canvas = Ui::RootCanvas("LiveBannerCanvas", kBannerOrder, parent);
  auto& root = Ui::Fill("LiveBanner", canvas.transform());
  auto& banner = root.gameObject().AddComponent<LiveBannerUI>();
  // Stretched across the top, so it fits a portrait and a landscape screen alike.
  auto& strip = Ui::Rect("Banner", root, {0.5f, 1}, {0, -50}, {0, 88});
  strip.SetAnchorMin({0, 1});
  strip.SetAnchorMax({1, 1});
  // The anchors now span the parent's width, so this size is relative: -24 turns a parent of 720
  // into a strip of 696. The centre lies 56 down and half the height is 44, which leaves a margin
  // of 12 at the top as at both sides.
  strip.SetSizeDelta({-24, 88});
  strip.SetAnchoredPosition({0, -56});
  Ui::Panel(strip, Color(0.04f, 0.08f, 0.2f, 0.88f), 24).gameObject().AddComponent<Outline>().effectColor =
      Palette::WindowEdge();
  // Only the strip is switched, so the component on the root keeps updating while the banner is
  // hidden.
  banner.m_Perent = &strip.gameObject();

  auto& back = Ui::Rect("Back", strip, {0, 0.5f}, {50, 0}, {68, 64});
  banner.m_BackBtn = &IconButton(back, Ui::Icons::Back);
  back.gameObject().AddComponent<ButtonSound>();

  auto& centre = Ui::Rect("Centre", strip, {0.5f, 0.5f}, {0, 0}, {360, 64});
  // The row places its children itself, so the zero positions given to them below are
  // placeholders. Widths follow the content, which keeps the group centred when the count gains a
  // digit.
  auto& row = centre.gameObject().AddComponent<HorizontalLayoutGroup>();
  row.spacing = 12;
  row.childAlignment = TextAnchor::MiddleCenter;
  row.childControlWidth = true;
  LivePill(centre, {0.5f, 0.5f}, {0, 0});
  auto& dot = Ui::Rect("Dot", centre, {0.5f, 0.5f}, {0, 0}, {14, 14});
  Ui::Panel(dot, Palette::Negative()).SetSprite(Sprite::Circle());
  auto& count = Ui::Label(Ui::Rect("Count", centre, {0.5f, 0.5f}, {0, 0}, {60, 50}), "0", 30, Palette::Text(),
                          TextAnchor::MiddleCenter, true);
  // Keeps the number on one line while the row resizes around it.
  count.wrap = false;
  banner.m_ViewCouter = &count;
  auto& watching = Ui::Label(Ui::Rect("Watching", centre, {0.5f, 0.5f}, {0, 0}, {110, 40}), "watching", 22,
                             Palette::MutedText());
  watching.wrap = false;

  auto& settings = Ui::Rect("Settings", strip, {1, 0.5f}, {-50, 0}, {68, 64});
  banner.m_SettingsBtn = &IconButton(settings, Ui::Icons::Settings);
  settings.gameObject().AddComponent<ButtonSound>();
  strip.gameObject().SetActive(false);
  return banner;
}

}  // namespace UI

}  // namespace LiveTV
