#pragma once
// Everything that moves money or tells the table what happens: the coins of a transfer between
// a seat's money badge, the bank and a place, the large and the small notice, the rent tag that
// flies to a place after its purchase, the bank's pulse, the seats' dice badges and two music
// cues; and the decision panels (jail fine, city, service), the place cards with their one-tap
// action, and the luck card. The rules core moves the balances and decides; this shows it, and
// the panels' buttons hand their choice back to it.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "SubGames/property_trading/core/match.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace PropertyTrading {

class RentTag;

class AnimationManager : public engine::Component {
 public:
  // ---- Money and notices
  engine::Ref<engine::RectTransform> m_BankTransform;
  std::shared_ptr<const engine::AudioClip> m_MusicClip_Win, m_MusicClip_Go, m_MusicClip_MoneyTransaction;
  engine::Ref<engine::AudioSource> m_Music_Win, m_Music_Go;
  std::vector<engine::Ref<engine::AudioSource>> _music_MoneyTransaction;
  float fadingDuration = 0.25f;
  engine::Vector3 NoticePosition = {0, 200, 0};
  engine::Ref<engine::GameObject> m_NoticeObj;
  engine::Ref<engine::Text> m_NoticeText;
  engine::Ref<engine::RectTransform> m_NoticeRT;
  engine::Ref<engine::Text> m_NoticeLiteText;
  engine::Ref<engine::Outline> m_NoticeLiteTextOutline;
  engine::Template<> m_CoinPrefab;          // one coin with a fade group
  engine::Template<> m_AmountLabelPrefab;   // a label with a text
  engine::Ref<engine::Transform> m_MoneyTransactionPanelTransform;
  engine::Template<> m_RentTagPrefab;

  static constexpr int kSlots = 18;
  static constexpr int _numberOfElementInAMoneyTransactionAnimation = 4;
  std::vector<engine::Ref<engine::GameObject>> _moneyObjects;
  std::vector<engine::Ref<engine::Transform>> _moneyTransforms;
  std::vector<engine::Ref<engine::CanvasGroup>> _moneyCanvasGroups;
  std::vector<engine::Ref<engine::GameObject>> _moneyAmountObject;
  std::vector<engine::Ref<engine::Transform>> _moneyAmountTransform;
  std::vector<engine::Ref<engine::Text>> _moneyAmountText;
  engine::Ref<engine::GameObject> _rentTagObj;
  engine::Ref<PropertyTrading::RentTag> _rentTagScript;

  // ---- Panels
  engine::Ref<engine::GameObject> JailPanelObj;
  engine::Ref<engine::CanvasGroup> JailPanelCanvasGroup;
  engine::Ref<engine::Text> JailText;
  engine::Ref<engine::Button> GoToJailButton;  // the pay button
  engine::Ref<engine::Text> JailButtonText;
  engine::Ref<engine::Button> m_StayInJailButton;

  engine::Ref<engine::GameObject> CityPanelObj;
  engine::Ref<engine::CanvasGroup> m_CityPanelCanvasGroup;
  engine::Ref<engine::Text> m_CityNameText, m_PriceAmountText, m_MortgageText, m_MortgageAmountText, m_UpgradeCostEachText;
  engine::Ref<engine::UIImage> m_CityHeaderImage;
  std::array<engine::Ref<engine::Text>, 4> m_RentAmountTexts;
  std::vector<engine::Ref<engine::UIImage>> m_HotelRoofImages;
  engine::Ref<engine::GameObject> m_CityBlackBackgroundObj;
  engine::Ref<engine::Button> m_CityBuyButton, m_CityPassButton, m_CloseCityButton, m_CityActionButton;
  engine::Ref<engine::Text> m_CityActionButtonText;

