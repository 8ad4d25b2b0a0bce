/*
 * Keeps the state that the panels need between calls, along with references to scene objects that
 * may be unset. HandleEvent and disableGameobject are the last step of closing, and the hide
 * methods call them directly when there is no animator. The final board can pass through RateUs on
 * its way out. The settings panel opens the rules panel and stores no setting of its own, as its
 * switches show and flip the global ones.
 */
#pragma once
// The card table's panels: the bid slider, the running and final score boards, the in-game
// settings and rules panels, an on/off switch, a small message box and the rate-us step. They
// take plain values; the concrete game fills them.

#include <functional>
#include <string>
#include <vector>

#include "card_table/seat_profiles.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/tween/tween.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace CardTable {

// Shows a panel's object and sets its animation trigger.
void ShowWith(engine::GameObject& panel, engine::Animator* anim, const char* trigger);

class BidPanel : public engine::Component {
 public:
  engine::Ref<engine::Button> plusBtn, minusBtn, hintBtn, confirmBtn;
  engine::Ref<engine::Slider> m_BidSlider;
  engine::Ref<engine::Text> bidEditText;
  engine::Ref<engine::RectTransform> m_Bidbits;
  engine::Ref<engine::RectTransform> m_BidbitsHolder;
  // Raised when the slider is let go, unlike the bid text, which follows the slider as it moves.
  engine::UIEvent<> OnSliderPointerUpEvent;
  // After Init, entry i shows the bid min + i; the first entry is the authored label and the
  // others are copies of its style.
  std::vector<engine::Ref<engine::RectTransform>> Bidbits;

  void Awake() override;
  void Init(int min, int max);
  void SetBidUI(int bid);
  void OnSliderUpdated();
  void OnSliderPointerUp() { OnSliderPointerUpEvent.Invoke(); }
  void ApplyMinusBtn(std::function<void()> action) { Apply(minusBtn.get(), std::move(action)); }
  void ApplyPlusBtn(std::function<void()> action) { Apply(plusBtn.get(), std::move(action)); }
  void ApplyConfirmBtn(std::function<void()> action) { Apply(confirmBtn.get(), std::move(action)); }
  void ApplyHintBtn(std::function<void()> action);
  void ApplySliderChange(std::function<void()> action);
  // False (logged) when the text is no whole number.
  bool ApplyBidText(const std::string& str);
  int GetBid() const;
  void ShowPanel();
  void HidePanel();
  void disableGameobject() { gameObject().SetActive(false); }

 private:
  // Replaces the handlers on b, so a button set up this way has one action. A null button is
  // ignored.
  static void Apply(engine::Button* b, std::function<void()> action);
};

// One row of the running board. BasicScoreBoard makes it from rowTemplate and finds it again by
// this component.
class BasicScoreHandler : public engine::Component {
 public:
  engine::Ref<engine::Text> ClientScore, TopScore, LeftScore, RightScore;
  void SetScores(const std::string& cs, const std::string& ts, const std::string& ls, const std::string& rs);
};

class BasicScoreBoard : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> Content;
  engine::Template<> rowTemplate;
  // The first click removes its handler, so ScoreBtnCallback has to be called again for the next
  // opening.
  engine::Ref<engine::Button> ScoreBtn;
  std::vector<engine::Ref<engine::Text>> TotalScores;  // client, top, left, right
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ScrollRect> m_ScrollRect;
  // SetPlayerAvatars hides the text holder and shows the avatar holder, so column heads are
  // pictures from then on.
  engine::Ref<engine::GameObject> ScorerTextzHolder, ScorerAvatarHolder;
  engine::Ref<AvatarUI> ClientAvatar, TopPlayerAvatar, RightPlayerAvatar, LeftPlayerAvatar;

  void Start() override;
  void SetScoreinUI(const std::string& cs, const std::string& ts, const std::string& ls, const std::string& rs);
  void SetTotalScores(const std::string& cs, const std::string& ts, const std::string& ls, const std::string& rs);
  void ClearScoreItems();
  void ScoreBtnCallback(std::function<void()> callback);
  void HidePanel();
  void HandleEvent() { gameObject().SetActive(false); }
  void SetPlayerAvatars(engine::UIImage* cImg, engine::UIImage* rImg, engine::UIImage* tImg, engine::UIImage* lImg);
  void SetPlayerNames(engine::Text* cName, engine::Text* rName, engine::Text* tName, engine::Text* lName);
  // Lists active rows in child order. The pointers are plain ones, so use them before the rows are
  // cleared.
  std::vector<BasicScoreHandler*> Rows() const;
};

