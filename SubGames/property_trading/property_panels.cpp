// The game screen's panels: the jail fine, the city and service cards (decisions on landing,
// information on a tap), the luck card, the two notices, and the menu with exit and settings.
#include <string>

#include "SubGames/property_trading/animation_manager.h"
#include "SubGames/property_trading/board_manager.h"
#include "SubGames/property_trading/game_controller.h"
#include "SubGames/property_trading/highlight_manager.h"
#include "SubGames/property_trading/property_widgets.h"
#include "engine/core/engine.h"
#include "engine/ui/notice.h"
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

// Panels sit a little below the screen's middle, over the board; the notices above them.
constexpr Vector2 kPanelCentre = {0, -60};
// Offsets inside the notices' holder add to this: the large notice, 150 up in it, is centred 230
// above the middle of the layer.
constexpr Vector2 kNoticeHolder = {0, 80};

// Looks at direct children only and returns the first text found, or null when there is none. The
// results are stored in the animation manager as they come, so a change to how buttons are built
// can leave those fields empty.
engine::Text* LabelOf(engine::Button& button) {
  auto& t = button.transform();
  for (int c = 0; c < t.childCount(); ++c)
    if (auto* text = t.GetChild(c)->gameObject().GetComponent<engine::Text>()) return text;
  return nullptr;
}

// Fixes the one centre shared by the jail, city and service panels. The shade is optional: the
// jail panel goes without it.
Modal MakePanel(RectTransform& layer, const std::string& name, Vector2 size, bool withShade) {
  return MakeModal(layer, name, kPanelCentre, size, withShade);
}

// Fetched at the moment of a click, which is why the handlers in the panels below capture nothing.
// It is null without a game controller or without its animation manager, and each handler then
// does nothing.
AnimationManager* Animations() {
  auto* gc = GameController::Instance;
  return gc ? gc->m_AnimationManager.get() : nullptr;
}

void BuildJailPanel(RectTransform& layer, AnimationManager& a) {
  const Modal p = MakePanel(layer, "JailPanel", {480, 340}, false);
  a.JailPanelObj = p.root;
  a.JailPanelCanvasGroup = p.group;
  auto& w = *p.window;
  Ui::Picture(Ui::Rect("Icon", w, {0.5f, 0.5f}, {0, 118}, {84, 84}), Art("icon_jail"));
  a.JailText = &Words("Text", w, {0, 20}, {420, 100}, "", 28, Palette::Text(), false, 18);
  // Both answers go through PayForBell, true for paying and false for jail, so the method needs no
  // second entry point. The panel has no close button: one of the two has to be chosen.
  auto& pay = Action(w, "PayButton", "Pay", {-110, -110}, {196, 76}, Palette::Positive(), 30, [] {
    if (auto* m = Animations()) m->PayForBell(true);
  });
  a.GoToJailButton = &pay;
  a.JailButtonText = LabelOf(pay);
  a.m_StayInJailButton = &Action(w, "JailButton", "Go to Jail", {110, -110}, {196, 76}, Palette::Negative(), 28, [] {
    if (auto* m = Animations()) m->PayForBell(false);
  });
}

// A row of the rent table: its label (a word or a hotel) on the left, the amount on the right.
engine::Text& RentRow(RectTransform& w, int row, float y, AnimationManager& a) {
  // Rows are 0 to 3. The row number gives the object's name, the shading and, from 1 on, which
  // hotel picture is loaded.
  auto& line = Ui::Rect("Rent" + std::to_string(row), w, {0.5f, 0.5f}, {0, y}, {380, 44});
  // Odd rows are fainter than even ones, which gives the table its stripes.
  Ui::Panel(line, Color::white().WithAlpha(row % 2 ? 0.04f : 0.09f), 12).raycastTarget = false;
  if (row == 0) {
    Words("Label", line, {-110, 0}, {160, 40}, "Rent", 26, Palette::MutedText(), true, 14, TextAnchor::MiddleLeft);
  } else {
    // Each hotel picture has its own proportions. Its centre is set from its width so that all
    // left edges line up at -160: row 2 is 62 wide, so its centre is at -129.
    const Vector2 size = row == 1 ? Vector2{34, 36} : row == 2 ? Vector2{62, 36} : Vector2{32, 40};
    auto& body = Ui::Picture(Ui::Rect("Hotel", line, {0.5f, 0.5f}, {-160 + size.x / 2, 0}, size), Art("hotel_" + std::to_string(row)));
    // The roof is a separate picture filling the body's rectangle, so it lines up with it at any
    // size and can be coloured without touching the walls.
    auto& roof = Ui::Picture(Ui::Fill("Roof", static_cast<RectTransform&>(body.transform())), Art("hotel_" + std::to_string(row) + "_roof"));
    // Appended in building order, so with a list that starts empty the roof of row 1 is at index 0
    // and that of row 3 at index 2.
    a.m_HotelRoofImages.push_back(&roof);
  }
  return Words("Amount", line, {110, 0}, {150, 40}, "", 28, Palette::Text(), true, 14, TextAnchor::MiddleRight);
}