  engine::Ref<engine::GameObject> ServicePanelObj;
  engine::Ref<engine::CanvasGroup> m_ServicePanelCanvasGroup;
  engine::Ref<engine::UIImage> m_ServiceImage;
  engine::Ref<engine::Text> m_ServiceNameText, m_FirstText, m_ServicePriceAmountText, m_ServiceMortgageText,
      m_ServiceMortgageAmountText, m_ServiceUpgradeCostEachText, m_ServiceRentAmountText;
  std::array<engine::Ref<engine::UIImage>, 3> m_ServiceStarImages;
  engine::Ref<engine::GameObject> m_ServiceBlackBackgroundObj;
  engine::Ref<engine::Button> m_ServiceBuyButton, m_ServicePassButton, m_CloseServiceButton, m_ServiceActionButton;
  engine::Ref<engine::Text> m_ServiceBuyButtonText, m_ServiceActionButtonText;
  engine::Color _dark = {0.2f, 0.2f, 0.2f, 1};

  engine::Ref<engine::GameObject> LuckCardObj;
  engine::Ref<engine::CanvasGroup> m_LuckCardPanelCanvasGroup;
  engine::Ref<engine::Text> m_LuckCardDesctiptionText, m_LuckCardInstructionText;

  int _tappedPlaceIndex = -1;
  ActionType _individualActionType = ActionType::NULL_;

  // ---- Money and notices
  // The coins of a transfer whose balances the rules core has just changed; `callback` runs once
  // the money displays have counted.
  void MoneyTransaction(PaymentMakerType sendFrom, PaymentMakerType sendTo, int startPositionIndex, int endPositionIndex,
                        int transactionAmount, Next callback, int animationId);
  void Notice(const std::string& noticeDescription, float width, float height, float duration, Next callback);
  void NoticeLite(const std::string& noticeDescription, engine::Color color, engine::Color outlineColor, Next callback,
                  float duration);
  void RentTag(int placeIndex, Next callback);
  void AnimateBank();
  void DiceAppearingAnimation(int index, bool diceAppear);
  void PlayWinningMusic();
  void PlayPawnShiftingMusic();

  // ---- Panels
  void PayForBell(bool pay);
  void City(bool show, int placeIndex, bool autoDecision);
  void CloseCityPanel();
  void BuyCity(bool isGoingToBuy);
  void Service(bool show, int placeIndex, bool needToUpgrade, bool autoDecision);
  void CloseServicePanel();
  void BuyService(bool pay);
  void DoIndividualAction();
  void LuckCard(bool display);
  void DrawLuckCard();
  void CancelFromPaying();
  void PassButtons(bool setActive);

  // What the screen shows for the rules core.
  void JailPanel(bool show, int fine);
  void ShowLuckCard(bool show, const std::string& title, const std::string& instruction);
  void BuyButtons(bool usable);
  void DeclineButtons(bool usable);
  void JailPayButton(bool usable);
  void HidePanels();
  // The floating tag's flight to a place; `landed` runs when it is there.
  void FlyRentTag(int placeIndex, Next landed);

  bool IsTransferSlotBusy(int slot) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  int FindSlot(int animationId);
  void CreateSlot(int slot);
  engine::Vector3 PointOf(PaymentMakerType kind, int index) const;
  void FinishTransfer(int slot, PaymentMakerType sendFrom, PaymentMakerType sendTo, int startIndex, int endIndex, Next callback);
  void NoticePulse(float deadline, int direction);
  void ShowPanel(engine::GameObject& panel, engine::CanvasGroup* group);
  void HidePanel(engine::GameObject* panel, engine::CanvasGroup* group, bool fade);
  void PlayCue(engine::Ref<engine::AudioSource>& source, const std::shared_ptr<const engine::AudioClip>& clip);
  std::string bankInvoke_ = "AnimateBank";
  engine::Sequence noticeSeq_;
  engine::Tween noticeLite_, noticeLiteMove_;
  Next noticeDone_;  // the large notice's callback, run as it starts to close
};

}  // namespace PropertyTrading
