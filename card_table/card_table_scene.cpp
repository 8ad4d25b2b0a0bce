/*
 * Assembles the table's pieces in code: the card object with its faces and overlay, the builder
 * holding the pictures, the clip tables and a seat's pool. The card template wires each part it
 * makes into the CardVisual, which later fills in text, suit and pips; here they are left blank.
 * The builder gets one template per front style, so changing the card's layout changes every style
 * at once.
 */
#include "card_table/card_table_scene.h"

#include "card_table/card_sounds.h"
#include "engine/render/picture.h"
#include "engine/ui/selectable.h"
#include "ui_kit/widgets/ui_builder.h"

namespace MORVIK_KIT {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {
// Where the 13 pip images lie on the face: the left column 0-3, the middle 4-6, the right
// column 7-10, and 11 and 12 in the middle of the side columns.
constexpr Vector2 kPips[13] = {{-28, 50}, {-28, 17}, {-28, -17}, {-28, -50}, {0, 34}, {0, 0}, {0, -34},
                               {28, 50},  {28, 17},  {28, -17},  {28, -50},  {-28, 0}, {28, 0}};

engine::UIImage& Image(const std::string& name, RectTransform& parent, Vector2 at, Vector2 size) {
  auto& img = Ui::Panel(Ui::Rect(name, parent, {0.5f, 0.5f}, at, size), Color::white());
  // The box is only a limit: a picture of other proportions is fitted inside it without
  // stretching.
  img.preserveAspect = true;
  // These small pictures must not catch the pointer, or they would get in the way of taps and
  // drags on the card.
  img.raycastTarget = false;
  return img;
}
}  // namespace

engine::Template<> CardTemplate(const std::string& frontPicture) {
  // The path is captured by value because the template can be run long after this call's argument
  // is gone.
  return engine::Template<>([frontPicture](engine::Transform* parent) -> engine::GameObject& {
    auto& card = Ui::Rect("Card", *parent, {0.5f, 0.5f}, {0, 0}, kCardSize);
    auto& visual = card.gameObject().AddComponent<CardVisual>();
    auto& front = Ui::Fill("Front", card);
    auto& paper = Ui::Panel(front, Color::white());
    paper.SetSprite(engine::LoadPicture(frontPicture));
    visual.m_Front = &front;
    auto corner = [&](const std::string& n, Vector2 textAt, Vector2 iconAt, float turn) {
      auto& t = Ui::Fit(Ui::Label(Ui::Rect("Text" + n, front, {0.5f, 0.5f}, textAt, {38, 30}), "", 26, Color::black(),
                                  engine::TextAnchor::MiddleCenter, true),
                        16);
      // Keeps "10" on one line in the narrow corner box.
      t.wrap = false;
      t.transform().SetLocalEulerAngles(Vector3(0, 0, turn));
      auto& i = Image("Icon" + n, front, iconAt, {20, 20});
      i.transform().SetLocalEulerAngles(Vector3(0, 0, turn));
      return std::make_pair(&t, &i);
    };
    // The second corner is the first one turned half round the card's centre, so the card reads
    // the same from both ends. The text box is 38 wide and centred at -41, so it spans -60 to -22
    // and starts exactly at the left edge of the 120-wide card.
    auto [t0, i0] = corner("0", {-41, 64}, {-41, 40}, 0);
    auto [t1, i1] = corner("1", {41, -64}, {41, -40}, 180);
    visual.m_Text0 = t0;
    visual.m_Icon0 = i0;
    visual.m_Text1 = t1;
    visual.m_Icon1 = i1;
    auto& middle = Image("MiddleImage", front, {0, 0}, {72, 90});
    visual.m_MiddleImage = &middle;
    visual.m_MiddleImageScale0 = Vector3::one();
    // Used when the suit icon stands in for a face picture: the 72 x 90 box shrinks to 50.4 x 63.
    visual.m_MiddleImageScale1 = Vector3(0.7f, 0.7f, 1);
    auto& pattern = Ui::Fill("Pattern", front);
    visual.m_PatternParent = &pattern;
    // The order of these children is a contract: CardVisual::Pattern names pips by their index
    // here, so kPips and its rows must change together.
    for (int i = 0; i < 13; ++i) {
      auto& pip = Image("Pip" + std::to_string(i), pattern, kPips[i], {26, 26});
      // Pips below the middle stand upside down, as on a printed card; those at height 0 stay
      // upright.
      if (kPips[i].y < 0) pip.transform().SetLocalEulerAngles(Vector3(0, 0, 180));
      visual.m_PatternChildren.push_back(&pip);
    }
    auto& back = Ui::Fill("Back", card);
    auto& backImage = Ui::Panel(back, Color::white());
    visual.m_Back = &back;
    visual.m_BackImages.push_back(&backImage);
    // A new card starts face up, with only the front active.
    back.gameObject().SetActive(false);
    auto& overlay = Ui::Panel(Ui::Fill("DisabledOverlay", card), Color(0.05f, 0.08f, 0.18f, 0.45f), 12);
    // CardVisual::SetDisabled looks for this button on the overlay to attach its click callback;
    // without it the callback would be dropped.
    overlay.gameObject().AddComponent<engine::Button>();
    overlay.gameObject().SetActive(false);
    visual.m_DisabledOverlay = &overlay.gameObject();
    return card.gameObject();
  });
}

CardBuilder& AddCardBuilder(engine::GameObject& host) {
  auto& b = host.AddComponent<CardBuilder>();
  b.m_Icon_Club = engine::LoadPicture("CardTable/suit_club.svg");
  b.m_Icon_Diamond = engine::LoadPicture("CardTable/suit_diamond.svg");
  b.m_Icon_Heart = engine::LoadPicture("CardTable/suit_heart.svg");
  b.m_Icon_Spade = engine::LoadPicture("CardTable/suit_spade.svg");
  b.m_Image_King = engine::LoadPicture("CardTable/face_king.svg");
  b.m_Image_Queen = engine::LoadPicture("CardTable/face_queen.svg");
  b.m_Image_Jack = engine::LoadPicture("CardTable/face_jack.svg");
  b.m_Image_Jocker = engine::LoadPicture("CardTable/face_joker.svg");
  // Templates and backs are stored in array order, and the style preferences are indices into that
  // order, so reordering the arrays changes what a saved choice shows.
  for (const char* f : kCardFronts) b.m_CardTemplates.push_back(CardTemplate(f));
  for (const char* back : kCardBacks) b.m_CardBackImages.push_back(engine::LoadPicture(back));
  return b;
}

// Each table publishes itself as the static instance when it wakes, so filling a second host would
// make the later tables the current ones. The two sets differ: the one-by-one deal is only in the
// first, while the lead win, tick-tock and emoji clips are only in the second.
void AddClipTables(engine::GameObject& host) {
  const CardTable::CardClips& c = CardTable::CardClips::Synthesized();
  auto& common = host.AddComponent<CardTable::CommonCardGameAudioClipDB>();
  common.TRUMP_BREAK = c.trumpBreak;
  common.LOSE_MATCH = c.loseMatch;
  common.CLIENT_TURN = c.clientTurn;
  common.MATCH_WIN = c.matchWin;
  common.CARD_DEAL = c.cardDeal;
  common.CARD_SORT = c.cardSort;
  common.BUTTON_CLICK = c.buttonClick;
  common.CARD_DEALONEBYONE = c.cardDealOneByOne;
  auto& other = host.AddComponent<CardTable::AudioClipDatabase>();
  other.TRUMPBREAK = c.trumpBreak;
  other.BUTTON_CLICK = c.buttonClick;
  other.CARD_SORT = c.cardSort;
  other.CARD_DEAL = c.cardDeal;
  other.LEAD_WIN = c.leadWin;
  other.MATCH_WIN = c.matchWin;
  other.EMOJI_LAUGH = c.emojiLaugh;
  other.EMOJI_CRY = c.emojiCry;
  other.EMOJI_ANGRY = c.emojiAngry;
  other.EMOJI_WINK = c.emojiWink;
  other.TICKTOCK = c.tickTock;
  other.LOSE_MATCH = c.loseMatch;
  other.CLIENT_TURN = c.clientTurn;
}

CardPool& AddCardPool(RectTransform& parent, const std::string& name, Vector2 at, float degrees, Vector2 pivotAt,
                      Vector2 targetAt) {
  auto& rt = Ui::Rect(name, parent, {0.5f, 0.5f}, at, {10, 10});
  // Pivot and target are children, so they turn with the seat: at 180 degrees a target at (0, 100)
  // lies at (0, -100) from the pool as the parent sees it.
  rt.SetLocalEulerAngles(Vector3(0, 0, degrees));
  auto& pool = rt.gameObject().AddComponent<CardPool>();
  pool.pivot = &Ui::Rect("Pivot", rt, {0.5f, 0.5f}, pivotAt, {10, 10});
  pool.target = &Ui::Rect("Target", rt, {0.5f, 0.5f}, targetAt, {10, 10});
  return pool;
}

}  // namespace MORVIK_KIT
