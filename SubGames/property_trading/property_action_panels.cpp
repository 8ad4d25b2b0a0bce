// The game screen's parts for the action phase: the action panel with its five actions and the
// auto-play panel in the local player's panel, the trade partner list, the highlight layer with
// its centre panel and trade panel, and each place's mark and level panel.
#include <string>

#include "SubGames/property_trading/action_script.h"
#include "SubGames/property_trading/game_controller.h"
#include "SubGames/property_trading/game_data.h"
#include "SubGames/property_trading/highlight_manager.h"
#include "SubGames/property_trading/place.h"
#include "SubGames/property_trading/player_controller.h"
#include "SubGames/property_trading/player_list_unit.h"
#include "SubGames/property_trading/property_widgets.h"
#include "engine/core/engine.h"
#include "engine/ui/layout.h"
#include "ui_kit/widgets/ui_builder.h"

namespace PropertyTrading {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using Ui::Palette;
using namespace Widgets;

namespace {

// Looked up anew at each call, so a click handler needs no captured pointer; the close buttons
// test the result before using it.
HighlightManager* Highlight() { return GameData::GetInstance().highlightManager.get(); }

// A round minus or plus button.
template <typename F>
engine::Button& Sign(RectTransform& parent, const std::string& name, bool plus, Vector2 at, float size, F&& onClick) {
  // The flag picks the picture and nothing else: what a press does, and in which direction, is
  // wholly up to the handler passed in.
  auto& button = Ui::SoundPictureButton(parent, name, Art(plus ? "plus" : "minus"), at, {size, size});
  button.onClick.AddListener(std::forward<F>(onClick));
  return button;
}

RectTransform& Window(RectTransform& parent, const std::string& name, Vector2 size) {
  return Framed(Ui::Rect(name, parent, {0.5f, 0.5f}, {0, 0}, size));
}

// Shared by the centre panel and the trade panel, so both are left through the same
// DisableHighlightPanel call.
engine::Button& CloseButton(RectTransform& window, Vector2 at) {
  auto& close = Ui::SoundPictureButton(window, "CloseButton", Ui::Icons::Close, at, {60, 60});
  close.onClick.AddListener([] {
    if (auto* h = Highlight()) h->DisableHighlightPanel(false);
  });
  return close;
}

engine::Template<> PlayerListUnitTemplate() {
  // The lambda runs for each unit made and captures nothing, so the template can outlive this
  // function and the panel it was set up with.
  return engine::Template<>([](engine::Transform* parent) -> GameObject& {
    auto& rt = Ui::Rect("PlayerUnit", *parent, {0.5f, 0.5f}, {0, 0}, {220, 58});
    auto& back = Ui::Panel(rt, Color::white(), 18);
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = &back;
    // The empty name and the white background are only starting values; SetUnit replaces them with
    // the seat's name and colour.
    auto& name = Words("Name", rt, {0, 0}, {200, 50}, "", 26, Color::white(), true, 14);
    name.gameObject().AddComponent<engine::Shadow>().distance = {0, -2};
    // The button is added before the unit because the unit's Awake looks for it on this same
    // object and adds the click handler there. With no button to find, presses would go nowhere.
    auto& unit = rt.gameObject().AddComponent<PlayerListUnit>();
    unit.m_Background = &back;
    unit.m_PlayerName = &name;
    return rt.gameObject();
  });
}

engine::Template<> TradingTileTemplate() {
  return engine::Template<>([](engine::Transform* parent) -> GameObject& {
    auto& rt = Ui::Rect("Tile", *parent, {0.5f, 0.5f}, {0, 0}, {104, 30});
    // The tile is for show only: its background takes no pointer hits.
    Ui::Panel(rt, Color::white(), 8).raycastTarget = false;
    auto& name = Words("Name", rt, {0, 0}, {98, 28}, "", 17, Color::white(), true, 9);
    // A tile is 30 high, room for a single line, so a long name must not break into two.
    name.wrap = false;
    name.gameObject().AddComponent<engine::Shadow>().distance = {0, -1};
    return rt.gameObject();
  });
}

// One row of the table BuildActionPanel walks. The type decides both what a click sends and which
// fields of the action script receive the picture and label.
struct ActionButton {
  ActionType type;
  const char* name;
  const char* label;
  const char* art;
};

}  // namespace

// The five actions in a row right of the local player's profile, the auto-play panel in their
// place, and the partner list over the trade action.
void BuildActionPanel(RectTransform& localPanel, ActionScript& actions, PlayerController& players) {
  // The bar reaches from 152 - 240 = -88 to 392. The local profile slot, centred at -240 and 300
  // wide, ends at -90, so the two just clear each other; widening either one needs a shift of the
  // other.
  auto& bar = Ui::Rect("ActionPanel", localPanel, {0.5f, 0.5f}, {152, 0}, {480, 180});
  actions.m_ActionPanelObj = &bar.gameObject();
  // The order here is the order on screen, from left to right.
  const ActionButton buttons[] = {{ActionType::SELL, "SellButton", "Sell", "action_sell"},
                                    {ActionType::MORTGAGE, "MortgageButton", "Mortgage", "action_mortgage"},
                                    {ActionType::BUILD, "BuildButton", "Build", "action_build"},
                                    {ActionType::RECLAIM, "ReclaimButton", "Reclaim", "action_reclaim"},
                                    {ActionType::TRADE, "TradeButton", "Trade", "action_trade"}};
  // The handlers capture this reference and test it before each call, instead of holding on to the
  // plain reference parameter.
  engine::Ref<ActionScript> self(&actions);
  for (int i = 0; i < 5; ++i) {
    const ActionButton& entry = buttons[i];
    // Centres run -192, -96, 0, 96, 192. With slots 92 wide that leaves gaps of 4 and puts the
    // outer edges at 238 either side, just inside the bar's half width of 240. A sixth action
    // would need new spacing.
    auto& slot = Ui::Rect(entry.name, bar, {0.5f, 0.5f}, {96.0f * static_cast<float>(i - 2), 4}, {92, 160});
    auto& disc = Ui::Panel(Ui::Rect("Disc", slot, {0.5f, 0.5f}, {0, 18}, {84, 84}), Palette::Window());
    disc.SetSprite(engine::Sprite::Circle());
    auto& icon = Ui::Picture(Ui::Rect("Icon", slot, {0.5f, 0.5f}, {0, 18}, {64, 64}), Art(entry.art));
    auto& label = Words("Label", slot, {0, -46}, {96, 30}, entry.label, 21, Palette::Text(), true, 12);
    auto& button = slot.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = &disc;
    // Copied out as a plain value because entry refers into a local array, which is gone by the
    // time anyone clicks.
    const int type = static_cast<int>(entry.type);
    button.onClick.AddListener([self, type] {
      if (self) self->OnClickGenericActionButton(type);
    });
    // The script keeps each picture and label so that it can change them later. The default branch
    // stands for TRADE, so a new action type needs its own case or it would overwrite the trade
    // fields.
    switch (entry.type) {
      case ActionType::SELL:
        actions.m_SellImage = &icon;
        actions.m_SellText = &label;
        break;
      case ActionType::MORTGAGE:
        actions.m_MortgageImage = &icon;
        actions.m_MortgageText = &label;
        break;
      case ActionType::BUILD:
        actions.m_BuildImage = &icon;
        actions.m_BuildText = &label;
        break;
      case ActionType::RECLAIM:
        actions.m_ReclaimImage = &icon;
        actions.m_ReclaimText = &label;
        break;
      default:
        actions.m_TradeImage = &icon;
        actions.m_TradeText = &label;
        break;
    }
    // The hints at selling and mortgaging bob just over their actions.
    if (entry.type == ActionType::SELL || entry.type == ActionType::MORTGAGE) {
      // The holder is a point without size, 52 below the slot's centre. The arrow's 130 is counted
      // from there, which puts its centre at 78 in the slot, while the disc's top edge is at 18 +
      // 42 = 60.
      auto& holder = Ui::Rect("ArrowHolder", slot, {0.5f, 0.5f}, {0, -52}, {0, 0});
      auto& arrow = Drawn("Arrow", holder, {0, 130}, {44, 52}, "arrow");
      // Slot 0 of the array belongs to the dice arrow and is not touched here.
      players.m_ArrowTransforms[entry.type == ActionType::SELL ? 1 : 2] = &static_cast<RectTransform&>(arrow.transform());
    }
  }

  // The partner list over the trade action: a unit per other seat, laid out top down.
  auto& list = Ui::Rect("PlayerList", localPanel, {0.5f, 0.5f}, {286, 196}, {244, 148});
  auto& frame = Ui::Panel(list, Palette::WindowEdge(), 22);
  // The frame takes pointer hits, so a press in the gaps between units stops at the list.
  frame.raycastTarget = true;
  // The sizes fit two units exactly: 148 less 24 of padding is 124, which is 58 + 8 + 58, and 244
  // less 24 is the unit's width of 220. A longer list needs a taller frame.
  auto& layout = list.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  layout.padding = {12, 12, 12, 12};
  layout.spacing = 8;
  layout.childAlignment = TextAnchor::MiddleCenter;
  actions.m_PlayerNamelistTransform = &list;
  // The list is built empty; only the template is handed over, and the list stays inactive until
  // it is called for.
  actions.m_PlayerListUnitPrefab = PlayerListUnitTemplate();
  list.gameObject().SetActive(false);

  // Same centre and width as the action bar, so the two are meant to show in turn and not
  // together.
  auto& autoPanel = Ui::Rect("AutoPanel", localPanel, {0.5f, 0.5f}, {152, 0}, {480, 170});
  Framed(autoPanel);
  Ui::Picture(Ui::Rect("Icon", autoPanel, {0.5f, 0.5f}, {-172, 0}, {104, 104}), Art("auto_play"));
  Words("Title", autoPanel, {52, 44}, {330, 44}, "AUTO PLAY", 32, Palette::Accent(), true, 18);
  Words("Detail", autoPanel, {52, 6}, {330, 32}, "The computer plays your turns", 21, Palette::MutedText(), false, 12);
  // Playing on by oneself is the same switch as auto-play, called with false.
  Action(autoPanel, "PlayMyselfButton", "PLAY MYSELF", {52, -48}, {270, 64}, Palette::Positive(), 26, [self] {
    if (self) self->AutoPanel(false);
  });
  actions.m_Autopanel = &autoPanel.gameObject();
  autoPanel.gameObject().SetActive(false);
}

// The highlight layer over the board and the seats' panels, under the notices.
void BuildHighlightLayer(RectTransform& layer, HighlightManager& highlight) {
  // Children made later are drawn over earlier ones, so the order matters: the shade first, then
  // the rectangle for lifted elements, then the two panels. Putting the shade later would darken
  // what is meant to stand out.
  auto& root = Ui::Fill("Highlight", layer);
  highlight.m_LayerObj = &root.gameObject();
  Ui::Shade(root, Color(0, 0, 0, 0.62f));
  highlight.HighlightPanelTransform = &Ui::Fill("Lifted", root);

  auto& middle = Window(root, "MiddlePanel", {440, 310});
  highlight.MiddlePanel = &middle.gameObject();
  // The texts given here and on the button are starting values; the manager holds references to
  // all of them so it can word the panel for the action in hand.
  highlight.m_InstructionText = &Words("Instruction", middle, {0, 96}, {360, 70}, "", 28, Palette::Text(), true, 16);
  highlight.m_DetailText = &Words("Detail", middle, {0, 32}, {380, 36}, "", 24, Palette::MutedText(), true, 14);
  highlight.m_AmountText = &Words("Amount", middle, {0, -16}, {380, 54}, "$0", 42, Palette::Accent(), true, 20);
  engine::Ref<HighlightManager> self(&highlight);
  // This button and the trade panel's Send both call DoActiveAction without saying which action is
  // meant, so the manager must already know the active one when either is pressed.
  auto& doButton = Action(middle, "DoButton", "Sell", {0, -100}, {240, 76}, Palette::Positive(), 32, [self] {
    if (self) self->DoActiveAction();
  });
  highlight.m_DoButtonText = doButton.gameObject().GetComponentInChildren<engine::Text>();
  CloseButton(middle, {192, 128});

  auto& trade = Window(root, "TradePanel", {480, 470});
  highlight.TradePanel = &trade.gameObject();
  // Hands its results back through the two reference parameters. The ring is made first and the
  // picture laid over it: 104 against 90 leaves a rim of 7 all round, whose colour can then be set
  // apart from the picture.
  auto picture = [&trade](const std::string& name, float x, engine::Ref<engine::UIImage>& dp, engine::Ref<engine::UIImage>& border) {
    auto& ring = Ui::Panel(Ui::Rect(name + "Border", trade, {0.5f, 0.5f}, {x, 160}, {104, 104}), Color::white());
    ring.SetSprite(engine::Sprite::Circle());
    ring.raycastTarget = false;
    border = &ring;
    dp = &Ui::Picture(Ui::Rect(name, trade, {0.5f, 0.5f}, {x, 160}, {90, 90}), "avatars/1.svg");
  };
  picture("LeftDP", -150, highlight.LeftDP, highlight.LeftDPBorder);
  picture("RightDP", 150, highlight.RightDP, highlight.RightDPBorder);
  Ui::Picture(Ui::Rect("Swap", trade, {0.5f, 0.5f}, {0, 160}, {76, 76}), Art("action_trade"));
  Words("GiveLabel", trade, {-118, 94}, {210, 30}, "YOU GIVE", 22, Palette::MutedText(), true, 12);
  Words("GetLabel", trade, {118, 94}, {210, 30}, "YOU GET", 22, Palette::MutedText(), true, 12);
  // The well is 222 by 140 and the grid inside it is inset by 6, which leaves 210 by 128. Two
  // columns of 102 and a gap of 6 fill the 210 exactly, so cell width, spacing and inset have to
  // change together.
  auto holder = [&trade](const std::string& name, float x) -> RectTransform& {
    auto& well = Ui::Rect(name + "Well", trade, {0.5f, 0.5f}, {x, 12}, {222, 140});
    Ui::Panel(well, Color(0, 0, 0, 0.25f), 14).raycastTarget = false;
    auto& grid = Ui::Fill(name, well, 6);
    auto& layout = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
    layout.cellSize = {102, 30};
    layout.spacing = {6, 6};
    layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 2;
    return grid;
  };
  highlight.LeftTradeContentHolderTransform = &holder("LeftHolder", -118);
  highlight.RightTradeContentHolderTransform = &holder("RightHolder", 118);
  highlight.m_TradingTilePrefab = TradingTileTemplate();
  // Each side's money in steps of 10: n is 0 and 1 for the partner's, 2 and 3 for the player's.
  auto amount = [&trade, self](float x, int minus, engine::Ref<engine::Text>& text) {
    // The number for the minus sign also tells the side. The left call passes 2, so its signs send
    // 2 and 3; the right call passes 0, so its signs send 0 and 1.
    const char* side = minus < 2 ? "Right" : "Left";
    // The trade rectangle is captured by reference for use during building only. The click
    // handlers outlive this function, so they copy self and the number and nothing else.
    Sign(trade, std::string(side) + "Minus", false, {x - 82, -104}, 52, [self, minus] {
      if (self) self->ChangeTradeAmount(minus);
    });
    Sign(trade, std::string(side) + "Plus", true, {x + 82, -104}, 52, [self, minus] {
      if (self) self->ChangeTradeAmount(minus + 1);
    });
    text = &Words(std::string(side) + "Amount", trade, {x, -104}, {104, 44}, "$ 0", 28, Palette::Accent(), true, 14);
  };
  amount(-118, 2, highlight.m_TradeAmountLeftText);
  amount(118, 0, highlight.m_TradeAmountRightText);
  Action(trade, "DoButton", "Send", {0, -184}, {240, 72}, Palette::Positive(), 32, [self] {
    if (self) self->DoActiveAction();
  });
  CloseButton(trade, {212, 207});

  // The trade panel is switched off by itself as well as with the layer; the middle panel stays
  // active under the inactive root.
  trade.gameObject().SetActive(false);
  root.gameObject().SetActive(false);
}

// A place's mark, and the level panel the build action opens on it.
void BuildPlaceActionParts(RectTransform& rt, Place& place) {
  // Built with the place but inactive, so nothing shows until the mark is asked for.
  auto& mark = Drawn("Mark", rt, {38, 30}, {44, 44}, "mark");
  place.m_MarkObj = &mark.gameObject();
  mark.gameObject().SetActive(false);

  // The two signs sit at 45 either side and are 32 wide, so they reach 61, exactly half of the
  // panel's 122.
  auto& panel = Ui::Rect("LevelPanel", rt, {0.5f, 0.5f}, {0, -30}, {122, 46});
  Ui::Panel(panel, kInk.WithAlpha(0.9f), 14);
  place.m_LevelChangingPanel = &panel.gameObject();
  place.m_LevelText = &Words("Level", panel, {0, 0}, {64, 40}, "Level 0", 17, Color::white(), true, 9);
  place.m_LevelText->wrap = false;
  engine::Ref<Place> self(&place);
  // Index 0 lowers the level and index 1 raises it; code that reaches for one of the buttons
  // depends on this order.
  place.m_LevelButtons[0] = &Sign(panel, "Minus", false, {-45, 0}, 32, [self] {
    if (self) self->ChangeLevel(false);
  });
  place.m_LevelButtons[1] = &Sign(panel, "Plus", true, {45, 0}, 32, [self] {
    if (self) self->ChangeLevel(true);
  });
  panel.gameObject().SetActive(false);
}

}  // namespace PropertyTrading
