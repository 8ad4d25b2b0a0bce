/*
 * Builds the lobby screen in code: the data objects, the header, ribbon, scrolling list and
 * footer, and the windows that open over them. BuildLobbyScene runs the steps, and each Build
 * function creates its objects under a parent and hands the parts that change at run time to a
 * component, mostly the LobbyController. Tiles are not placed in the menus here; the controller
 * receives factory functions that make one under a given parent. Creation order matters
 * throughout, because later siblings draw over earlier ones and some builders need objects that
 * others have already made.
 */
#include "lobby/lobby_scene.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/ui/input_field.h"
#include "engine/render/picture.h"
#include "engine/ui/layout.h"
#include "engine/ui/notice.h"
#include "hub/coins/coin_database.h"
#include "hub/coins/coin_ui_sync.h"
#include "hub/game_management/game_manager.h"
#include "hub/rewards/spin_wheel_system.h"
#include "hub/settings/settings_popup.h"
#include "lobby/choice_menu.h"
#include "lobby/lobby_art.h"
#include "lobby/lobby_controller.h"
#include "lobby/search_menu.h"
#include "lobby/side_panels.h"
#include "ui_kit/app_services/app_services.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/widgets/ui_builder.h"

namespace QuorLobbyV2 {

using namespace engine;
using Ui::Palette;

namespace {

// The three bar heights also set the list's margins in BuildList, so a change here moves both the
// bar and the list's edge.
constexpr float kHeaderHeight = 200;
constexpr float kRibbonHeight = 96;
constexpr float kFooterHeight = 120;
// Two full rows of the four-column result grid in BuildSearch.
constexpr int kSearchTiles = 8;
// Two cells fit a 720-wide section: 20 of left padding, 335, a gap of 10 and 335 come to 700.
const Vector2 kGridCell = {335, 250};

Color Card() { return Color::Hex("#22366E"); }
Color CardDark() { return Color::Hex("#16254F"); }

// A strip across the parent at its top (fromTop) or bottom, `offset` from that edge.
RectTransform& Band(const std::string& name, Transform& parent, bool fromTop, float offset, float height) {
  // The anchors stretch the band across the parent, so a width delta of 0 means the full width.
  // Pivot and anchor sit on the same edge, which makes offset the distance between the two edges,
  // and the sign flips at the top because y grows upwards. From the top, an offset of 212 and a
  // height of 96 cover 212 to 308 below the edge.
  auto& rt = Ui::Fill(name, parent);
  const float y = fromTop ? 1.0f : 0.0f;
  rt.SetAnchors({0, y}, {1, y});
  rt.SetPivot({0.5f, y});
  rt.SetSizeDelta({0, height});
  rt.SetAnchoredPosition({0, fromTop ? -offset : offset});
  return rt;
}

// A rectangle hung from the parent's top-left corner.
RectTransform& TopLeft(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
  // Callers give y as a distance downwards, so {28, 12} becomes an anchored position of {28, -12}.
  auto& rt = Ui::Rect(name, parent, {0, 1}, {}, size);
  rt.SetPivot({0, 1});
  rt.SetAnchoredPosition({position.x, -position.y});
  return rt;
}

// Adds the click sound along with the button. This and the two helpers below are how buttons here
// get their sound; the search shade and the profile panel add a bare Button and so have no
// ButtonSound.
Button& SoundButton(RectTransform& rt) {
  auto& button = rt.gameObject().AddComponent<Button>();
  rt.gameObject().AddComponent<ButtonSound>();
  return button;
}

Button& PictureSoundButton(RectTransform& rt, const char* picture) {
  auto& button = Ui::PictureButton(rt, picture);
  rt.gameObject().AddComponent<ButtonSound>();
  return button;
}

Button& LabelButton(RectTransform& rt, const std::string& label, Color fill, int size) {
  auto& button = Ui::TextButton(rt, label, fill, size);
  rt.gameObject().AddComponent<ButtonSound>();
  return button;
}

// A clear, touchable image, so a scroll view or a shade takes touches where it draws nothing.
UIImage& Catcher(RectTransform& rt) {
  auto& image = rt.gameObject().AddComponent<UIImage>();
  image.SetColor(Color::clear());
  return image;
}

Text& Glyph(RectTransform& rt, const std::string& text, int size, Color color = Palette::Text()) {
  return Ui::Label(rt, text, size, color, TextAnchor::MiddleCenter, true);
}

// ---- Tiles

// The grid tile: a gradient card with the icon, the name and a play pill.
GameObject& GridTile(Transform* parent, bool featured) {
  // One builder serves both looks: the wide tile puts the icon on the left with the text beside
  // it, the grid tile stacks icon, name and pill. Both fill the same FeaturedGameButton fields, so
  // code that drives a tile needn't know which shape it has.
  const Vector2 size = featured ? Vector2{560, 240} : kGridCell;
  auto& rt = Ui::AsRect(GameObject::Create<RectTransform>(featured ? "FeaturedTile" : "GameTile", parent));
  rt.SetSizeDelta(size);
  auto& card = Ui::Panel(rt, Color::white(), 26);
  auto& gradient = rt.gameObject().AddComponent<Gradient>();
  gradient.SetVertical(StyleColour(ButtonStyle::BLUE, true), StyleColour(ButtonStyle::BLUE, false));
  (void)card;
  auto& button = SoundButton(rt);
  auto& tile = rt.gameObject().AddComponent<FeaturedGameButton>();
  tile.m_Button = &button;
  tile.BoardGameBackground = &gradient;

  const float iconSize = featured ? 150 : 120;
  // On the wide tile the icon is centred at 110 and 150 across, so it ends at 185, clear of the
  // name box that starts at 220.
  auto& iconRt = featured ? Ui::Rect("Icon", rt, {0, 0.5f}, {110, 10}, {iconSize, iconSize})
                          : Ui::Rect("Icon", rt, {0.5f, 1}, {0, -84}, {iconSize, iconSize});
  auto& shadow = Ui::Panel(Ui::Rect("Shadow", iconRt, {0.5f, 0.5f}, {0, -6}, {iconSize, iconSize}), Color(0, 0, 0, 0.25f), 24);
  // Decoration is taken out of touch hits, so a press on it reaches the card that carries the
  // button.
  shadow.raycastTarget = false;
  auto& icon = Ui::Panel(Ui::Fill("Picture", iconRt), Color::white(), 24);
  icon.raycastTarget = false;
  tile.IconImage = &icon;
  // The letters are a child of the picture, so they draw over it and move with it. They start
  // empty.
  tile.IconLetters = &Glyph(Ui::Fill("Letters", icon.transform()), "", featured ? 64 : 52);

  if (featured) {
    // The box is 320 wide around 380, so it ends at 540 inside the 560-wide card.
    tile.NameText = &Ui::Label(Ui::Rect("Name", rt, {0, 0.5f}, {380, 26}, {320, 84}), "", 32, Palette::Text(),
                               TextAnchor::MiddleLeft, true);
    Ui::Fit(*tile.NameText, 20);
    Ui::Label(Ui::Rect("Tag", rt, {0, 0.5f}, {380, 88}, {320, 30}), "FEATURED", 20, Color::Hex("#FFE9A8"),
              TextAnchor::MiddleLeft, true);
    auto& play = Ui::Rect("Play", rt, {0, 0.5f}, {320, -50}, {180, 60});
    tile.m_PlayNowBackground = &Ui::Panel(play, Palette::Accent(), 30);
    tile.m_PlayNowBackground->raycastTarget = false;
    Glyph(Ui::Rect("Text", play, {0.5f, 0.5f}, {-16, 0}, {110, 60}), "PLAY", 26, Color::Hex("#3A2600"));
    Ui::Picture(Ui::Rect("Mark", play, {0.5f, 0.5f}, {54, 0}, {36, 36}), "UI/play.svg");
  } else {
    // Above the PLAY pill: a long name takes a smaller size, on one line or two, rather than run onto it.
    tile.NameText = &Ui::Label(Ui::Rect("Name", rt, {0.5f, 0}, {0, 62}, {310, 44}), "", 28, Palette::Text(),
                               TextAnchor::MiddleCenter, true);
    Ui::Fit(*tile.NameText, 16);
    auto& play = Ui::Rect("Play", rt, {0.5f, 0}, {0, 24}, {130, 34});
    tile.m_PlayNowBackground = &Ui::Panel(play, Color(0, 0, 0, 0.28f), 17);
    tile.m_PlayNowBackground->raycastTarget = false;
    Glyph(Ui::Fill("Text", play), "PLAY", 20, Palette::Accent());
  }
  auto& effect = rt.gameObject().AddComponent<ButtonEffect>();
  effect.m_EffectType = featured ? ButtonEffectType::ROTATION : ButtonEffectType::SCALE;
  return rt.gameObject();
}

// The cross-promotion tile at the end of the all-games grid.
GameObject& PromoTile(Transform* parent) {
  // Shares the grid cell's size and layout so it lines up with the game tiles, but carries no game
  // button component. No click listener is set here either; the controller gets the promotion's
  // address separately as m_CrossPromoUrl.
  auto& rt = Ui::AsRect(GameObject::Create<RectTransform>("CarromPromo", parent));
  rt.SetSizeDelta(kGridCell);
  Ui::Panel(rt, Color::Hex("#2B1A55"), 26).gameObject().AddComponent<Outline>().effectColor = Palette::Accent();
  SoundButton(rt);
  auto& board = Ui::Panel(Ui::Rect("Board", rt, {0.5f, 1}, {0, -84}, {120, 120}), Color::white());
  board.SetSprite(LoadPicture("Lobby/icons/carrom.svg"));
  board.raycastTarget = false;
  Ui::Fit(Ui::Label(Ui::Rect("Name", rt, {0.5f, 0}, {0, 62}, {310, 44}), "Carrom Pro", 28, Palette::Text(),
                    TextAnchor::MiddleCenter, true),
          16);
  auto& get = Ui::Rect("Get", rt, {0.5f, 0}, {0, 24}, {150, 34});
  Ui::Panel(get, Palette::Accent(), 17).raycastTarget = false;
  Glyph(Ui::Fill("Text", get), "DOWNLOAD", 18, Color::Hex("#3A2600"));
  return rt.gameObject();
}

// A picture that fails to load is skipped, so the result can hold fewer than four entries and a
// colour's index isn't fixed. Code that picks from it should go by its size.
std::vector<Picture> AddSlotPictures() {
  std::vector<Picture> out;
  for (const char* c : {"blue", "green", "purple", "orange"})
    if (auto slot = LoadPicture(std::string("Lobby/icons/add_slot_") + c + ".svg")) out.push_back(slot);
  return out;
}

// The icon with its initials and the name under it, shared by the small tiles.
void TileFace(RectTransform& rt, GameButton& tile, Vector2 iconAt, float iconSize, int letterSize, Vector2 nameAt,
              float nameWidth, int nameSize) {
  // Fills only the icon, letters and name fields of the tile; the caller sets the button and any
  // background. The icon hangs from the top edge and the name stands on the bottom edge, so the
  // offsets have to keep the two apart for the tile's height: with 190, an icon of 110 at -70 ends
  // 125 down and the name begins 136 down.
  auto& iconRt = Ui::Rect("Icon", rt, {0.5f, 1}, iconAt, {iconSize, iconSize});
  auto& icon = Ui::Panel(iconRt, Color::white(), 22);
  icon.raycastTarget = false;
  tile.IconImage = &icon;
  tile.IconLetters = &Glyph(Ui::Fill("Letters", iconRt), "", letterSize);
  tile.NameText = &Ui::Label(Ui::Rect("Name", rt, {0.5f, 0}, nameAt, {nameWidth, 44}), "", nameSize, Palette::Text(),
                             TextAnchor::MiddleCenter, true);
  Ui::Fit(*tile.NameText, 12);
}

GameObject& ChoiceTile(Transform* parent) {
  auto& rt = Ui::AsRect(GameObject::Create<RectTransform>("ChoiceTile", parent));
  rt.SetSizeDelta({150, 190});
  Ui::Panel(rt, CardDark(), 22);
  auto& button = SoundButton(rt);
  // The remove button must not be the tile's own child handler, so the tile is built first.
  auto& tile = rt.gameObject().AddComponent<YourChoiceButton>();
  tile.m_Button = &button;
  tile.m_AddChoiceSprites = AddSlotPictures();
  TileFace(rt, tile, {0, -70}, 110, 46, {0, 32}, 140, 21);
  // Added after the face, so the button draws over the corner of the tile. It starts hidden, and
  // the tile holds the pointer needed to show it.
  auto& remove = Ui::Rect("Remove", rt, {1, 1}, {-16, -16}, {44, 44});
  tile.m_RemoveButton = &PictureSoundButton(remove, Ui::Icons::Close);
  remove.gameObject().SetActive(false);
  return rt.gameObject();
}

GameObject& PickTile(Transform* parent) {
  auto& rt = Ui::AsRect(GameObject::Create<RectTransform>("PickTile", parent));
  rt.SetSizeDelta({200, 220});
  Ui::Panel(rt, Card(), 22);
  auto& group = rt.gameObject().AddComponent<CanvasGroup>();
  auto& button = SoundButton(rt);
  auto& tile = rt.gameObject().AddComponent<SelectChoiceGameButton>();
  tile.m_Button = &button;
  tile.m_CanvasGroup = &group;
  // The selected look comes in two parts around the face: this background is made before TileFace,
  // so it lies behind the icon, and the tick is made after it, so it lies on top.
  auto& selected = Ui::Fill("Selected", rt);
  auto& bg = Ui::Panel(selected, Color::Hex("#1E6B3A"), 22);
  bg.raycastTarget = false;
  selected.gameObject().AddComponent<Outline>().effectColor = Palette::Positive();
  tile.m_SelectedBG = &selected.gameObject();
  TileFace(rt, tile, {0, -82}, 120, 50, {0, 34}, 190, 22);
  auto& mark = Ui::Rect("Mark", rt, {1, 1}, {-24, -24}, {44, 44});
  Ui::Picture(mark, "UI/tick.svg");
  tile.m_SelectedMark = &mark.gameObject();
  // A new tile starts unselected; the background and the tick have to be switched together to keep
  // the two in agreement.
  selected.gameObject().SetActive(false);
  mark.gameObject().SetActive(false);
  return rt.gameObject();
}

std::vector<Picture> StyleCards() {
  // The order is fixed, so an index into this list names the same colour on each tile. RecentTile
  // starts with the blue one, which is entry 0.
  std::vector<Picture> out;
  for (ButtonStyle s : {ButtonStyle::BLUE, ButtonStyle::GREEN, ButtonStyle::PURPLE, ButtonStyle::RED})
    out.push_back(Sprite::RoundedRectangle(22, StyleColour(s, false)));
  return out;
}

GameObject& RecentTile(Transform* parent) {
  auto& rt = Ui::AsRect(GameObject::Create<RectTransform>("RecentTile", parent));
  rt.SetSizeDelta({150, 190});
  auto& bg = Ui::Panel(rt, Color::white(), 22);
  bg.SetSprite(Sprite::RoundedRectangle(22, StyleColour(ButtonStyle::BLUE, false)));
  auto& button = SoundButton(rt);
  // The tile keeps both the list of card pictures and the image that shows one of them, so its
  // colour can change after it is built.
  auto& tile = rt.gameObject().AddComponent<RecentlyPlayedGameButton>();
  tile.m_Button = &button;
  tile.m_Backgrounds = StyleCards();
  tile.m_RecentlyPlayedBackground = &bg;
  TileFace(rt, tile, {0, -70}, 110, 46, {0, 32}, 140, 21);
  return rt.gameObject();
}

GameObject& SearchTile(Transform* parent, int index) {
  // Search results reuse the recent tile. Each starts inactive and at zero scale in x and y, so
  // showing one takes both activating it and scaling it up.
  auto& go = RecentTile(parent);
  go.SetName("Result" + std::to_string(index));
  go.transform().SetLocalScale({0, 0, 1});
  go.SetActive(false);
  return go;
}

// ---- Sections of the vertical list

struct Section {
  // Plain pointers to objects the scene owns: root is the whole section with its title, menu is
  // the masked viewport that carries the menu component, and content is the row that scrolls
  // inside it.
  RectTransform* root;
  RectTransform* menu;
  RectTransform* content;
};

void SectionTitle(RectTransform& parent, const std::string& title) {
  // The title starts at 28, to the right of the accent bar, which covers 14 to 20.
  auto& rt = TopLeft("Title", parent, {28, 12}, {460, 50});
  Ui::Label(rt, title, 30, Palette::Text(), TextAnchor::MiddleLeft, true);
  Ui::Panel(TopLeft("Bar", parent, {14, 22}, {6, 30}), Palette::Accent(), 3);
}

// A sideways strip of tiles under a title.
template <typename Menu>
Menu& Strip(Transform& list, const std::string& name, const std::string& title, float tileHeight, MenuType type,
            Section* out = nullptr) {
  // The 90 extra units hold the title and margins. For 190-high tiles the section is 280 high; the
  // viewport is 206 high and 10 from the bottom, which leaves 64 at the top for a title that ends
  // 62 down.
  const float height = tileHeight + 90;
  auto& root = Ui::AsRect(GameObject::Create<RectTransform>(name, &list));
  root.SetSizeDelta({720, height});
  root.gameObject().AddComponent<CanvasGroup>();
  SectionTitle(root, title);
  auto& view = Band("Strip", root, false, 10, tileHeight + 16);
  Catcher(view);
  view.gameObject().AddComponent<RectMask>();
  // The width of 100 is only a start value, since the fitter sets it from the tiles. With the
  // pivot on the left edge, the row grows to the right and its first tile stays in place.
  auto& content = Ui::Rect("Content", view, {0, 0.5f}, {}, {100, tileHeight});
  content.SetPivot({0, 0.5f});
  auto& row = content.gameObject().AddComponent<HorizontalLayoutGroup>();
  row.spacing = 16;
  row.padding = {.left = 24, .right = 24};
  row.childAlignment = TextAnchor::MiddleLeft;
  content.gameObject().AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto& scroll = view.gameObject().AddComponent<NestedScrollRect>();
  scroll.content = &content;
  // Sideways only; moving up and down belongs to the list's own scroll in BuildList.
  scroll.horizontal = true;
  scroll.vertical = false;
  scroll.movementType = ScrollRect::MovementType::Clamped;
  // The menu component sits on the viewport, not on the section root. A caller that wants to add
  // something beside the title needs the root, which it gets through out.
  auto& menu = view.gameObject().AddComponent<Menu>();
  menu.Content = &content;
  menu.MenuType = type;
  if (out) *out = {&root, &view, &content};
  return menu;
}

// A two-column grid of tiles under a title, sized to its tiles.
CategoryMenu& Grid(Transform& list, const std::string& name, const std::string& title, MenuType type, bool seeAll) {
  auto& root = Ui::AsRect(GameObject::Create<RectTransform>(name, &list));
  root.SetSizeDelta({720, 100});
  // The menu hangs from the root's top edge. Both start 100 high, and the root is passed to the
  // menu as ParentRectTransform, because the section has to grow with its rows for the list to
  // make room for it.
  auto& menuRt = Ui::Rect("Menu", root, {0.5f, 1}, {}, {720, 100});
  menuRt.SetPivot({0.5f, 1});
  Catcher(menuRt);
  SectionTitle(menuRt, title);
  auto& content = Ui::Fill("Content", menuRt);
  auto& grid = content.gameObject().AddComponent<GridLayoutGroup>();
  grid.cellSize = kGridCell;
  grid.spacing = {10, 10};
  // The top padding keeps the first row below the title, whose box ends 62 down.
  grid.padding = {.left = 20, .top = 70};
  auto& scroll = menuRt.gameObject().AddComponent<NestedScrollRect>();
  scroll.content = &content;
  scroll.horizontal = true;
  scroll.vertical = false;
  scroll.movementType = ScrollRect::MovementType::Clamped;
  // Stays null for sections built without a See All button, so m_ShowGameButton may be empty and
  // has to be checked before use.
  Ref<Button> show;
  if (seeAll) {
    auto& rt = Ui::Rect("SeeAll", menuRt, {1, 1}, {-96, -36}, {150, 44});
    show = &LabelButton(rt, "See All", Color::white(), 20);
  }
  // The batch is opened before the menu component is added and lasts until the function returns,
  // so it spans the filling of the fields as well. Keep it above AddComponent.
  ConstructionBatch batch;
  auto& menu = menuRt.gameObject().AddComponent<CategoryMenu>();
  menu.Content = &content;
  menu.MenuType = type;
  menu.m_ShowGameButton = show;
  menu.ParentRectTransform = &root;
  return menu;
}

// ---- Header, ribbon and footer

void BuildHeader(RectTransform& lobby, LobbyController& c, ProfileViewHandler& profile) {
  // Needs the profile handler, so the profile panel has to be built first. In turn it sets the
  // controller's m_DisplayImage and m_DisplayName, which BuildLobbyScene then passes back to that
  // handler.
  auto& header = Band("Header", lobby, true, 0, kHeaderHeight);
  Ui::Panel(header, Palette::Window()).gameObject().AddComponent<Shadow>().distance = {0, -4};

  auto& who = Ui::Rect("Profile", header, {0, 1}, {170, -62}, {320, 100});
  Catcher(who);
  auto& whoButton = SoundButton(who);
  // Listeners outlive this function and may outlive the panel, so they capture a Ref and test it
  // before each call.
  Ref<ProfileViewHandler> panel(profile);
  whoButton.onClick.AddListener([panel] { if (panel) panel->ShowProfilePanel(); });
  auto& ring = Ui::Rect("Avatar", who, {0, 0.5f}, {50, 0}, {92, 92});
  Ui::Panel(ring, Palette::Accent()).SetSprite(Sprite::Circle());
  // The picture is inset by 5 on each side, and what shows of the accent circle behind it forms
  // the ring.
  auto& avatar = Ui::Panel(Ui::Fill("Picture", ring, 5), Color::white());
  avatar.SetSprite(LoadPicture("UI/seat_avatar.svg"));
  avatar.raycastTarget = false;
  c.m_DisplayImage = &avatar;
  c.m_DisplayName = &Ui::Label(Ui::Rect("Name", who, {0, 0.5f}, {212, 16}, {210, 44}), "You", 30, Palette::Text(),
                               TextAnchor::MiddleLeft, true);
  // With wrapping off, the name stays on one line and a long one is fitted by size, down to 14.
  c.m_DisplayName->wrap = false;
  Ui::Fit(*c.m_DisplayName, 14);
  Ui::Label(Ui::Rect("Hint", who, {0, 0.5f}, {212, -22}, {210, 30}), "View profile", 20, Palette::MutedText(),
            TextAnchor::MiddleLeft);

  auto& coins = Ui::Rect("Coins", header, {1, 1}, {-232, -62}, {210, 64});
  Ui::Panel(coins, Color::Hex("#0E1A3D"), 32);
  coins.gameObject().AddComponent<CanvasGroup>().alpha = 0.3f;
  Ui::Picture(Ui::Rect("Icon", coins, {0, 0.5f}, {32, 0}, {50, 50}), Ui::Icons::Coin);
  auto& amount = Ui::Label(Ui::Rect("Amount", coins, {0, 0.5f}, {125, 0}, {140, 56}), "0", 30, Palette::Text(),
                           TextAnchor::MiddleLeft, true);
  // The amount is a placeholder until the sync component writes it; the controller keeps a pointer
  // to the same text.
  amount.gameObject().AddComponent<CoinUISync>();
  c.m_CoinText = &amount;

  auto& settings = Ui::Rect("Settings", header, {1, 1}, {-60, -62}, {76, 76});
  Ui::Panel(settings, Palette::Neutral(), 18);
  Ui::Picture(Ui::Fill("Gear", settings, 10), Ui::Icons::Settings);
  SoundButton(settings);
  // No listener is added here: the button is told apart by its type, as are the search field below
  // and the footer tabs.
  settings.gameObject().AddComponent<MenuButton>().m_MenuButtonType = MenuButtonType::SETTING;

  // The field stands 16 above the header's lower edge and is 62 high, so it covers 122 to 184 of
  // the 200 units. The profile row above it ends at 112.
  auto& search = Band("Search", header, false, 16, 62);
  // Band stretches to the full width, so the side margins are set afterwards through the x
  // offsets. The y values are read back to keep the height and position Band gave.
  search.SetOffsetMin({24, search.offsetMin().y});
  search.SetOffsetMax({-24, search.offsetMax().y});
  Ui::Panel(search, Color::Hex("#0E1A3D"), 31).gameObject().AddComponent<Outline>().effectColor = Palette::WindowEdge();
  SoundButton(search);
  search.gameObject().AddComponent<MenuButton>().m_MenuButtonType = MenuButtonType::SEARCH;
  Ui::Label(Ui::Fill("Text", search, 8), "   Search games", 26, Palette::MutedText(), TextAnchor::MiddleLeft);
}

void BuildRibbon(RectTransform& lobby, LobbyController& c) {
  // Starts 12 below the header and ends at 200 + 12 + 96 = 308, just above the list, which begins
  // at 316.
  auto& ribbon = Band("Ribbon", lobby, true, kHeaderHeight + 12, kRibbonHeight);
  ribbon.SetOffsetMin({20, ribbon.offsetMin().y});
  ribbon.SetOffsetMax({-20, ribbon.offsetMax().y});
  Ui::Panel(ribbon, Card(), 24);

  auto& spin = Ui::Rect("Spin", ribbon, {0, 0.5f}, {58, 0}, {80, 80});
  // A negative inset makes the glow 8 larger than the button on each side, 96 across in all. It is
  // created before the wheel, so it shines from behind it.
  auto& glow = Ui::Panel(Ui::Fill("Glow", spin, -8), Palette::Accent().WithAlpha(0.35f));
  glow.SetSprite(Sprite::Circle());
  glow.raycastTarget = false;
  c.m_SpinParticle = &glow.gameObject();
  auto& wheel = Ui::Rect("Wheel", spin, {0.5f, 0.5f}, {}, {76, 76});
  Ui::Picture(wheel, "UI/wheel_icon.svg");
  c.m_SpinIconTransform = &wheel;
  auto& spinButton = SoundButton(spin);
  Catcher(spin);
  spin.gameObject().AddComponent<LobbySpinWheelButtonParticleHandler>();
  c.m_SpinButton = &spinButton;
  Ref<LobbyController> ref(c);
  // The controller hears of the press before the panel opens. Each target is tested on its own, so
  // a missing wheel system doesn't stop the controller's part.
  spinButton.onClick.AddListener([ref] {
    if (ref) ref->OnSpinButtonPress();
    if (QuorKit::UI::SpinWheelSystem::instance) QuorKit::UI::SpinWheelSystem::instance->OpenSpinWheelPanel();
  });
  // Covers the whole spin button and is created after the wheel, so while it is active it takes
  // the touch and asks the player to log in instead of spinning. The controller holds both
  // buttons.
  auto& guest = Ui::Fill("PleaseLogin", spin);
  Catcher(guest);
  auto& guestButton = SoundButton(guest);
  guestButton.onClick.AddListener([ref] { if (ref) ref->PlaseLogIn(); });
  c.m_SpinButtonPleaseLogin = &guestButton;

  Ui::Label(Ui::Rect("Daily", ribbon, {0, 0.5f}, {268, 20}, {300, 30}), "Daily spin & bonus", 20, Palette::MutedText(),
            TextAnchor::MiddleLeft)
      .wrap = false;
  // Written with the stored bonus from the first frame, so no "$0." shows before the first check.
  auto& coins = CoinDatabase::Instance();
  const std::string bonus = "Login Bonus $" + std::to_string(coins.GetData(coins.KeyCoin_LoginBonus)) + ".";
  c.RewardMessage = &Ui::Label(Ui::Rect("LoginBonus", ribbon, {0, 0.5f}, {268, -16}, {300, 40}), bonus, 26,
                               Palette::Accent(), TextAnchor::MiddleLeft, true);
  c.RewardMessage->wrap = false;

  auto& live = Ui::Rect("LiveTV", ribbon, {1, 0.5f}, {-92, 0}, {160, 64});
  c.m_LiveTVBtnProxy = &LabelButton(live, "LIVE TV", Palette::Negative(), 24);
  // Moves the label clear of the play mark, which is 34 wide around 26 and so ends at 43. The
  // label is found by its child name, and nothing is moved if there is no such child.
  if (auto* label = dynamic_cast<RectTransform*>(live.Find("Text"))) label->SetOffsetMin({44, label->offsetMin().y});
  Ui::Picture(Ui::Rect("Mark", live, {0, 0.5f}, {26, 0}, {34, 34}), "UI/play.svg");
}

// The tab in `slot` of the footer's five, each centred in its fifth of the width.
RectTransform& FooterTab(RectTransform& footer, const std::string& name, int slot, const char* picture,
                         const std::string& label, MenuButtonType type) {
  // The anchor is the middle of the slot's fifth: slot 0 gives 0.1, slot 2 gives 0.5 and slot 4
  // gives 0.9. Anchoring by fraction keeps the tabs evenly spread at any width. The icon is
  // returned, not the tab, so a caller that needs the tab goes through its parent.
  auto& tab = Ui::Rect(name, footer, {(slot + 0.5f) / 5, 0.5f}, {0, 0}, {136, 112});
  Catcher(tab);
  SoundButton(tab);
  tab.gameObject().AddComponent<MenuButton>().m_MenuButtonType = type;
  auto& icon = Ui::Rect("Icon", tab, {0.5f, 0.5f}, {0, 15}, {52, 52});
  Ui::Picture(icon, picture);
  Ui::Label(Ui::Rect("Label", tab, {0.5f, 0}, {0, 16}, {136, 28}), label, 18, Palette::MutedText(),
            TextAnchor::MiddleCenter, true);
  return icon;
}

void BuildFooter(RectTransform& lobby, LobbyController& c, ProfileViewHandler& profile) {
  auto& footer = Band("Footer", lobby, false, 0, kFooterHeight);
  Ui::Panel(footer, Palette::Window()).gameObject().AddComponent<Shadow>().distance = {0, 4};
  auto& menu = footer.gameObject().AddComponent<FooterMenu>();
  // The menu fields receive the tabs' icons, as returned by FooterTab, even where the field's name
  // says button.
  menu.m_GameButtonIcon = &FooterTab(footer, "Games", 0, "UI/nav_games.svg", "GAMES", MenuButtonType::GAME);
  FooterTab(footer, "RateUs", 1, "UI/nav_rate.svg", "RATE US", MenuButtonType::RATE_US);
  auto& profileIcon = FooterTab(footer, "ProfileTab", 2, "UI/nav_profile.svg", "PROFILE", MenuButtonType::PROFILE);
  menu.m_ProfileButton = &profileIcon;
  FooterTab(footer, "Share", 3, "UI/nav_share.svg", "SHARE", MenuButtonType::SHARE);
  menu.m_ChatButton = &FooterTab(footer, "Chat", 4, "UI/nav_chat.svg", "CHAT", MenuButtonType::CHAT);
  Ref<ProfileViewHandler> panel(profile);
  // The returned icon has no button of its own; its parent is the tab, and that is where the click
  // listener goes.
  if (auto* tab = profileIcon.parent())
    if (auto* button = tab->gameObject().GetComponent<Button>())
      button->onClick.AddListener([panel] { if (panel) panel->ShowProfilePanel(); });
  c.m_FooterMenu = &menu;
}

// ---- The list

void BuildList(RectTransform& lobby, LobbyController& c) {
  auto& view = Ui::Fill("Scroll", lobby);
  // The viewport fills the space between the bars: 120 up from the bottom and 200 + 96 + 20 = 316
  // down from the top.
  view.SetOffsetMin({0, kFooterHeight});
  view.SetOffsetMax({0, -(kHeaderHeight + kRibbonHeight + 20)});
  Catcher(view);
  view.gameObject().AddComponent<RectMask>();
  // Hung from the top edge with a start height of 100. The fitter sets the real height from the
  // sections, and the top pivot makes it grow downwards.
  auto& content = Band("Content", view, true, 0, 100);
  auto& column = content.gameObject().AddComponent<VerticalLayoutGroup>();
  column.spacing = 8;
  // Sections span the list's width, so a wide window shows more of each strip.
  column.childControlWidth = true;
  column.childForceExpandWidth = true;
  column.padding = {.top = 8, .bottom = 30};
  content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto& scroll = view.gameObject().AddComponent<NestedScrollRect>();
  scroll.content = &content;
  scroll.horizontal = false;
  scroll.vertical = true;
  c.m_VerticalScrollRect = &scroll;
  c.m_ListContent = &content;

  // The column layout places sections in the order they are created, so these calls set the order
  // on screen from top to bottom.
  c.m_FeaturedMenu = &Strip<FeaturedMenu>(content, "Featured", "Featured", 240, MenuType::FEATURED_GAMES);
  Section choice{};
  auto& yours = Strip<YourChoiceMenu>(content, "YourChoice", "Your Choice", 190, MenuType::YOUR_CHOICE, &choice);
  // Edit and the hand hang from the section root, next to the title. Inside the viewport they
  // would be clipped by its mask.
  auto& edit = Ui::Rect("Edit", *choice.root, {1, 1}, {-86, -36}, {130, 44});
  yours.m_EditChoiceButton = &LabelButton(edit, "Edit", Palette::Neutral(), 22);
  // Relies on LabelButton having made a child called "Text"; the result of Find is used directly,
  // so that name must hold.
  yours.m_EditChoiceButtonText = edit.Find("Text")->gameObject().GetComponent<Text>();
  auto& hand = Ui::Rect("Hand", *choice.root, {0, 1}, {270, -36}, {48, 48});
  Ui::Picture(hand, "UI/hand.svg");
  yours.m_HandIcon = &hand;
  c.m_YourChoiceGameMenu = &yours;
  c.m_RecentlyPlayedMenu = &Strip<GameMenu>(content, "RecentlyPlayed", "Recently Played", 190, MenuType::RECENTLY_PLAYED);
  c.m_BoardGameMenu = &Grid(content, "BoardGames", "Board Games", MenuType::BOARD_GAMES, false);
  c.m_CardGameMenu = &Grid(content, "CardGames", "Card Games", MenuType::CARD_GAMES, false);
  c.m_CasualGameMenu = &Grid(content, "CasualGames", "Casual Games", MenuType::CASUAL_GAMES, false);
  c.m_AllGameMenu = &Grid(content, "AllGames", "All Games", MenuType::ALL_GAMES, true);
  // Added last, when the sections it may look for under the content already exist.
  view.gameObject().AddComponent<GameMenuScrollRect>().m_Content = &content;
}

// ---- Windows over the lobby

void BuildSearch(RectTransform& screen, LobbyController& c) {
  auto& window = Ui::Fill("SearchWindow", screen);
  // Made first so that it lies behind the bar and the results, and takes only the touches that
  // miss them.
  auto& shade = Ui::Panel(Ui::Fill("Shade", window), Color::Hex("#0B1633").WithAlpha(0.96f));
  auto& background = shade.gameObject().AddComponent<Button>();
  auto& bar = Band("SearchBar", window, true, 24, 88);
  // The stretched band is turned into a bar of fixed width hung from the top-left corner. At x 20
  // and 680 wide it leaves 20 on each side of a 720-wide screen, and changing its width now moves
  // only the right end.
  bar.SetPivot({0, 1});
  bar.SetAnchors({0, 1}, {0, 1});
  bar.SetSizeDelta({680, 88});
  bar.SetAnchoredPosition({20, -24});
  Ui::Panel(bar, Palette::Window(), 44).gameObject().AddComponent<Outline>().effectColor = Palette::WindowEdge();
  auto& back = Ui::Rect("Back", bar, {0, 0.5f}, {50, 0}, {70, 70});
  auto& backButton = PictureSoundButton(back, Ui::Icons::Close);
  // The field is 560 wide around 390, so it runs from 110 to 670 inside the 680-wide bar, past the
  // back button that ends at 85.
  auto& inputRt = Ui::Rect("Input", bar, {0, 0.5f}, {390, 0}, {560, 70});
  Ui::Panel(inputRt, Color::Hex("#0E1A3D"), 35);
  auto& input = inputRt.gameObject().AddComponent<InputField>();
  input.characterLimit = 40;
  input.textComponent = &Ui::Label(Ui::Fill("Text", inputRt, 14), "", 30, Palette::Text(), TextAnchor::MiddleLeft);
  input.placeholder = &Ui::Label(Ui::Fill("Placeholder", inputRt, 14), "Type a game's name", 28, Palette::MutedText(),
                                 TextAnchor::MiddleLeft);

  auto& results = Ui::Fill("Results", window);
  // The results begin 140 down, below the bar, which ends at 24 + 88 = 112.
  results.SetOffsetMax({0, -140});
  auto& resultGroup = results.gameObject().AddComponent<CanvasGroup>();
  // Results and the no-result notice both start transparent, so an opened window shows neither
  // until the menu raises one.
  resultGroup.alpha = 0;
  auto& grid = Ui::Fill("Content", results, 10);
  auto& layout = grid.gameObject().AddComponent<GridLayoutGroup>();
  layout.cellSize = {150, 190};
  layout.spacing = {20, 20};
  layout.padding = {.left = 30, .top = 10};
  // Four columns of 150 with three gaps of 20 take 660; with 30 of left padding and the inset of
  // 10 they reach 700 on a 720-wide screen.
  layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  layout.constraintCount = 4;
  // The result tiles are made once, up front. The number shown is therefore bounded by
  // kSearchTiles.
  for (int i = 0; i < kSearchTiles; ++i) SearchTile(&grid, i);

  auto& none = Ui::Rect("NoResult", window, {0.5f, 1}, {0, -330}, {600, 160});
  auto& noneGroup = none.gameObject().AddComponent<CanvasGroup>();
  noneGroup.alpha = 0;
  // The notice lies over the result area, so even when transparent it would catch touches meant
  // for the tiles beneath it.
  noneGroup.blocksRaycasts = false;
  Ui::Picture(Ui::Rect("Face", none, {0.5f, 1}, {0, -40}, {100, 80}), "UI/face_sad.svg");
  Ui::Label(Ui::Rect("Text", none, {0.5f, 0}, {0, 30}, {600, 50}), "No game found", 32, Palette::MutedText());

  auto& menu = window.gameObject().AddComponent<SearchMenu>();
  menu.Content = &grid;
  menu.m_SearchInputField = &input;
  menu.m_BackButton = &backButton;
  menu.m_backgroundButton = &background;
  menu.m_GameResultCanvasGroup = &resultGroup;
  menu.m_ResultNotFound = &noneGroup;
  menu.m_HeaderBar = &bar;
  menu.m_SearchWindow = &window.gameObject();
  c.m_SearchMenu = &menu;
}

void BuildPicker(RectTransform& screen, LobbyController& c) {
  // A full-screen window whose canvas group is handed to the menu, so the whole picker can be
  // shown or hidden through one value.
  auto& rt = Ui::Fill("SelectChoice", screen);
  auto& group = rt.gameObject().AddComponent<CanvasGroup>();
  Ui::Panel(rt, Palette::Backdrop().WithAlpha(0.97f));
  Ui::Label(Band("Title", rt, true, 40, 60), "Choose a game for your list", 32, Palette::Accent(),
            TextAnchor::MiddleCenter, true);
  auto& close = Ui::Rect("Hide", rt, {1, 1}, {-56, -70}, {70, 70});
  auto& hide = PictureSoundButton(close, Ui::Icons::Close);
  auto& view = Ui::Fill("View", rt);
  // The scrolling part starts 130 down, below the title that ends at 100 and the close button that
  // ends at 105.
  view.SetOffsetMax({0, -130});
  Catcher(view);
  view.gameObject().AddComponent<RectMask>();
  auto& content = Band("Content", view, true, 0, 100);
  auto& grid = content.gameObject().AddComponent<GridLayoutGroup>();
  grid.cellSize = {200, 220};
  grid.spacing = {25, 25};
  grid.padding = {.left = 47, .top = 10};
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.content = &content;
  scroll.horizontal = false;
  // As in Grid, the batch covers both adding the menu and filling its fields.
  ConstructionBatch batch;
  auto& menu = rt.gameObject().AddComponent<SelectChoiceMenu>();
  menu.Content = &content;
  menu.MenuType = MenuType::SELECT_CHOICE;
  menu.m_CanvasGroup = &group;
  menu.m_HideButton = &hide;
  c.m_SelectChoiceGameMenu = &menu;
}

GameObject& AvatarItem(Transform* parent) {
  auto& rt = Ui::AsRect(GameObject::Create<RectTransform>("Avatar", parent));
  rt.SetSizeDelta({110, 110});
  // The ring reaches 6 beyond the item on each side and the picture is inset by 4, so the mark
  // stays visible around the picture.
  auto& mark = Ui::Panel(Ui::Fill("Mark", rt, -6), Palette::Accent());
  mark.SetSprite(Sprite::Ring(0.1f));
  mark.raycastTarget = false;
  auto& image = Ui::Panel(Ui::Fill("Picture", rt, 4), Color::white());
  image.raycastTarget = false;
  // Picture and ring take no touches, so the item needs this clear image of its own to be tappable
  // over its whole area.
  Catcher(rt);
  auto& button = SoundButton(rt);
  auto& item = rt.gameObject().AddComponent<AvaterListItemScript>();
  item.m_ItemImage = &image;
  item.m_MarkObj = &mark.gameObject();
  Ref<AvaterListItemScript> ref(item);
  button.onClick.AddListener([ref] { if (ref) ref->OnTapItem(); });
  return rt.gameObject();
}

ProfileViewHandler& BuildProfilePanel(RectTransform& screen) {
  // The handler sits on a host that stays active, and only the panel under it is switched on and
  // off. On the panel itself, the handler would be deactivated together with what it has to open.
  auto& host = Ui::Fill("ProfileHost", screen);
  auto& handler = host.gameObject().AddComponent<ProfileViewHandler>();
  auto& panel = Ui::Fill("ProfilePanel", host);
  Ui::Panel(panel, Palette::Shade()).gameObject().AddComponent<ModalShade>();
  panel.gameObject().AddComponent<Button>();
  auto& window = Ui::Rect("Window", panel, {0.5f, 0.5f}, {0, 0}, {640, 960});
  Ui::Panel(window, Palette::Window(), 28).gameObject().AddComponent<Outline>().effectColor = Palette::WindowEdge();
  Ui::Label(Ui::Rect("Heading", window, {0.5f, 1}, {0, -46}, {400, 56}), "PROFILE", 36, Palette::Accent(),
            TextAnchor::MiddleCenter, true);
  auto& close = Ui::Rect("Close", window, {1, 1}, {-44, -44}, {60, 60});
  Ref<ProfileViewHandler> ref(handler);
  // The panel is hidden before the controller is told to return to the lobby. The controller is
  // looked up at the time of the click, so it need not exist when the panel is built.
  PictureSoundButton(close, Ui::Icons::Close).onClick.AddListener([ref] {
    if (ref) ref->DisablePanelView();
    if (LobbyController::Instance) LobbyController::Instance->BackToLobby();
  });

  auto& ring = Ui::Rect("Picture", window, {0.5f, 1}, {0, -200}, {190, 190});
  Ui::Panel(ring, Palette::Accent()).SetSprite(Sprite::Circle());
  auto& picture = Ui::Panel(Ui::Fill("Image", ring, 7), Color::white());
  picture.SetSprite(LoadPicture("UI/seat_avatar.svg"));

  auto& nameView = Ui::Rect("NameView", window, {0.5f, 1}, {0, -340}, {560, 70});
  // Clear of the pencil on its right, and as far in on its left so the name stays centred.
  auto& name = Ui::Label(Ui::Fill("Name", nameView), "", 40, Palette::Text(), TextAnchor::MiddleCenter, true);
  Ui::AsRect(name.gameObject()).SetOffsetMin({90, 0});
  Ui::AsRect(name.gameObject()).SetOffsetMax({-90, 0});
  name.wrap = false;
  Ui::Fit(name, 14);
  auto& editRt = Ui::Rect("Edit", nameView, {1, 0.5f}, {-20, 0}, {60, 60});
  auto& editButton = PictureSoundButton(editRt, "UI/pencil.svg");
  editButton.onClick.AddListener([ref] { if (ref) ref->EditButtonPressed(); });

  // Lies exactly over the name view, with the same anchor, position and size, so only one of the
  // two should be active. Editing starts off, and the handler holds both objects to swap them.
  auto& nameEdit = Ui::Rect("NameEdit", window, {0.5f, 1}, {0, -340}, {560, 70});
  auto& inputRt = Ui::Rect("Input", nameEdit, {0, 0.5f}, {200, 0}, {400, 64});
  Ui::Panel(inputRt, Color::Hex("#0E1A3D"), 32);
  auto& input = inputRt.gameObject().AddComponent<InputField>();
  input.characterLimit = 20;
  input.textComponent = &Ui::Label(Ui::Fill("Text", inputRt, 12), "", 30, Palette::Text(), TextAnchor::MiddleLeft);
  auto& save = Ui::Rect("Save", nameEdit, {1, 0.5f}, {-70, 0}, {130, 64});
  LabelButton(save, "SAVE", Palette::Positive(), 26).onClick.AddListener([ref] { if (ref) ref->SaveButtonPressed(); });
  nameEdit.gameObject().SetActive(false);

  Ui::Label(Ui::Rect("Choose", window, {0.5f, 1}, {0, -410}, {560, 40}), "Choose your avatar", 24, Palette::MutedText());
  auto& avatars = Ui::Rect("Avatars", window, {0.5f, 1}, {0, -610}, {560, 340});
  auto& grid = avatars.gameObject().AddComponent<GridLayoutGroup>();
  grid.cellSize = {110, 110};
  grid.spacing = {30, 26};
  grid.padding = {.left = 10, .top = 10};
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  // Four cells of 110, three gaps of 30 and 10 of left padding take 540 of the 560 available.
  grid.constraintCount = 4;

  // Log in and log out share one position and one handler method, which has to tell the two cases
  // apart itself. The handler gets both objects so that it can show the one that applies.
  auto& login = Ui::Rect("LogIn", window, {0.5f, 0}, {0, 80}, {360, 84});
  LabelButton(login, "LOG IN", Palette::Neutral(), 32).onClick.AddListener([ref] { if (ref) ref->LogInButtonClick(); });
  auto& logout = Ui::Rect("LogOut", window, {0.5f, 0}, {0, 80}, {360, 84});
  LabelButton(logout, "LOG OUT", Palette::Negative(), 32).onClick.AddListener([ref] { if (ref) ref->LogInButtonClick(); });

  handler.CointerTrransform = &avatars;
  handler.m_PlayerImage = &picture;
  handler.m_PlayerName = &name;
  handler.m_ProfileViewPanel = &panel.gameObject();
  // The handler is given a way to make items instead of a ready one, so each avatar gets its own
  // objects and its own click listener.
  handler.m_AvaterItem = ProfileViewHandler::ItemTemplate([](Transform* parent) -> GameObject& { return AvatarItem(parent); });
  handler.m_NameViewObj = &nameView.gameObject();
  handler.m_NameEditObj = &nameEdit.gameObject();
  handler.m_PlayerNameInputField = &input;
  handler.m_Login = &login.gameObject();
  handler.m_LogOut = &logout.gameObject();
  handler.m_EditButton = &editRt.gameObject();
  handler.m_FaceBookIcon = LoadPicture("UI/social_picture.svg");
  // Hidden last, once the handler has all its pointers; the panel's children can then be filled
  // before it is first shown.
  panel.gameObject().SetActive(false);
  return handler;
}

// Adds one animator state per face: "?" for no rating yet and "0" to "4" in the order of the five
// captions in BuildRateUs. The names are looked up as text, so they must stay in step with
// whatever plays them.
void FaceStates(Animator& animator, UIImage& face) {
  struct Look {
    const char* state;
    const char* picture;
  };
  const Look looks[] = {{"?", "UI/face_wonder.svg"}, {"0", "UI/face_angry.svg"}, {"1", "UI/face_sad.svg"},
                        {"2", "UI/face_meh.svg"},    {"3", "UI/face_smile.svg"}, {"4", "UI/face_grin.svg"}};
  Ref<UIImage> ref(face);
  for (const auto& look : looks) {
    // Loaded once while building and captured by the state, so playing a face needs no further
    // load.
    auto picture = LoadPicture(look.picture);
    animator.AddState(look.state, 0.3f, [ref, picture](float t) {
      if (!ref) return;
      ref->SetSprite(picture);
      // The face pops in as t runs from 0 to 1: the scale starts at 0.8, goes slightly past full
      // size because of the OutBack curve, and settles at 0.8 + 0.2 = 1. The sprite is set in the
      // same step, so picture and movement change together.
      ref->transform().SetLocalScale(Vector3::one() * (0.8f + 0.2f * Evaluate(Ease::OutBack, t)));
    });
  }
}

void BuildRateUs(RectTransform& screen, const LobbySettings& settings) {
  auto& root = Ui::Fill("RateUs", screen);
  auto& group = root.gameObject().AddComponent<CanvasGroup>();
  Ui::Panel(root, Palette::Shade()).gameObject().AddComponent<ModalShade>();
  auto& window = Ui::Rect("Window", root, {0.5f, 0.5f}, {0, 0}, {620, 640});
  Ui::Panel(window, Palette::Window(), 28).gameObject().AddComponent<Outline>().effectColor = Palette::WindowEdge();
  Ui::Label(Ui::Rect("Heading", window, {0.5f, 1}, {0, -50}, {400, 56}), "RATE US", 36, Palette::Accent(),
            TextAnchor::MiddleCenter, true);
  auto& closeRt = Ui::Rect("Close", window, {1, 1}, {-44, -44}, {60, 60});
  auto& close = PictureSoundButton(closeRt, Ui::Icons::Close);
  auto& faceRt = Ui::Rect("Face", window, {0.5f, 1}, {0, -170}, {150, 150});
  auto& face = Ui::Picture(faceRt, "UI/face_wonder.svg");
  auto& animator = faceRt.gameObject().AddComponent<Animator>();
  // The states have to be in place before the rating component can play one of them.
  FaceStates(animator, face);
  auto& caption = Ui::Label(Ui::Rect("Caption", window, {0.5f, 1}, {0, -272}, {540, 46}), "?", 30, Palette::Text(),
                            TextAnchor::MiddleCenter, true);
  auto& message = Ui::Label(Ui::Rect("Message", window, {0.5f, 1}, {0, -322}, {540, 44}), "", 28, Palette::MutedText());

  auto& rate = root.gameObject().AddComponent<NewRateUs>();
  for (int i = 0; i < 5; ++i) {
    // The stars stand 110 apart around the window's centre: -220, -110, 0, 110 and 220.
    auto& star = Ui::Rect("Star" + std::to_string(i), window, {0.5f, 1}, {-220.0f + 110.0f * i, -420}, {92, 92});
    Ui::Picture(star, "UI/star_off.svg", true);
    // Stars are appended from left to right, so an index in this list is also the index of the
    // caption in m_emojiTexts and of the numbered face state.
    rate.StarButtonList.emplace_back(&SoundButton(star));
  }
  auto& submitRt = Ui::Rect("Submit", window, {0.5f, 0}, {0, 70}, {320, 84});
  auto& submit = LabelButton(submitRt, "SUBMIT", Palette::Positive(), 32);

  rate.RateMessageText = &message;
  rate.CloseButton = &close;
  rate.SubmitButton = &submit;
  rate.rateUsMenu = &window;
  // One caption for each star, worst first; adding a star means adding a caption and a face state
  // too.
  rate.m_emojiTexts = {"Terrible", "Bad", "Okay", "Good", "Awesome!"};
  rate.m_EmojiNameText = &caption;
  rate.m_EmojiAnimator = &animator;
  rate.m_StarActiveSprite = LoadPicture("UI/star_on.svg");
  rate.m_StarDeactiveSprite = LoadPicture("UI/star_off.svg");
  rate.storeLink = settings.storeUrl;
  rate.formLink = settings.formUrl;
  rate.canvasGroup = &group;
}

void BuildCongratulations(RectTransform& screen, LobbyController& c) {
  auto& root = Ui::Fill("Congratulations", screen);
  // The component is placed on the root, which stays active, while the screen below it is what
  // gets shown and hidden. This is the same split as in the profile panel.
  auto& menu = root.gameObject().AddComponent<CongratulationsMenu>();
  auto& screenObj = Ui::Fill("Screen", root);
  Ui::Panel(screenObj, Palette::Shade()).gameObject().AddComponent<ModalShade>();
  // Centred on the same point as the heading and created before it, so the glow lies behind the
  // words and can turn without moving them.
  auto& glow = Ui::Rect("Glow", screenObj, {0.5f, 0.5f}, {0, 120}, {520, 520});
  Ui::Panel(glow, Palette::Accent().WithAlpha(0.25f)).SetSprite(Sprite::Polygon(12, Color::white()));
  Ui::Label(Ui::Rect("Heading", screenObj, {0.5f, 0.5f}, {0, 120}, {600, 80}), "Congratulations!", 48, Palette::Accent(),
            TextAnchor::MiddleCenter, true);
  auto& message = Ui::Label(Ui::Rect("Message", screenObj, {0.5f, 0.5f}, {0, -20}, {600, 120}), "", 30);
  auto& ok = Ui::Rect("Okay", screenObj, {0.5f, 0.5f}, {0, -180}, {260, 84});
  auto& okButton = LabelButton(ok, "OKAY", Palette::Positive(), 32);
  Ref<LobbyController> ref(c);
  menu.m_OkayButton = &okButton;
  menu.m_MessageText = &message;
  menu.m_CongratulationsObj = &screenObj.gameObject();
  menu.m_GlowBackgroud = &glow;
  screenObj.gameObject().SetActive(false);
}

void BuildBackground(RectTransform& screen) {
  // Built first under the screen, so all else draws over it.
  auto& bg = Ui::Fill("Background", screen);
  Ui::Panel(bg, Color::white());
  auto& gradient = bg.gameObject().AddComponent<BGGradientController>();
  gradient.topColor = Color::Hex("#1A3580");
  gradient.bottomColor = Color::Hex("#0B1633");
  auto& pattern = Ui::Fill("Pattern", bg);
  auto& random = pattern.gameObject().AddComponent<RandomBGGenerator>();
  // The shapes are nearly transparent white, with an alpha of about 0.05, so the gradient shows
  // through whichever one is used.
  random.AllPics = {Sprite::Circle(Color(1, 1, 1, 0.045f)), Sprite::Polygon(6, Color(1, 1, 1, 0.045f)),
                    Sprite::Ring(0.16f, Color(1, 1, 1, 0.05f))};
  // Positions and sizes are matched by index, and the loop below runs over five of each; a new
  // spot needs an entry in both arrays and a higher loop bound.
  const Vector2 spots[] = {{-260, 460}, {280, 160}, {-220, -220}, {250, -520}, {40, -40}};
  const float sizes[] = {360, 260, 300, 380, 160};
  for (int i = 0; i < 5; ++i) {
    auto& spot = Ui::Rect("Spot" + std::to_string(i), pattern, {0.5f, 0.5f}, spots[i], {sizes[i], sizes[i]});
    Ui::Panel(spot, Color::white()).raycastTarget = false;
  }
}

}  // namespace

// The order of the steps carries the dependencies: data handler, model, controller, then the parts
// of the screen that fill the controller's fields, and last the extras that hang on the
// controller's object. The caller's settings are copied into the components that use them.
void BuildLobbyScene(Scene&, const LobbySettings& settings) {
  auto& data = GameObject::Create("LobbyDataHandler");
  auto& handler = data.AddComponent<LobbyDataHandler>();
  handler.IsDefaultData = settings.isDefaultData;
  handler.m_DataUrl = settings.dataUrl;
  handler.m_TimeoutSeconds = settings.timeoutSeconds;
  auto& modelObject = GameObject::Create("LobbyModel");
  auto& model = modelObject.AddComponent<LobbyModel>();
  // Set directly, so the model needn't search the scene for a handler. The handler's object is
  // also made first, which lets that search succeed if it does run.
  model.LobbyDataHandler = &handler;
  // Within the scene loader's fade-out: a description not there by then never holds the start.
  model.startWaitSeconds = 0.2f;
  // Copies the list as it is now; games added to the manager later don't appear in it. Without a
  // manager or a catalogue the model's list stays empty.
  if (auto* gm = QuorKit::GameManagementSystem::GameManager::Instance; gm && gm->AllGames())
    model.AllGameList = *gm->AllGames();

  auto& canvas = Ui::RootCanvas("LobbyCanvas", 0);
  auto& screen = Ui::Fill("Screen", canvas.transform());
  BuildBackground(screen);
  auto& lobby = Ui::Fill("LobbyMenu", screen);

  auto& controllerObject = GameObject::Create("LobbyController");
  auto& c = controllerObject.AddComponent<LobbyController>();
  c.LobbyModel = &model;
  c.m_LobbyMenu = &lobby;
  c.m_CrossPromoUrl = settings.crossPromoUrl;
  // Each template is a function that builds a fresh tile under the parent it is given. GridTile
  // serves twice: false gives the grid cell, true the wide card for the featured strip.
  c.m_FeaturedGameButton = LobbyController::TileTemplate([](Transform* p) -> GameObject& { return GridTile(p, false); });
  c.m_Carrom_Promo = LobbyController::TileTemplate([](Transform* p) -> GameObject& { return PromoTile(p); });
  c.m_ChoiceGameButton = LobbyController::TileTemplate([](Transform* p) -> GameObject& { return ChoiceTile(p); });
  c.m_SelectChoiceButton = LobbyController::TileTemplate([](Transform* p) -> GameObject& { return PickTile(p); });
  c.m_RecentlyPlayedButton = LobbyController::TileTemplate([](Transform* p) -> GameObject& { return RecentTile(p); });
  c.m_FeaturedStripButton = LobbyController::TileTemplate([](Transform* p) -> GameObject& { return GridTile(p, true); });

  BuildList(lobby, c);
  // Comes before the header and footer, since both wire their profile buttons to this handler.
  auto& profile = BuildProfilePanel(screen);
  BuildHeader(lobby, c, profile);
  BuildRibbon(lobby, c);
  BuildFooter(lobby, c, profile);
  // Only possible after BuildHeader, which creates the small picture and name. With these pointers
  // the profile handler can reach the lobby's copies as well as its own.
  profile.m_DisplayImage = c.m_DisplayImage;
  profile.m_PlayerNameLobby = c.m_DisplayName;
  // The windows stand over the lobby, in the order they can open over one another.
  profile.transform().SetAsLastSibling();
  BuildSearch(screen, c);
  BuildPicker(screen, c);
  // Search and picker were added after the profile, so it is moved to the end again and opens over
  // both. The rating and congratulation windows are created later still and therefore lie over the
  // profile.
  profile.transform().SetAsLastSibling();
  BuildRateUs(screen, settings);
  BuildCongratulations(screen, c);

  auto& share = controllerObject.AddComponent<AndroidShare>();
  share.m_Message = settings.shareMessage;
  share.m_AppUrl = settings.appUrl;
  c.m_AndroidShare = &share;
  controllerObject.AddComponent<ButtonSoundHandler>();
  controllerObject.AddComponent<LeaderBoardHandler>();
  // The settings popup belongs to another part of the program and may be absent or have no log-out
  // button; the lobby then goes without this entry.
  if (SettingsPopup::Instance && SettingsPopup::Instance->LogOutButton) {
    auto& entry = controllerObject.AddComponent<LobbySettingLogoutButton>();
    entry.m_Button = SettingsPopup::Instance->LogOutButton;
    if (auto* label = SettingsPopup::Instance->LogOutButton->transform().Find("Text"))
      entry.m_ButtonText = label->gameObject().GetComponent<Text>();
  }
}

}  // namespace QuorLobbyV2
