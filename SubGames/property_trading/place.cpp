/*
 * Draws one place of the ring and answers its taps. Operations such as HotelOperation and
 * TradeOperation hand the place's Index to the Match, while the Show... methods draw from the
 * place data, which must already hold the new owner or level. SetPlace comes first: it sets the
 * Index that finds the data and the side of the ring that steers where the star bar and hotel go.
 * The field _level is shared by the hotel drawing and the level panel, so it can differ from the
 * recorded Level while a build is being chosen. Steps are chained through Next callbacks, which
 * may be empty.
 */
#include "SubGames/property_trading/place.h"

#include <algorithm>
#include <string>

#include "SubGames/property_trading/animation_manager.h"
#include "SubGames/property_trading/board_manager.h"
#include "SubGames/property_trading/core/board_layout.h"
#include "SubGames/property_trading/game_controller.h"
#include "SubGames/property_trading/game_data.h"
#include "SubGames/property_trading/highlight_manager.h"
#include "SubGames/property_trading/player.h"
#include "SubGames/property_trading/player_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/shortcuts.h"
#include "hub/matchmaking/ui_particles.h"

namespace PropertyTrading {

using engine::Vector3;

namespace {

// Null until a controller exists and holds a match, so callers test the result. The pointer is
// borrowed from the controller.
Match* TheMatch() {
  auto* gc = GameController::Instance;
  return gc ? gc->match.get() : nullptr;
}

// Lets a caller pass nullptr where it has nothing to chain, as CheckUpdate does.
void Run(const Next& next) {
  if (next) next();
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void Hotel::SetHotelColor(engine::Color color) {
  for (auto& roof : m_HotelRoofs)
    if (roof) roof->SetColor(color);
}

void RentTag::SetAmount(int amount) {
  if (m_Text) m_Text->SetText(Dollars(amount, true));
}

void RentTag::SetColor(engine::Color color) {
  if (m_ForegoundImage) m_ForegoundImage->SetColor(color);
}

void Pawn::SetPawn(int ind, engine::Color color) {
  PlayerIndex = ind;
  if (m_BackgroundImage) m_BackgroundImage->SetColor(color);
}

// ---- The place's data and face

const PlaceData& Place::_placeData() const { return GameData::GetInstance().Place(Index); }

// Gives 0 without a match and for an Index outside the rent list, which covers the initial -1.
int Place::CurrentRent() const {
  const Match* m = TheMatch();
  return m && Index >= 0 && Index < static_cast<int>(m->CurrentRent.size()) ? m->CurrentRent[Index] : 0;
}

// The cast is unchecked and relies on a UI image having a RectTransform as its transform.
engine::RectTransform* Place::ServiceImage() const {
  return m_ServiceImage ? static_cast<engine::RectTransform*>(&m_ServiceImage->transform()) : nullptr;
}

engine::RectTransform* Place::StarBarImage() const {
  return m_StarBarImage ? static_cast<engine::RectTransform*>(&m_StarBarImage->transform()) : nullptr;
}

// Turns on one of the four faces and fills it from the place data. A service uses just the
// foreground sprite, a corner uses both, and cities and taxes use neither. Hotels and stars
// already built are not touched here; ClearView removes those.
void Place::SetPlace(int index, std::shared_ptr<engine::Sprite> backgroundSprite,
                     std::shared_ptr<engine::Sprite> foregroundSprite, engine::Vector2 deltaSize) {
  // Must be set before _placeData() is called, since that looks the place up by Index.
  Index = index;
  const GameData& data = GameData::GetInstance();
  const PlaceData& p = _placeData();
  Show(m_CityObj, p.Type == PlaceType::CITY);
  Show(m_TaxObj, p.Type == PlaceType::TAX);
  Show(m_ServiceObj, p.Type == PlaceType::SERVICE);
  // A corner is whatever is neither property nor tax, and the default case below fills its face.
  Show(m_CornerObj, !p.IsProperty() && p.Type != PlaceType::TAX);
  switch (p.Type) {
    case PlaceType::CITY:
      if (m_CityImage) m_CityImage->SetColor(p.ColorData);
      if (m_CityTitle) m_CityTitle->SetText(p.Name);
      if (m_CityPrice) m_CityPrice->SetText(Dollars(p.Price));
      break;
    case PlaceType::TAX:
      if (m_TaxImage) m_TaxImage->SetColor(p.ColorData);
      if (m_TaxTitle) {
        m_TaxTitle->SetText(p.Name);
        m_TaxTitle->SetColor(p.ColorData);
      }
      if (m_TaxAmount) m_TaxAmount->SetText(Dollars(p.Price, true));
      break;
    case PlaceType::SERVICE:
      if (m_ServiceImage) m_ServiceImage->SetSprite(foregroundSprite);
      if (m_ServiceImageBackground) m_ServiceImageBackground->SetColor(p.ColorData);
      if (m_ServiceTitle) {
        m_ServiceTitle->SetText(p.Name);
        m_ServiceTitle->SetColor(p.ColorData);
      }
      break;
    default:
      if (m_CornerImageBackground) {
        m_CornerImageBackground->SetSprite(backgroundSprite);
        m_CornerImageBackground->SetColor(p.ColorData);
        // The right-hand corners face the other way.
        const float x = index >= data.TotalIndexes / 2 ? -1.0f : 1.0f;
        // A scale of -1 on x mirrors the image. With a TotalIndexes of 40, indexes 20 to 39 would
        // get it.
        m_CornerImageBackground->transform().SetLocalScale({x, 1, 1});
      }
      if (m_CornerImage) m_CornerImage->SetSprite(foregroundSprite);
      break;
  }
  // PlaceStarBar, ShowService and CalculateHotelPosition read this side, so it has to be known
  // before any of them runs.
  _direction = RingLayout(data.NumberOfElementsInAColumn, data.NumberOfElementsInARaw).SideOf(index);
  if (m_RectTransform) m_RectTransform->SetSizeDelta(deltaSize);
  _level = p.Level;
  Show(m_RentTagObj, false);
  Show(m_ChainObj, false);
  Show(m_LockerObj, false);
  if (m_StarBarImage) m_StarBarImage->gameObject().SetActive(false);
}

// Records the amount in the match as well as drawing it; ShowTaxAmount changes the text alone.
void Place::UpdateTaxAmount(int amount) {
  if (Match* m = TheMatch()) m->CurrentTax = amount;
  ShowTaxAmount(amount);
}

void Place::ShowTaxAmount(int amount) {
  if (m_TaxAmount) m_TaxAmount->SetText(Dollars(amount, true));
}

// ---- Rent tag

bool Place::UpdateRentTag(bool changeVisibility, bool display, bool animate, Next callback, int amount) {
  // Without a match the result is false and the callback is not run.
  Match* m = TheMatch();
  return m && m->UpdateRentTag(Index, changeVisibility, display, animate, std::move(callback), amount);
}

// White stands for a place with no owner, and for an owner whose Player view does not exist.
engine::Color Place::OwnerColor() const {
  const int owner = _placeData().OwnerIndex;
  auto* players = GameData::GetInstance().playerController.get();
  if (owner < 0 || !players || owner >= static_cast<int>(players->PlayerScripts.size()) || !players->PlayerScripts[owner])
    return engine::Color::white();
  return players->PlayerScripts[owner]->color;
}

engine::Vector3 Place::RentTagPosition() const {
  return m_RentTagObj ? m_RentTagObj->transform().localPosition() : Vector3{0, -36, 0};
}

// Counts from the old amount to the new one when the tag is visible and animation is wanted,
// otherwise writes the new amount directly. With from equal to to, the text and any running count
// are left alone and the callback runs at once.
void Place::ShowRentTag(bool changeVisibility, bool display, bool animate, int from, int to, Next callback) {
  // Visibility is settled first because the activeInHierarchy test below depends on it: a tag
  // being hidden now gets its amount without a count.
  if (changeVisibility) Show(m_RentTagObj, display);
  if (_placeData().OwnerIndex >= 0 && m_RentTagImage) m_RentTagImage->SetColor(OwnerColor());
  if (from != to && animate && m_RentTagObj && m_RentTagObj->activeInHierarchy()) {
    AnimateRentTag(from, to, std::move(callback));
    return;
  }
  if (from != to) {
    // A count still running would overwrite the new amount at its next step.
    rentCount_.Kill();
    if (m_RentAmountText) m_RentAmountText->SetText(Dollars(to));
  }
  Run(callback);
}

// Counts in eight steps of 0.1 s while the tag's width pulses between 0.9 and 1, ending at 1. The
// caller makes sure that m_RentTagObj is set, since it is used here without a test.
void Place::AnimateRentTag(int startingAmount, int terminatingAmount, Next callback) {
  rentCount_.Kill();
  const int step = (terminatingAmount - startingAmount) / 8;
  auto& tag = m_RentTagObj->transform();
  engine::Ref<Place> self(this);
  rentCount_ = engine::Sequence::Create();
  for (int k = 0; k < 8; ++k) {
    rentCount_.Append(engine::tween::ScaleX(tag, k % 2 == 0 ? 0.9f : 1.0f, 0.1f));
    // Amounts are worked back from the end, so the remainder of the integer division falls into
    // the first step. From 10 to 100 the step is 11, and the tag shows 23, 34 and so on up to 89,
    // then exactly 100.
    const int shown = terminatingAmount - (7 - k) * step;
    rentCount_.AppendCallback([self, shown] {
      if (self && self->m_RentAmountText) self->m_RentAmountText->SetText(Dollars(shown));
    });
  }
  rentCount_.AppendCallback([callback] { Run(callback); });
  rentCount_.SetTarget(*this);
}

// ---- Services

void Place::PlaceStarBar() {
  auto* bar = StarBarImage();
  if (!bar) return;
  // The offsets put the bar on the edge facing the middle of the ring: a place on the right has it
  // at x -61.5, one at the top at y -56. The left side and an unset direction share the default
  // case.
  switch (_direction) {
    case Direction::RIGHT:
      bar->SetLocalPosition({-61.5f, 0, 0});
      bar->SetLocalEulerAngles({0, 0, 90});
      break;
    case Direction::TOP:
      bar->SetLocalPosition({0, -56, 0});
      bar->SetLocalEulerAngles({0, 0, 180});
      break;
    case Direction::BOTTOM:
      bar->SetLocalPosition({0, 56, 0});
      bar->SetLocalEulerAngles({0, 0, 0});
      break;
    default:
      bar->SetLocalPosition({61.5f, 0, 0});
      bar->SetLocalEulerAngles({0, 0, -90});
      break;
  }
}

void Place::ServiceAnimation(Next callback) {
  if (Match* m = TheMatch()) m->ServiceAnimation(Index, std::move(callback));
}

// Level 0 unfolds the star bar in the owner's colour; a higher level adds one star to it. If the
// bar or the star prefab is missing, the callback runs at once so that the caller's chain goes on.
void Place::ShowService(int level, Next after) {
  auto* bar = StarBarImage();
  if (!bar) return Run(after);
  if (level == 0) {
    bar->gameObject().SetActive(true);
    m_StarBarImage->SetColor(OwnerColor());
    PlaceStarBar();
    // The bar starts flat so that the tween to a height of 1 unfolds it.
    bar->SetLocalScale({1, 0, 1});
    engine::tween::ScaleY(*bar, 1, 0.5f).OnComplete([after] { Run(after); }).SetTarget(*this);
    return;
  }
  if (!m_StarPrefab) return Run(after);
  // The star is a child of the bar, so the slot below is in the bar's own turned coordinates.
  auto& star = m_StarPrefab.Instantiate(bar);
  stars_.push_back(&star);
  auto* layer = GameData::GetInstance().boardManager ? GameData::GetInstance().boardManager->m_PlaceParentTransform.get() : nullptr;
  auto& t = star.transform();
  // Starts the star at the place layer's position. This must come before localPosition is read for
  // halfX, which is half of the way back to the bar.
  if (layer) t.SetPosition(layer->position());
  t.SetLocalScale({0.5f, 0.5f, 0.5f});
  // Bars on the right and at the top are turned the other way, so the slot order is flipped to
  // match. With d at 1, levels 1, 2 and 3 stand at x -27, -1 and 25; with d at -1 they stand at
  // 25, -1 and -27.
  const float d = _direction == Direction::RIGHT || _direction == Direction::TOP ? -1.0f : 1.0f;
  const Vector3 slot = {26.0f * static_cast<float>(level - 2) * d - 1, 0, 0};
  const float halfX = t.localPosition().x / 2;
  // Grows the star, carries it into its slot and shrinks it to normal size, in one second
  // altogether, before the callback runs.
  engine::Sequence::Create()
      .Append(engine::tween::Scale(t, 5, 1.0f / 3))
      .Append(engine::tween::LocalMoveX(t, halfX, 1.0f / 6))
      .Append(engine::tween::LocalMove(t, slot, 1.0f / 6))
      .Append(engine::tween::Scale(t, 1, 1.0f / 3))
      .AppendCallback([after] { Run(after); })
      .SetTarget(star);
}

void Place::DestroyStars() {
  for (auto& star : stars_)
    if (star) engine::Destroy(star.get());
  stars_.clear();
}

// ---- Hotels

void Place::HotelOperation(bool build, int level, Next callback) {
  if (Match* m = TheMatch()) m->HotelOperation(Index, build, level, std::move(callback));
}

// Places the hotel beyond the edge that faces the middle of the ring. On the left and right the
// distance grows with _level: a width of 125 at level 2 gives 62.5 + 8 + 30 = 100.5. At the top
// and bottom the level does not count, and a height of 111 gives 80.5.
engine::Vector3 Place::CalculateHotelPosition() const {
  const engine::Vector2 size = m_RectTransform ? m_RectTransform->sizeDelta() : engine::Vector2{125, 111};
  const float across = size.x / 2 + 8 + 15.0f * static_cast<float>(_level);
  switch (_direction) {
    case Direction::LEFT: return {across, 0, -505};
    case Direction::BOTTOM: return {0, size.y / 2 + 25, -505};
    case Direction::TOP: return {0, -(size.y / 2 + 25), -505};
    default: return {-across, 0, -505};
  }
}

// Replaces the hotel model instead of changing it. A removal, or a level outside 1 to 3, leaves
// the place without one, and the callback still comes after 2.5 s.
void Place::ShowHotel(bool build, int level, Next after) {
  if (m_DustParticle) m_DustParticle->Play();
  if (hotel_) engine::Destroy(hotel_.get());
  hotel_ = nullptr;
  // Set before CalculateHotelPosition, which reads it. A removal counts as level 0 whatever level
  // was passed.
  _level = build ? level : 0;
  if (build && level >= 1 && level <= 3 && m_HotelPrefabs[level - 1] && m_HotelParent) {
    auto& model = m_HotelPrefabs[level - 1].Instantiate(m_HotelParent.get());
    hotel_ = &model;
    if (auto* h = model.GetComponent<Hotel>()) h->SetHotelColor(OwnerColor());
    m_HotelParent->SetLocalPosition(CalculateHotelPosition());
  }
  engine::Tween::DelayedCall(2.5f, [after] { Run(after); }).SetTarget(*this);
}

// ---- Mortgage and trade

void Place::MortgageOperation(bool mortgage, Next callback) {
  if (Match* m = TheMatch()) m->MortgageOperation(Index, mortgage, std::move(callback));
}

// Locking flies the lock from the place layer's position to its spot and shows the chain once it
// lands. Releasing hides both at once, with no animation.
void Place::ShowMortgage(bool mortgage, Next callback) {
  Show(m_LockerObj, mortgage);
  if (!mortgage) {
    Show(m_ChainObj, false);
    return Run(callback);
  }
  if (!m_LockerObj) return Run(callback);
  auto& lock = m_LockerObj->transform();
  auto* layer = GameData::GetInstance().boardManager ? GameData::GetInstance().boardManager->m_PlaceParentTransform.get() : nullptr;
  // This sets a world position, while the tween below ends at a local one, so the lock comes to
  // rest relative to its own place.
  if (layer) lock.SetPosition(layer->position());
  engine::Ref<Place> self(this);
  engine::tween::LocalMove(lock, {0, -20, 0}, 0.4f)
      .OnComplete([self, callback] {
        if (self) Show(self->m_ChainObj, true);
        Run(callback);
      })
      .SetTarget(*this);
}

void Place::TradeOperation(int newOwnerIndex, Next callback) {
  if (Match* m = TheMatch()) m->TradeOperation(Index, newOwnerIndex, std::move(callback));
}

// Sends the rent tag to the bank and back in the new owner's colour, which takes 2.4 s when no
// star bar takes part. The index passed in is not used: the colour comes from the recorded owner,
// so the trade has to be recorded before the middle of the sequence.
void Place::ShowTrade(int, Next callback) {
  if (!m_RentTagObj) return Run(callback);
  auto& tag = m_RentTagObj->transform();
  const Vector3 home = tag.localPosition();
  // Stays equal to home when the bank cannot be located, so the tag then folds and unfolds where
  // it is.
  Vector3 bank = home;
  auto* gc = GameController::Instance;
  auto* boardManager = GameData::GetInstance().boardManager.get();
  if (gc && boardManager && boardManager->m_OtherPanelRT) {
    // Goes from the panel's coordinates to world ones and then into those of the tag's parent,
    // because LocalMove expects a position relative to the parent.
    bank = tag.parent()->InverseTransformPoint(boardManager->m_OtherPanelRT->TransformPoint(gc->BankPositionForAnimation));
  }
  engine::Ref<Place> self(this);
  auto* bar = StarBarImage();
  // A star bar that is not showing is left out, so a service without one animates like a city.
  const bool service = _placeData().Type == PlaceType::SERVICE && bar && bar->gameObject().activeSelf();
  auto seq = engine::Sequence::Create();
  if (service) seq.Join(engine::tween::ScaleY(*bar, 0, 0.4f));
  seq.Append(engine::tween::LocalMove(tag, bank, 0.8f))
      .Append(engine::tween::ScaleX(tag, 0, 0.4f))
      .AppendCallback([self] {
        // By now the tag, and the star bar if it takes part, is scaled to zero, so the change of
        // colour is not seen.
        if (!self) return;
        const engine::Color c = self->OwnerColor();
        if (self->m_RentTagImage) self->m_RentTagImage->SetColor(c);
        if (self->m_StarBarImage) self->m_StarBarImage->SetColor(c);
      });
  if (service) seq.Append(engine::tween::ScaleY(*bar, 1, 0.4f));
  seq.Append(engine::tween::ScaleX(tag, 1, 0.4f))
      .Append(engine::tween::LocalMove(tag, home, 0.8f))
      .AppendCallback([callback] { Run(callback); })
      .SetEase(engine::Ease::InOutSine)
      .SetTarget(*this);
}

// Removes stars, star bar and hotel and resets the shown level. The rent tag, lock and chain are
// left as they are.
void Place::ClearView() {
  DestroyStars();
  if (auto* bar = StarBarImage()) bar->gameObject().SetActive(false);
  if (hotel_) engine::Destroy(hotel_.get());
  hotel_ = nullptr;
  _level = 0;
}

// ---- Taps and the action phase

void Place::OnClick() {
  Match* m = TheMatch();
  GameData& data = GameData::GetInstance();
  auto* highlight = data.highlightManager.get();
  // Without a highlight manager the tap counts as one outside the action phase. The cases below
  // that use highlight can therefore rely on it being set.
  const ActionType action = highlight ? highlight->ActiveActionType : ActionType::NULL_;
  const PlaceData& p = _placeData();
  switch (action) {
    case ActionType::NULL_: {
      auto* animations = data.animationManager.get();
      // The match can hold back the cards through ExtraPanelCanBeShown. Taxes and corners have no
      // card, so a tap on them does nothing.
      if (!m || !animations || !m->ExtraPanelCanBeShown) return;
      if (p.Type == PlaceType::CITY) animations->City(true, Index, false);
      if (p.Type == PlaceType::SERVICE) animations->Service(true, Index, false, false);
      return;
    }
    case ActionType::SELL:
    case ActionType::MORTGAGE:
    case ActionType::RECLAIM: {
      // Each tap flips the mark. Taking the mark off reports an amount of 0 for this place, which
      // is why amount starts at 0.
      const bool marked = !MarkShown();
      Show(m_MarkObj, marked);
      int amount = 0;
      // Selling brings half the cost of the upgrades: level 3 at 100 each gives 150. The mortgage
      // and reclaim amounts are instead looked up by level, so Level must be a valid index into
      // those tables.
      if (marked && action == ActionType::SELL) amount = p.Level * p.EachUpgradeCost / 2;
      if (marked && action == ActionType::MORTGAGE) amount = p.MortgageValues[p.Level];
      if (marked && action == ActionType::RECLAIM) amount = p.ReclaimCosts[p.Level];
      if (action == ActionType::MORTGAGE)
        engine::Log::Info(p.Name + " level " + std::to_string(p.Level) + " mortgage values " + std::to_string(p.MortgageValues[0]) +
                          " " + std::to_string(p.MortgageValues[1]) + " " + std::to_string(p.MortgageValues[2]) + " " +
                          std::to_string(p.MortgageValues[3]));
      highlight->UpdateAmount(amount, transform().GetSiblingIndex());
      return;
    }
    case ActionType::TRADE: {
      const bool marked = !MarkShown();
      Show(m_MarkObj, marked);
      highlight->PlaceToTrade(marked, Index);
      return;
    }
    default: return;  // a build is chosen on the level panel
  }
}

// The minus button works only above the recorded level and the plus button only below 3. With
// level 1 recorded, a choice of 2 enables both, and a choice of 3 just minus.
void Place::ShowLevel() {
  const int level = _placeData().Level;
  if (m_LevelText) m_LevelText->SetText("Level " + std::to_string(_level));
  if (m_LevelButtons[0]) m_LevelButtons[0]->SetInteractable(level < _level);
  if (m_LevelButtons[1]) m_LevelButtons[1]->SetInteractable(_level < 3);
}

void Place::DisplayLevelChangingPanel(bool display) {
  if (!m_LevelChangingPanel) return;
  m_LevelChangingPanel->SetActive(display);
  if (!display) return;
  // Opening starts again from the recorded level. Closing returns before this line and keeps
  // _level, so that CheckUpdate can still build the chosen level.
  _level = _placeData().Level;
  ShowLevel();
}

// The choice is held between the recorded level and 3, so this panel cannot take a hotel down. The
// reported cost covers just the added levels: from 1 to 3 at 100 each it is 200.
void Place::ChangeLevel(bool isPlus) {
  const PlaceData& p = _placeData();
  _level = isPlus ? std::min(_level + 1, 3) : std::max(_level - 1, p.Level);
  ShowLevel();
  if (auto* highlight = GameData::GetInstance().highlightManager.get())
    highlight->UpdateAmount(p.EachUpgradeCost * (_level - p.Level), transform().GetSiblingIndex());
}

// Works in two calls joined by NeedToPerformChangedByAction: the first notes whether this place
// has a change, the second carries it out. Both must be given the same action type, as the flag
// does not say which action it was set for.
void Place::CheckUpdate(ActionType actionType, bool update, bool saveMarkStatusForAction) {
  const bool marks = actionType == ActionType::SELL || actionType == ActionType::MORTGAGE || actionType == ActionType::RECLAIM;
  if (!update && saveMarkStatusForAction) {
    // The mark has to be read here, before the last line of the method hides it.
    if (marks) NeedToPerformChangedByAction = MarkShown();
    if (actionType == ActionType::BUILD) {
      engine::Log::Info("build level is " + std::to_string(_level));
      NeedToPerformChangedByAction = _level != _placeData().Level;
    }
  } else if (NeedToPerformChangedByAction) {
    // Cleared before the operation starts, so one saved change is carried out once.
    NeedToPerformChangedByAction = false;
    switch (actionType) {
      // A sale goes straight to level 0, whatever the level was.
      case ActionType::SELL: HotelOperation(false, 0, nullptr); break;
      case ActionType::MORTGAGE: MortgageOperation(true, nullptr); break;
      case ActionType::BUILD:
        engine::Log::Info("checking action for build level + " + std::to_string(_level));
        HotelOperation(true, _level, nullptr);
        break;
      case ActionType::RECLAIM: MortgageOperation(false, nullptr); break;
      default: break;
    }
  }
  if (actionType == ActionType::BUILD) DisplayLevelChangingPanel(false);
  Show(m_MarkObj, false);
}

void Place::OnDestroy() { rentCount_.Kill(); }

}  // namespace PropertyTrading