void BuildCityPanel(RectTransform& layer, AnimationManager& a) {
  const Modal p = MakePanel(layer, "CityPanel", {440, 540}, true);
  a.CityPanelObj = p.root;
  a.m_CityPanelCanvasGroup = p.group;
  a.m_CityBlackBackgroundObj = p.shade;
  auto& w = *p.window;
  auto& header = Ui::Rect("Header", w, {0.5f, 0.5f}, {0, 218}, {404, 80});
  // White is a neutral start: the picture is kept so that the header can take on the colour of the
  // city shown.
  a.m_CityHeaderImage = &Ui::Panel(header, Color::white(), 22);
  auto& name = Words("Name", header, {0, 0}, {360, 70}, "", 38, Color::white(), true, 18);
  name.gameObject().AddComponent<engine::Shadow>().distance = {0, -3};
  a.m_CityNameText = &name;
  Words("PriceLabel", w, {-110, 148}, {160, 44}, "Price", 26, Palette::MutedText(), true, 14, TextAnchor::MiddleLeft);
  a.m_PriceAmountText = &Words("Price", w, {110, 148}, {150, 44}, "", 32, Palette::Accent(), true, 14, TextAnchor::MiddleRight);
  // The rows lie at 90, 42, -6 and -54; at 44 high each leaves a gap of 4 to the next. They have
  // to be built in rising order, because RentRow appends the roofs as it goes.
  for (int i = 0; i < 4; ++i) a.m_RentAmountTexts[i] = &RentRow(w, i, 90 - 48.0f * static_cast<float>(i), a);
  a.m_MortgageText = &Words("MortgageLabel", w, {-110, -112}, {160, 40}, "", 26, Palette::MutedText(), true, 14, TextAnchor::MiddleLeft);
  a.m_MortgageAmountText = &Words("Mortgage", w, {110, -112}, {150, 40}, "", 28, Palette::Text(), true, 14, TextAnchor::MiddleRight);
  a.m_UpgradeCostEachText = &Words("UpgradeCost", w, {0, -156}, {400, 36}, "", 22, Palette::MutedText(), false, 12);
  // Buy, Pass and the action button share one line. Buy spans -196 to -12 and the action button
  // -120 to 120, so they overlap: show the pair for a decision or the single button for
  // information, not both.
  a.m_CityBuyButton = &Action(w, "BuyButton", "Buy", {-104, -222}, {184, 72}, Palette::Positive(), 32, [] {
    if (auto* m = Animations()) m->BuyCity(true);
  });
  a.m_CityPassButton = &Action(w, "PassButton", "Pass", {104, -222}, {184, 72}, Palette::Negative(), 32, [] {
    if (auto* m = Animations()) m->BuyCity(false);
  });
  a.m_CityActionButton = &Action(w, "ActionButton", "Sell", {0, -222}, {240, 72}, Palette::Neutral(), 30, [] {
    if (auto* m = Animations()) m->DoIndividualAction();
  });
  // Kept because the button serves more than one action and its wording has to follow.
  a.m_CityActionButtonText = LabelOf(*a.m_CityActionButton);
  a.m_CloseCityButton = &Ui::SoundPictureButton(w, "CloseButton", Ui::Icons::Close, {196, 256}, {64, 64});
  // Closing is a call of its own and not a pass: it gives no answer to BuyCity.
  a.m_CloseCityButton->onClick.AddListener([] {
    if (auto* m = Animations()) m->CloseCityPanel();
  });
}

