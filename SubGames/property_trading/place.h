#pragma once
// The view of one place of the ring: its face by kind, its rent tag, a service's star bar, a
// city's hotel, the mortgage lock and chain, and the hand-over of a traded place. The rules core
// records every change (owner, level, mortgage, the rent the tag shows and the landing charges);
// the operations named after the rules pass through it, and the Show... ones animate what it
// recorded.

#include <array>
#include <memory>
#include <vector>

#include "SubGames/property_trading/core/match_view.h"
#include "SubGames/property_trading/core/place_data.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace QuorKit::UI {
class UiParticles;
}

namespace PropertyTrading {

// A hotel model: its roofs take the owner's colour.
class Hotel : public engine::Component {
 public:
  std::vector<engine::Ref<engine::UIImage>> m_HotelRoofs;
  void SetHotelColor(engine::Color color);
};

// A rent label: the floating one of a purchase, and each place's own.
class RentTag : public engine::Component {
 public:
  engine::Ref<engine::UIImage> m_ForegoundImage;
  engine::Ref<engine::Text> m_Text;
  void SetAmount(int amount);
  void SetColor(engine::Color color);
};

class Pawn : public engine::Component {
 public:
  engine::Ref<engine::UIImage> m_BackgroundImage;
  int PlayerIndex = 0;
  void SetPawn(int ind, engine::Color color);
};

class Place : public engine::Component {
 public:
  // Parts of the view.
  engine::Ref<engine::UIImage> m_BackgroundImage;
  engine::Ref<engine::GameObject> m_RentTagObj;
  engine::Ref<engine::UIImage> m_RentTagImage;
  engine::Ref<engine::Text> m_RentAmountText;
  engine::Ref<engine::GameObject> m_CornerObj;
  engine::Ref<engine::UIImage> m_CornerImageBackground, m_CornerImage;
  engine::Ref<engine::GameObject> m_ServiceObj;
  engine::Ref<engine::UIImage> m_ServiceImageBackground, m_ServiceImage;
  engine::Ref<engine::Text> m_ServiceTitle;
  engine::Ref<engine::UIImage> m_StarBarImage;
  engine::Template<> m_StarPrefab;
  engine::Ref<engine::GameObject> m_TaxObj;
  engine::Ref<engine::UIImage> m_TaxImage;
  engine::Ref<engine::Text> m_TaxTitle, m_TaxAmount;
  engine::Ref<engine::GameObject> m_CityObj;
  engine::Ref<engine::UIImage> m_CityImage;
  engine::Ref<engine::Text> m_CityTitle, m_CityPrice;
  engine::Ref<engine::GameObject> m_ChainObj, m_LockerObj;
  engine::Ref<engine::GameObject> m_MarkObj;  // the action phase's mark
  engine::Ref<engine::GameObject> m_LevelChangingPanel;
  engine::Ref<engine::Text> m_LevelText;
  std::array<engine::Ref<engine::Button>, 2> m_LevelButtons;  // [0] minus, [1] plus
  engine::Ref<engine::RectTransform> m_RectTransform;
  std::array<engine::Template<>, 3> m_HotelPrefabs;  // levels 1 to 3
  engine::Ref<engine::RectTransform> m_HotelParent;
  engine::Ref<QuorKit::UI::UiParticles> m_DustParticle;

  // State the view keeps; the rent it shows is the core's.
  int _level = 0;  // the level shown, or being chosen on the level panel
  Direction _direction = Direction::NULL_;
  int Index = -1;
  // A change of the action phase that waits for its money.
  bool NeedToPerformChangedByAction = false;

  const PlaceData& _placeData() const;
  int CurrentRent() const;
  engine::RectTransform* ServiceImage() const;
  engine::RectTransform* StarBarImage() const;
  engine::RectTransform* HotelParent() const { return m_HotelParent.get(); }
  engine::GameObject* MarkObj() const { return m_MarkObj.get(); }
  bool MarkShown() const { return m_MarkObj && m_MarkObj->activeSelf(); }

  void SetPlace(int index, std::shared_ptr<engine::Sprite> backgroundSprite, std::shared_ptr<engine::Sprite> foregroundSprite,
                engine::Vector2 deltaSize);
  void UpdateTaxAmount(int amount);
  bool UpdateRentTag(bool changeVisibility, bool display, bool animate, Next callback, int amount);
  void AnimateRentTag(int startingAmount, int terminatingAmount, Next callback);
  void ServiceAnimation(Next callback);
  void DestroyStars();
  void HotelOperation(bool build, int level, Next callback);
  engine::Vector3 CalculateHotelPosition() const;
  void MortgageOperation(bool mortgage, Next callback);
  void TradeOperation(int newOwnerIndex, Next callback);
  // A tap: outside the action phase's modes it opens the place's card; in the highlight layer it
  // marks the place for the action chosen.
  void OnClick();
  void DisplayLevelChangingPanel(bool display);
  void ChangeLevel(bool isPlus);
  // Saving (update false, saveMarkStatusForAction true): whether the mark, or a chosen level,
  // waits as a change; otherwise a waiting change is made. Either way the mark goes.
  void CheckUpdate(ActionType actionType, bool update, bool saveMarkStatusForAction);

  // What the screen shows of a change the rules core has recorded.
  void ShowRentTag(bool changeVisibility, bool display, bool animate, int from, int to, Next callback);
  void ShowTaxAmount(int amount);
  void ShowHotel(bool build, int level, Next after);
  void ShowMortgage(bool mortgage, Next callback);
  void ShowService(int level, Next after);
  void ShowTrade(int newOwnerIndex, Next callback);
  void ClearView();
  // The place's rent tag position in the place layer.
  engine::Vector3 RentTagPosition() const;

  void OnDestroy() override;

 private:
  engine::Color OwnerColor() const;
  void PlaceStarBar();
  void ShowLevel();
  engine::Ref<engine::GameObject> hotel_;
  std::vector<engine::Ref<engine::GameObject>> stars_;
  engine::Sequence rentCount_;
};

}  // namespace PropertyTrading
