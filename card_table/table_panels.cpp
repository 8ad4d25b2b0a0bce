/*
 * Fills and animates the table's panels from values and callbacks that the game passes in. The
 * score, rules and settings panels open by being switched on and given an animator trigger; they
 * close by another trigger, or are switched off directly when there is no animator. Handlers set
 * through the Apply and callback methods replace earlier ones, so setting them again does not make
 * a click act twice. Callbacks that use their panel hold a reference they test first. Restarting
 * and leaving go through hooks on KitHub.
 */
#include "card_table/table_panels.h"

#include <charconv>

#include "card_table/card_sounds.h"
#include "card_table/kit_hub.h"
#include "card_table/table_settings.h"
#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "ui_kit/vibration/vibration_system.h"

namespace CardTable {

using engine::Log;
using engine::Vector3;
namespace tween = engine::tween;

void ShowWith(engine::GameObject& panel, engine::Animator* anim, const char* trigger) {
  panel.SetActive(true);
  if (anim) anim->SetTrigger(trigger);
}

namespace {
// Accepts a string only if the whole of it is an int: "12" and "-3" pass, while "", "12a", "+5", "
// 7" and values too big for int give nullopt. from_chars stops at the first odd character without
// an error, hence the check on end.
std::optional<int> WholeNumber(const std::string& s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}
}  // namespace

// ---- BidPanel

void BidPanel::Awake() {
  if (m_Bidbits && Bidbits.empty()) Bidbits.push_back(m_Bidbits);
  if (!m_BidSlider) return;
  engine::Ref<BidPanel> self(this);
  m_BidSlider->onValueChanged.AddListener([self](float) {
    if (self) self->OnSliderUpdated();
  });
  m_BidSlider->onPointerUp.AddListener([self](float) {
    if (self) self->OnSliderPointerUp();
  });
}

// Makes one label per bid from min to max. The authored label serves as min and as the pattern for
// the others, so Bidbits should hold just that one on entry. A range of a single bid is refused,
// since the spacing below divides by the number of gaps between labels.
void BidPanel::Init(int min, int max) {
  if (max <= min) {
    Log::Error("A bid panel needs a highest bid above its lowest");
    return;
  }
  if (m_BidSlider) {
    m_BidSlider->minValue = static_cast<float>(min);
    m_BidSlider->maxValue = static_cast<float>(max);
    m_BidSlider->wholeNumbers = true;
  }
  if (Bidbits.empty() && m_Bidbits) Bidbits.push_back(m_Bidbits);
  if (Bidbits.empty() || !m_BidbitsHolder) return;
  engine::RectTransform* first = Bidbits.front().get();
  for (int v = min + 1; v <= max; ++v) {
    auto& copy = static_cast<engine::RectTransform&>(engine::GameObject::Create<engine::RectTransform>("Bidbit", m_BidbitsHolder.get()).transform());
    copy.SetAnchors(first->anchorMin(), first->anchorMax());
    copy.SetPivot(first->pivot());
    copy.SetSizeDelta(first->sizeDelta());
    auto& label = copy.gameObject().AddComponent<engine::Text>();
    if (auto* t = first->gameObject().GetComponent<engine::Text>()) {
      label.fontSize = t->fontSize;
      label.bold = t->bold;
      label.alignment = t->alignment;
      label.SetColor(t->color());
    }
    Bidbits.push_back(&copy);
  }
  const float W = m_BidbitsHolder->rect().width, w = first->rect().width;
  const size_t n = Bidbits.size();
  for (size_t i = 0; i < n; ++i) {
    auto* bit = Bidbits[i].get();
    // Divides the holder's width evenly and moves the labels left by half their width: with W =
    // 400, w = 40 and bids 0 to 4, they land at -20, 80, 180, 280 and 380.
    bit->SetAnchoredPosition({W / static_cast<float>(n - 1) * static_cast<float>(i) - w / 2, 0});
    if (auto* t = bit->gameObject().GetComponent<engine::Text>()) t->SetText(std::to_string(min + static_cast<int>(i)));
  }
  SetBidUI(min);
}

// The slider is moved without notifying, so the change does not come back through OnSliderUpdated.
void BidPanel::SetBidUI(int bid) {
  if (bidEditText) bidEditText->SetText(bid == 0 ? "Nil" : std::to_string(bid));
  if (m_BidSlider) m_BidSlider->SetValueWithoutNotify(static_cast<float>(bid));
}

void BidPanel::OnSliderUpdated() {
  if (m_BidSlider && bidEditText) {
    const int v = static_cast<int>(m_BidSlider->value());
    bidEditText->SetText(v == 0 ? "Nil" : std::to_string(v));
  }
}

void BidPanel::Apply(engine::Button* b, std::function<void()> action) {
  if (!b) return;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(std::move(action));
}

// The caller's action runs first and may destroy the panel, so self is tested after it. Then the
// bid text grows to 1.5 times its size and shrinks back, 0.2 seconds each way.
void BidPanel::ApplyHintBtn(std::function<void()> action) {
  engine::Ref<BidPanel> self(this);
  Apply(hintBtn.get(), [self, action] {
    if (action) action();
    if (!self || !self->bidEditText) return;
    auto* machine = self->gameObject().GetComponentInChildren<engine::Animator>(true);
    // The animator is off while the tween runs, so that the two do not both drive the text's
    // scale; OnComplete turns it on again.
    if (machine) machine->SetEnabled(false);
    engine::Ref<engine::Animator> m(machine);
    auto& t = self->bidEditText->transform();
    auto seq = engine::Sequence::Create();
    seq.Append(tween::Scale(t, Vector3(1.5f, 1.5f, 1), 0.2f)).Append(tween::Scale(t, Vector3::one(), 0.2f)).OnComplete([m] {
      if (m) m->SetEnabled(true);
    });
  });
}

void BidPanel::ApplySliderChange(std::function<void()> action) {
  OnSliderPointerUpEvent.RemoveAllListeners();
  OnSliderPointerUpEvent.AddListener(std::move(action));
}

// On failure the earlier bid stays in place. The number is not compared with the slider's range
// here.
bool BidPanel::ApplyBidText(const std::string& str) {
  auto v = WholeNumber(str);
  if (!v) {
    Log::Error("The bid \"" + str + "\" is no whole number");
    return false;
  }
  SetBidUI(*v);
  return true;
}

// Reads the bid back from the text, not from the slider. "Nil" is no whole number and so falls
// back to 0, the bid it stands for; a missing text object also gives 0.
int BidPanel::GetBid() const { return bidEditText ? WholeNumber(bidEditText->text()).value_or(0) : 0; }

void BidPanel::ShowPanel() {
  gameObject().SetActive(true);
  if (hintBtn) hintBtn->SetInteractable(true);
}

void BidPanel::HidePanel() {
  auto* machine = gameObject().GetComponent<engine::Animator>();
  if (machine) machine->SetTrigger("hide");
  else disableGameobject();
}

// ---- score boards

void BasicScoreHandler::SetScores(const std::string& cs, const std::string& ts, const std::string& ls, const std::string& rs) {
  engine::Text* texts[4] = {ClientScore.get(), TopScore.get(), LeftScore.get(), RightScore.get()};
  const std::string* values[4] = {&cs, &ts, &ls, &rs};
  for (int i = 0; i < 4; ++i)
    if (texts[i]) texts[i]->SetText(*values[i]);
}

void BasicScoreBoard::Start() {
  if (Content) Content->SetAnchoredPosition({0, 0});
}

void BasicScoreBoard::SetScoreinUI(const std::string& cs, const std::string& ts, const std::string& ls, const std::string& rs) {
  if (!Content || !rowTemplate) return;
  auto& row = rowTemplate.Instantiate(Content.get());
  row.transform().SetLocalScale(Vector3::one());
  if (auto* h = row.GetComponent<BasicScoreHandler>()) h->SetScores(cs, ts, ls, rs);
  Content->SetAnchoredPosition({0, 0});
  if (m_ScrollRect) m_ScrollRect->SetVerticalNormalizedPosition(0);
}

void BasicScoreBoard::SetTotalScores(const std::string& cs, const std::string& ts, const std::string& ls, const std::string& rs) {
  const std::string* values[4] = {&cs, &ts, &ls, &rs};
  for (size_t i = 0; i < TotalScores.size() && i < 4; ++i)
    if (TotalScores[i]) TotalScores[i]->SetText(*values[i]);
}

// Rows() returns its own list, so destroying rows does not disturb a walk over Content's children.
// Rows that are switched off are not in it and stay.
void BasicScoreBoard::ClearScoreItems() {
  for (auto* h : Rows()) engine::Destroy(h->gameObject());
}

std::vector<BasicScoreHandler*> BasicScoreBoard::Rows() const {
  std::vector<BasicScoreHandler*> out;
  if (!Content) return out;
  for (auto* child : Content->children())
    if (auto* h = child->gameObject().GetComponent<BasicScoreHandler>(); h && h->alive() && child->gameObject().activeSelf()) out.push_back(h);
  return out;
}

// Opens the board with a button that works once: the first click removes the handler and runs
// callback. Removal comes first, so a new handler set by the callback is kept.
void BasicScoreBoard::ScoreBtnCallback(std::function<void()> callback) {
  gameObject().SetActive(true);
  if (ScoreBtn) {
    ScoreBtn->onClick.RemoveAllListeners();
    engine::Ref<engine::Button> button(ScoreBtn.get());
    ScoreBtn->onClick.AddListener([button, callback] {
      if (button) button->onClick.RemoveAllListeners();
      if (callback) callback();
    });
  }
  if (m_ScrollRect) m_ScrollRect->SetVerticalNormalizedPosition(1);
  if (anim) anim->SetTrigger("Forward");
}

void BasicScoreBoard::HidePanel() {
  if (anim) anim->SetTrigger("Backward");
  else HandleEvent();
}

// Arguments go client, right, top, left here and in SetPlayerNames, while the score methods take
// client, top, left, right. A null image leaves that badge's picture unchanged.
void BasicScoreBoard::SetPlayerAvatars(engine::UIImage* cImg, engine::UIImage* rImg, engine::UIImage* tImg, engine::UIImage* lImg) {
  if (ScorerTextzHolder) ScorerTextzHolder->SetActive(false);
  if (ScorerAvatarHolder) ScorerAvatarHolder->SetActive(true);
  auto put = [](AvatarUI* badge, engine::UIImage* from) {
    if (badge && from && badge->AvatarImage) badge->AvatarImage->SetSprite(from->sprite);
  };
  put(ClientAvatar.get(), cImg);
  put(RightPlayerAvatar.get(), rImg);
  put(TopPlayerAvatar.get(), tImg);
  put(LeftPlayerAvatar.get(), lImg);
}

void BasicScoreBoard::SetPlayerNames(engine::Text* cName, engine::Text* rName, engine::Text* tName, engine::Text* lName) {
  auto put = [](AvatarUI* badge, engine::Text* from, const char* fallback) {
    if (badge && badge->AvatarName) badge->AvatarName->SetText(from ? from->text() : fallback);
  };
  put(ClientAvatar.get(), cName, "You");
  put(RightPlayerAvatar.get(), rName, "");
  put(TopPlayerAvatar.get(), tName, "");
  put(LeftPlayerAvatar.get(), lName, "");
}

// ---- final board

void BasicFinalScoreBoard::SetTitle(int s) {
  // A value of 0 means lost and any other value won. The number itself is kept because Leave looks
  // at it again.
  status = s;
  if (winEffect) winEffect->gameObject().SetActive(true);
  auto spin = [](engine::UIImage* glow, float degrees, float every) {
    if (!glow) return;
    // The turn is relative and adds up from loop to loop, so the glow spins without end: 5 degrees
    // per 0.25 seconds make a full circle in 18 seconds. The tag lets OnDisable stop it.
    tween::LocalRotate(glow->transform(), Vector3(0, 0, degrees), every, engine::RotateMode::Beyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetTag(TweenID);
  };
  const bool won = s != 0;
  if (won) {
    if (winEffect && !winEffect->isPlaying()) winEffect->Play();
    CommonCardGameAudioClipDB::Play(&CommonCardGameAudioClipDB::MATCH_WIN);
    spin(win_glow1.get(), 5, 0.25f);
    spin(win_glow2.get(), -5, 0.25f);
  } else {
    if (winEffect) winEffect->Stop();
    CommonCardGameAudioClipDB::Play(&CommonCardGameAudioClipDB::LOSE_MATCH);
    spin(lose_glow.get(), 5, 1);
  }
  if (MORVIK_KIT::KitHub::OnGameComplete) MORVIK_KIT::KitHub::OnGameComplete(won ? 1 : -1);
  ShowWith(gameObject(), anim.get(), won ? "Win" : "Lose");
  if (VibrationSystem::instance) VibrationSystem::instance->Vibrate(VibrationSystem::DurationType::MEDIUM);
}

void BasicFinalScoreBoard::SetScores(float cs, float ts, float ls, float rs) {
  const float values[4] = {cs, ts, ls, rs};
  for (size_t i = 0; i < scores.size() && i < 4; ++i)
    if (scores[i]) scores[i]->SetText(engine::Format("{0}", values[i]));
}

// Shared way out for restart and main menu. With status 1 and a RateUs object present, the rest is
// handed over as its callback, so the hub step waits for it; otherwise the rest runs at once.
void BasicFinalScoreBoard::Leave(std::function<void()> hubStep) {
  engine::Ref<BasicFinalScoreBoard> self(this);
  auto rest = [self, hubStep] {
    if (self && self->winEffect) self->winEffect->Stop();
    if (hubStep) hubStep();
  };
  if (status == 1 && RateUs::instance) RateUs::instance->ShowRateUSPopup(rest);
  else rest();
}

void BasicFinalScoreBoard::LoadCurrentGameScene() { Leave(MORVIK_KIT::KitHub::RestartCurrentGameLevel); }
void BasicFinalScoreBoard::LoadMainMenu() { Leave(MORVIK_KIT::KitHub::CloseGame); }
void BasicFinalScoreBoard::OnDisable() { engine::Tween::KillTag(TweenID); }

void RateUs::Awake() {
  instance = this;
  // The package id is added just to the table's setting; a storePage that is already set is used
  // as it is.
  if (storePage.empty()) storePage = TableSettings::Load().storePage + "?id=" + engine::Device::PackageId();
}

void RateUs::OpenRateUSWindow() {
  if (!storePage.empty()) engine::Device::OpenUrl(storePage);
}

// ---- switches and panels

void ToggleSlider::SetValue(bool val) {
  // Changes the value and look without raising updateEvent, so a panel can load a saved state
  // without flipping the setting behind it.
  value = val;
  if (m_OnState) m_OnState->SetActive(val);
  if (m_OffState) m_OffState->SetActive(!val);
}

void ToggleSlider::OnToggleClicked() {
  SetValue(!value);
  updateEvent.Invoke();
}

void ToggleSlider::AddEventListener(std::function<void()> action) {
  updateEvent.RemoveAllListeners();
  updateEvent.AddListener(std::move(action));
}

void RulesPanel::ShowPanel() { ShowWith(gameObject(), anim.get(), "Forward"); }
void RulesPanel::HidePanel() {
  if (anim) anim->SetTrigger("Backward");
  else HandleEvent();
}

void BasicSettingsPanel::Start() {
  engine::Ref<BasicSettingsPanel> self(this);
  // The hub hooks are looked up at the click rather than here, so one assigned after Start still
  // works.
  if (MainMenuButton) MainMenuButton->onClick.AddListener([] {
      if (MORVIK_KIT::KitHub::CloseGame) MORVIK_KIT::KitHub::CloseGame();
    });
  if (RulesButton) RulesButton->onClick.AddListener([self] {
      if (!self) return;
      if (self->Rules) self->Rules->ShowPanel();
      self->HideSettingsPanel();
    });
  if (RestartButton) RestartButton->onClick.AddListener([] {
      if (MORVIK_KIT::KitHub::RestartCurrentGameLevel) MORVIK_KIT::KitHub::RestartCurrentGameLevel();
    });
  // The handler flips the setting instead of copying the switch's value. The two agree because
  // LoadSettingsPanel sets the switch from the setting on opening.
  if (SoundToggle) SoundToggle->AddEventListener([] {
      GlobalSettings::instance().ToggleMusic();
      Log::Info("Music switched");
    });
  if (VibrationToggle) VibrationToggle->AddEventListener([] { GlobalSettings::instance().ToggleVibration(); });
  if (CrossButton) CrossButton->onClick.AddListener([self] {
      if (self) self->HideSettingsPanel();
    });
}

void BasicSettingsPanel::OnDestroy() {
  for (auto* b : {RestartButton.get(), MainMenuButton.get(), RulesButton.get(), CrossButton.get()})
    if (b) b->onClick.RemoveAllListeners();
  for (auto* t : {SoundToggle.get(), VibrationToggle.get()})
    if (t) t->AddEventListener([] {});
}

void BasicSettingsPanel::LoadSettingsPanel() {
  gameObject().SetActive(true);
  const auto& s = GlobalSettings::instance().globalSettingsData;
  if (SoundToggle) SoundToggle->SetValue(s.MusicOn);
  if (VibrationToggle) VibrationToggle->SetValue(s.VibrationOn);
  if (anim) anim->SetTrigger("Forward");
  showingTimeStamp = engine::Time::time;
  shown = true;
}

// With an animator the object stays active while it closes. Clearing shown keeps further
// background taps from starting the close again.
void BasicSettingsPanel::HideSettingsPanel() {
  if (anim) anim->SetTrigger("Backward");
  else HandleEvent();
  shown = false;
}

void BasicSettingsPanel::OnBlackBackgroundClicked() {
  // Ignores taps that come too soon after opening: opened at 10.0 with a delay of 0.8, a tap at
  // 10.5 does nothing and one at 10.9 closes the panel.
  if (shown && engine::Time::time - showingTimeStamp > TapToHideDelay) HideSettingsPanel();
}

// ---- message box

void BasicMessageBox::SetMessage(const std::string& txt) {
  if (!txt.empty() && Message) Message->SetText(txt);
}

// Unfolds the box over 0.65 seconds: height, then width, 0.2 each, then the text fades in over
// 0.25. A sequence from an earlier call is killed first, or both would drive the same scale.
void BasicMessageBox::ShowMessage() {
  auto& t = transform();
  t.SetLocalScale(Vector3(0, 0, 1));
  if (Message) Message->SetAlpha(0);
  MySequence.Kill();
  gameObject().SetActive(true);
  showing_ = true;
  hideAsked_ = false;
  engine::Ref<BasicMessageBox> self(this);
  MySequence = engine::Sequence::Create();
  MySequence.AppendCallback([self] {
    // The small starting width makes the box show as a thin strip while its height grows; at width
    // 0 that step would not be seen.
    if (self) self->transform().SetLocalScale(Vector3(0.2f, 0, 1));
  })
      .Append(tween::ScaleY(t, 1, 0.2f))
      .Append(tween::ScaleX(t, 1, 0.2f));
  if (Message) MySequence.Append(tween::Fade(*Message, 1, 0.25f));
  // Without auto-kill the finished sequence stays available, and PlayBack runs the same steps in
  // reverse to hide the box.
  MySequence.SetAutoKill(false).SetTarget(*this).OnComplete([self] {
    if (!self) return;
    self->showing_ = false;
    // A hide asked for while showing waits for this end (played back once the end is done).
    if (self->hideAsked_)
      engine::Tween::DelayedCall(0, [self] {
        if (self) self->PlayBack();
      });
  });
}

// Does nothing once the sequence is killed, as after a finished hide. During the unfolding it just
// notes the request, so the box opens fully before it goes.
void BasicMessageBox::HideMessage() {
  if (!MySequence.IsActive()) return;
  if (showing_) {
    hideAsked_ = true;
    return;
  }
  PlayBack();
}

void BasicMessageBox::PlayBack() {
  hideAsked_ = false;
  engine::Ref<BasicMessageBox> self(this);
  MySequence.OnRewind([self] {
    if (!self) return;
    Log::Info("Completed");
    self->gameObject().SetActive(false);
    self->MySequence.Kill();
  });
  MySequence.PlayBackwards();
}

}  // namespace CardTable