void BuildServicePanel(RectTransform& layer, AnimationManager& a) {
  // Laid out like the city panel, with stars in place of the rent table, but slightly taller.
  const Modal p = MakePanel(layer, "ServicePanel", {440, 560}, true);
  a.ServicePanelObj = p.root;
  a.m_ServicePanelCanvasGroup = p.group;
  a.m_ServiceBlackBackgroundObj = p.shade;
  auto& w = *p.window;
  a.m_ServiceNameText = &Words("Name", w, {0, 226}, {380, 60}, "", 36, Palette::Accent(), true, 18);
  a.m_ServiceImage = &Ui::Picture(Ui::Rect("Icon", w, {0.5f, 0.5f}, {0, 146}, {96, 96}), Art("icon_airways"));
  // The stars stand at -52, 0 and 52; at 44 wide they have 8 between them.
  for (int i = 0; i < 3; ++i)
    a.m_ServiceStarImages[i] = &Ui::Picture(Ui::Rect("Star" + std::to_string(i), w, {0.5f, 0.5f}, {-52.0f + 52 * i, 78}, {44, 44}),
                                            "UI/star_on.svg");
  a.m_FirstText = &Words("FirstLabel", w, {-110, 26}, {160, 40}, "", 26, Palette::MutedText(), true, 14, TextAnchor::MiddleLeft);
  a.m_ServicePriceAmountText = &Words("Price", w, {110, 26}, {150, 40}, "", 30, Palette::Accent(), true, 14, TextAnchor::MiddleRight);
  Words("RentLabel", w, {-110, -18}, {160, 40}, "Rent", 26, Palette::MutedText(), true, 14, TextAnchor::MiddleLeft);
  a.m_ServiceRentAmountText = &Words("Rent", w, {110, -18}, {150, 40}, "", 28, Palette::Text(), true, 14, TextAnchor::MiddleRight);
  a.m_ServiceMortgageText = &Words("MortgageLabel", w, {-110, -62}, {160, 40}, "", 26, Palette::MutedText(), true, 14, TextAnchor::MiddleLeft);
  a.m_ServiceMortgageAmountText = &Words("Mortgage", w, {110, -62}, {150, 40}, "", 28, Palette::Text(), true, 14, TextAnchor::MiddleRight);
  a.m_ServiceUpgradeCostEachText = &Words("UpgradeCost", w, {0, -132}, {400, 70}, "", 22, Palette::MutedText(), false, 12);
  // Wider than Pass, and therefore off centre: it spans -204 to 8 and Pass 22 to 202, which leaves
  // 14 between them.
  auto& buy = Action(w, "BuyButton", "Buy", {-98, -232}, {212, 72}, Palette::Positive(), 26, [] {
    if (auto* m = Animations()) m->BuyService(true);
  });
  a.m_ServiceBuyButton = &buy;
  a.m_ServiceBuyButtonText = LabelOf(buy);
  // The wording on this button can change length, so the text is allowed to shrink; the label is
  // tested first because LabelOf may return null.
  if (a.m_ServiceBuyButtonText) Ui::Fit(*a.m_ServiceBuyButtonText, 16);
  a.m_ServicePassButton = &Action(w, "PassButton", "Pass", {112, -232}, {180, 72}, Palette::Negative(), 30, [] {
    if (auto* m = Animations()) m->BuyService(false);
  });
  // Lies over the line of Buy and Pass, as in the city panel, so it must not show together with
  // them. Both cards send DoIndividualAction with no argument, so the manager has to know which
  // place is open.
  a.m_ServiceActionButton = &Action(w, "ActionButton", "Mortgage", {0, -232}, {240, 72}, Palette::Neutral(), 30, [] {
    if (auto* m = Animations()) m->DoIndividualAction();
  });
  a.m_ServiceActionButtonText = LabelOf(*a.m_ServiceActionButton);
  a.m_CloseServiceButton = &Ui::SoundPictureButton(w, "CloseButton", Ui::Icons::Close, {196, 266}, {64, 64});
  a.m_CloseServiceButton->onClick.AddListener([] {
    if (auto* m = Animations()) m->CloseServicePanel();
  });
}

void BuildLuckCard(RectTransform& layer, AnimationManager& a) {
  // Built by hand and not through MakeModal: the card has no shade, no buttons and its own picture
  // for a window.
  auto& root = Ui::Fill("LuckCard", layer);
  a.LuckCardObj = &root.gameObject();
  auto& group = root.gameObject().AddComponent<engine::CanvasGroup>();
  // The card only tells something, so pointer hits pass through it to whatever lies below, even
  // though its root fills the whole layer.
  group.blocksRaycasts = false;
  a.m_LuckCardPanelCanvasGroup = &group;
  auto& card = Ui::Rect("Window", root, {0.5f, 0.5f}, kPanelCentre, {440, 314});
  // Stretched to the rectangle, so the texts keep their places on the card whatever the picture's
  // own proportions.
  Ui::Picture(card, Art("luck_card")).preserveAspect = false;
  a.m_LuckCardDesctiptionText = &Words("Title", card, {0, 62}, {360, 90}, "", 34, Palette::Accent(), true, 18);
  a.m_LuckCardInstructionText = &Words("Instruction", card, {0, -44}, {360, 100}, "", 32, Palette::Text(), true, 16);
  root.gameObject().SetActive(false);
}