class RateUs : public engine::Component {
 public:
  static inline RateUs* instance = nullptr;
  int alreadyRated = 0, askedToRate = 0;
  // The store page a prompt would open; the table's setting unless set.
  std::string storePage;
  void Awake() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  // Runs callback before returning, so a caller that leaves the table through it goes on at once.
  void ShowRateUSPopup(std::function<void()> callback) {
    if (callback) callback();
  }
  void OpenRateUSWindow();
  void TestRateUsPanel() {}
};

class BasicFinalScoreBoard : public engine::Component {
 public:
  // The tag is the same for all final boards, so disabling one stops the glows of any other as
  // well.
  static constexpr const char* TweenID = "GlowRotationID";
  std::vector<engine::Ref<engine::Text>> scores;  // client, top, left, right
  engine::Ref<engine::UIImage> winimg, looseimg, win_glow1, win_glow2, lose_glow;
  engine::Ref<engine::ParticleSystem> winEffect;
  engine::Ref<engine::Animator> anim;
  // Stays -1 until SetTitle stores a result; Leave takes the rate-us step for exactly 1.
  int status = -1;

  void SetTitle(int status);
  void SetScores(float cs, float ts, float ls, float rs);
  void LoadCurrentGameScene();
  void LoadMainMenu();
  void OnDisable() override;

 private:
  void Leave(std::function<void()> hubStep);
};

class ToggleSlider : public engine::Component {
 public:
  engine::Ref<engine::GameObject> m_OffState, m_OnState;
  bool value = false;
  engine::UIEvent<> updateEvent;
  void SetValue(bool val);
  void OnToggleClicked();
  void AddEventListener(std::function<void()> action);
};

class RulesPanel : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  void ShowPanel();
  void HidePanel();
  void HandleEvent() { gameObject().SetActive(false); }
};

class BasicSettingsPanel : public engine::Component {
 public:
  engine::Ref<engine::Button> RestartButton, MainMenuButton, RulesButton, CrossButton;
  engine::Ref<ToggleSlider> SoundToggle, VibrationToggle;
  engine::Ref<RulesPanel> Rules;
  engine::Ref<engine::Animator> anim;
  // Least time between opening and a background tap that closes the panel, in the units of
  // Time::time.
  float TapToHideDelay = 0.8f;
  float showingTimeStamp = 0;
  // True from LoadSettingsPanel to HideSettingsPanel, so it is already false while a closing
  // animation plays.
  bool shown = false;

  void Start() override;
  void OnDestroy() override;
  void LoadSettingsPanel();
  void HideSettingsPanel();
  void OnBlackBackgroundClicked();
  void HandleEvent() { gameObject().SetActive(false); }
};

class BasicMessageBox : public engine::Component {
 public:
  engine::Ref<engine::Text> Message;
  // One sequence serves both ways, forwards to show and backwards to hide.
  engine::Sequence MySequence;
  void SetMessage(const std::string& txt);
  void ShowMessage();
  void HideMessage();
  void KillThyTween() { MySequence.Kill(); }
  // The sequence drives this object's scale and text, so it has to end with the object.
  void OnDestroy() override { MySequence.Kill(); }

 private:
  void PlayBack();
  // showing_ is true while the box unfolds. hideAsked_ records a hide that came in that time, and
  // the next show or PlayBack clears it.
  bool showing_ = false, hideAsked_ = false;
};

class NativeAds : public engine::Component {};

}  // namespace CardTable