void BuildNotices(RectTransform& layer, AnimationManager& a) {
  // A point without size: it only moves both notices together, and their own positions are counted
  // from it.
  auto& holder = Ui::Rect("Notices", layer, {0.5f, 0.5f}, kNoticeHolder, {0, 0});
  auto& notice = Ui::Rect("Notice", holder, {0.5f, 0.5f}, {0, 150}, {350, 100});
  notice.gameObject().AddComponent<engine::Notice>();
  Ui::Panel(notice, Palette::Accent(), 26).raycastTarget = false;
  // The face is inset by 5 over the accent panel, which leaves the accent showing as a border 5
  // wide. Its smaller corner radius keeps that border even round the corners.
  Ui::Panel(Ui::Fill("Face", notice, 5), Palette::Backdrop(), 22).raycastTarget = false;
  a.m_NoticeText = &Ui::Fit(Ui::Label(Ui::Fill("Text", notice, 14), "", 30, Palette::Text(), TextAnchor::MiddleCenter, true), 16);
  a.m_NoticeObj = &notice.gameObject();
  a.m_NoticeRT = &notice;
  notice.gameObject().SetActive(false);

  // The position is read from the manager once, here, so NoticePosition must have its value before
  // the panels are built; changing it later does not move this notice by itself.
  auto& lite = Ui::Rect("NoticeLite", holder, {0.5f, 0.5f}, {a.NoticePosition.x, a.NoticePosition.y}, {600, 60});
  lite.gameObject().AddComponent<engine::Notice>();
  auto& text = Ui::Label(lite, "", 34, Palette::Text(), TextAnchor::MiddleCenter, true);
  Ui::Fit(text, 18);
  // The small notice has no background, so the outline is what keeps its text readable over the
  // board. It is kept apart from the text so that it can be changed too.
  auto& outline = lite.gameObject().AddComponent<engine::Outline>();
  outline.distance = {2, -2};
  a.m_NoticeLiteText = &text;
  a.m_NoticeLiteTextOutline = &outline;
  lite.gameObject().SetActive(false);
}

}  // namespace

// The action phase's highlight layer, over the decision panels and under the notices.
void BuildHighlightLayer(RectTransform& layer, HighlightManager& highlight);

void BuildPanels(RectTransform& screen, AnimationManager& animations, HighlightManager& highlight) {
  // All parts fill one layer and are drawn in the order they are built. Moving a call changes what
  // covers what: the luck card and notices have to stay last to be seen over an open panel or the
  // highlight layer.
  auto& layer = Ui::Fill("Panels", screen);
  BuildJailPanel(layer, animations);
  BuildCityPanel(layer, animations);
  BuildServicePanel(layer, animations);
  BuildHighlightLayer(layer, highlight);
  BuildLuckCard(layer, animations);
  BuildNotices(layer, animations);
}

void BuildMenu(RectTransform& screen, GameController& gc, BoardManager& board) {
  auto& bar = Ui::Rect("TopBar", screen, {0.5f, 1}, {0, -44}, {800, 80});
  // The menu button passes false to the toggle while both entries of the panel pass true, so the
  // method can tell a press on the menu from a choice made in it.
  Ui::SoundPictureButton(bar, "MenuButton", Art("menu"), {-350, 0}, {72, 72}).onClick.AddListener([] {
    if (auto* c = GameController::Instance) c->ToggleMatchLeavingPanel(false);
  });
  auto& panel = Ui::Rect("MatchLeavingPanel", screen, {0.5f, 1}, {-230, -200}, {300, 200});
  auto& group = panel.gameObject().AddComponent<engine::CanvasGroup>();
  gc.m_MatchingLeavingPanelCanvasGroup = &group;
  Framed(panel);
  // The entries capture this reference by value and test it, since they run long after this
  // function has returned.
  engine::Ref<BoardManager> boardRef(&board);
  Action(panel, "ExitButton", "EXIT", {0, 42}, {250, 72}, Palette::Negative(), 30, [boardRef] {
    // The panel is dealt with first, then the board is called; both entries keep this order, so
    // the menu is handled before the screen changes.
    if (auto* c = GameController::Instance) c->ToggleMatchLeavingPanel(true);
    if (boardRef) boardRef->BackToHome();
  });
  Action(panel, "SettingsButton", "SETTINGS", {0, -46}, {250, 72}, Palette::Neutral(), 30, [boardRef] {
    if (auto* c = GameController::Instance) c->ToggleMatchLeavingPanel(true);
    if (boardRef) boardRef->ShowSettings();
  });
  panel.gameObject().SetActive(false);
  // The test dice: a fixed roll, in development builds only.
  if (engine::Build::IsDevelopment()) {
    // Outside development builds this button is not made and the display text stays unset, so code
    // that writes to it has to test it first.
    auto& dice = Action(bar, "CustomDiceButton", "random", {310, 0}, {160, 60}, Palette::Window(), 26, [] {
      if (auto* c = GameController::Instance) c->NextCustomDice();
    });
    gc.m_CustomDiceDisplayText = LabelOf(dice);
    if (gc.m_CustomDiceDisplayText) Ui::Fit(*gc.m_CustomDiceDisplayText, 14);
  }
}

}  // namespace PropertyTrading
