/*
 * Deals random pictures and names to the table's seats, builds their badges and keeps those up to
 * date by index. On waking, ProfileLoader first pairs avatar and name indices and then fills the
 * badges from those pairs, so the order matters. Later calls reach a badge through one
 * bounds-checked lookup that logs a bad index and returns null. AvatarLoader runs the turn
 * countdown and the markers, which share one animator. BotProfileMP works apart from these and
 * remembers the names and pictures it has handed out.
 */
#include "card_table/seat_profiles.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "card_table/card_sounds.h"
#include "card_table/table_settings.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/ui_tweens.h"

namespace CardTable {

using engine::Log;
using engine::Vector3;

template <typename T>
void ProfileLoader::Randomize(std::vector<T>& list) {
  Util::Shuffle(list);
}

// ---- AvatarUI

void AvatarUI::Awake() {
  // The score box is whatever object holds the score text, so that parent must be a RectTransform.
  // Until this has run the box is null and the score box methods do nothing.
  if (ScoreText && ScoreText->transform().parent())
    scoreBox_ = static_cast<engine::RectTransform*>(ScoreText->transform().parent());
}

void AvatarUI::HideProfilePic() {
  if (AvatarImage) AvatarImage->gameObject().SetActive(false);
  if (BorderImage) BorderImage->gameObject().SetActive(false);
}

void AvatarUI::ShowProfilePic() {
  if (AvatarImage) AvatarImage->gameObject().SetActive(true);
  if (BorderImage) BorderImage->gameObject().SetActive(true);
}

void AvatarUI::SetScoreboxView(ProfileViewOptions option) {
  if (!scoreBox_) return;
  scoreBox_->gameObject().SetActive(true);
  if (option == ProfileViewOptions::TOP_DOWN) scoreBox_->SetLocalPosition(Vector3(TopDownPosition.x, TopDownPosition.y, 0));
  if (option == ProfileViewOptions::SIDE_BY_SIDE) scoreBox_->SetLocalPosition(Vector3(SidePanelPosition.x, SidePanelPosition.y, 0));
}

void AvatarUI::HideScorePanel() {
  if (scoreBox_) scoreBox_->gameObject().SetActive(false);
}

// ---- AvatarLoader

void AvatarLoader::Start() { Machine(false); }

void AvatarLoader::Machine(bool on) {
  if (anim) anim->SetEnabled(on);
}

// Runs the ring from full to empty at a steady rate, so after 6 of the 15 seconds the fill is 0.6.
// A countdown already running is killed first, as two tweens would otherwise write the same fill.
// Without a ring image nothing starts and endCallback is not called.
void AvatarLoader::StartLoad(std::function<void()> endCallback) {
  if (!loader) return;
  myTween.Kill();
  loader->SetFillAmount(1);
  engine::Ref<AvatarLoader> self(this);
  myTween = engine::tween::FillAmount(*loader, 0, kCountdownSeconds).SetEase(engine::Ease::Linear).OnComplete([self, endCallback] {
    if (endCallback) endCallback();
    if (self) self->StopLoad();
  });
}

void AvatarLoader::StopLoad() {
  myTween.Kill();
  if (loader) loader->SetFillAmount(0);
}

void AvatarLoader::SetIndicator(bool state) {
  if (Border2) Border2->SetActive(state);
}

void AvatarLoader::ShowGlow(bool state) {
  Machine(state);
  if (Glow) Glow->SetActive(state);
  if (state && anim) anim->Play("AvatarGlowAnim");
}

void AvatarLoader::ShowDealer(bool state) {
  Machine(state);
  if (Dealer) Dealer->SetActive(state);
  if (state && anim) anim->SetTrigger("Dealer");
}

void AvatarLoader::ShowTopScorerIndication(bool state, bool isOnRight) {
  Machine(state);
  if (!StarImage) return;
  auto& t = StarImage->transform();
  const Vector3 p = t.localPosition();
  // The absolute value makes repeated calls give the same place: with x at 40 or -40, isOnRight
  // puts the star at -40, and otherwise it goes to 40.
  const float distance = std::abs(p.x);
  t.SetLocalPosition(Vector3(isOnRight ? -distance : distance, p.y, p.z));
  StarImage->SetActive(state);
  if (state && anim) anim->SetTrigger("Topper");
}

// ---- ProfileLoader

void ProfileLoader::Awake() {
  instance = this;
  MakeProfiles(static_cast<int>(ProfileSlots.size()));
  LoadAllProfiles();
}

void ProfileLoader::OnDestroy() {
  // A newer loader may have taken the slot already, and its pointer must survive the end of this
  // one.
  if (instance == this) instance = nullptr;
}

std::vector<int> ProfileLoader::GetAllNamesByGender(bool isMale) const {
  std::vector<int> out;
  for (size_t i = 0; i < AllNames.size(); ++i)
    if (AllNames[i].IsMale() == isMale) out.push_back(static_cast<int>(i));
  return out;
}

// Seats walk a shuffled avatar list and wrap around when it runs out: with 3 avatars, seat 3 gets
// the same one as seat 0. Without avatars the profile list stays empty, and the lookups below then
// give an empty name and a null sprite.
void ProfileLoader::MakeProfiles(int count) {
  allProfiles.clear();
  if (AllAvatars.empty()) {
    Log::Error("The profile loader has no avatars");
    return;
  }
  std::vector<int> avatars(AllAvatars.size());
  for (size_t i = 0; i < avatars.size(); ++i) avatars[i] = static_cast<int>(i);
  Randomize(avatars);
  auto males = GetAllNamesByGender(true), females = GetAllNamesByGender(false);
  Randomize(males);
  Randomize(females);
  const int a = engine::Random::Range(0, static_cast<int>(males.size()));
  const int b = engine::Random::Range(0, static_cast<int>(females.size()));
  for (int i = 0; i < count; ++i) {
    const int avatar = avatars[static_cast<size_t>(i) % avatars.size()];
    const auto& names = AllAvatars[static_cast<size_t>(avatar)].IsMale() ? males : females;
    const int offset = AllAvatars[static_cast<size_t>(avatar)].IsMale() ? a : b;
    if (names.empty()) {
      Log::Error("The profile loader has no name for an avatar's gender");
      // An entry is added even without a name, so that later profiles keep the same index as their
      // slot.
      allProfiles.emplace_back(avatar, -1);
      continue;
    }
    // The seat number, not a count per gender, steps through the names from a random start. With 5
    // male names and a start of 2, a male avatar in seat 4 takes entry (2 + 4) % 5 = 1. Two seats
    // of one gender share an entry when their numbers differ by a multiple of the list's size.
    allProfiles.emplace_back(avatar, names[static_cast<size_t>(offset + i) % names.size()]);
  }
}

void ProfileLoader::LoadAllProfiles() {
  allAvatarUIs.clear();
  if (!badgeTemplate) return;
  for (size_t i = 0; i < ProfileSlots.size(); ++i) {
    const UIProfileSlot& slot = ProfileSlots[i];
    if (!slot.GetTransform()) continue;
    // The score box calls below need what the badge's Awake sets, so the badge must be awake by
    // the time Instantiate returns.
    auto* badge = badgeTemplate.Instantiate(slot.GetTransform()).GetComponent<AvatarUI>();
    if (!badge) continue;
    if (slot.ShowProfilePic) {
      if (badge->AvatarImage) badge->AvatarImage->SetSprite(GetProfilePicByIndex(static_cast<int>(i)));
    } else {
      badge->HideProfilePic();
    }
    if (badge->AvatarName) badge->AvatarName->SetText(slot.ShowName ? GetNameByIndex(static_cast<int>(i)) : "");
    if (slot.ShowScore) {
      badge->SetScoreboxView(slot.GetViewOption());
      if (badge->ScoreText) badge->ScoreText->SetText("----");
    } else {
      badge->HideScorePanel();
    }
    allAvatarUIs.push_back(badge);
  }
}

AvatarUI* ProfileLoader::Badge(int i) const {
  if (i < 0 || i >= static_cast<int>(allAvatarUIs.size()) || !allAvatarUIs[static_cast<size_t>(i)]) {
    Log::Error("No seat badge " + std::to_string(i));
    return nullptr;
  }
  return allAvatarUIs[static_cast<size_t>(i)].get();
}

void ProfileLoader::UpdateScore(int playerIndex, int score) {
  if (auto* b = Badge(playerIndex); b && b->ScoreText) b->ScoreText->SetText(std::to_string(score));
}

void ProfileLoader::AnimateScore(int playerIndex) {
  if (auto* b = Badge(playerIndex); b && b->ScoreText) {
    b->ScoreText->gameObject().SetActive(false);
    b->ScoreText->gameObject().SetActive(true);
  }
}

// The label's text is the stored score: it is parsed, added to and written back. The "----" on a
// new badge is no number, so UpdateScore has to set a score before anything can be added.
void ProfileLoader::AddToScore(int pIndex, int scoreToAdd) {
  auto* b = Badge(pIndex);
  if (!b || !b->ScoreText) return;
  const std::string& text = b->ScoreText->text();
  int16_t shown = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), shown);
  // Stopping short of the end counts as a failure too, so "12 pts" is rejected rather than read as
  // 12.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
    Log::Error("Cannot convert score from ui.");
    return;
  }
  b->ScoreText->SetText(std::to_string(shown + scoreToAdd));
  AnimateScore(pIndex);
}

std::shared_ptr<engine::Sprite> ProfileLoader::GetProfilePicByIndex(int i) const {
  return GetSpriteInAllAvatarsByIndex(GetPictureIndexInAllAvatars(i));
}

std::string ProfileLoader::GetNameByIndex(int i) const {
  if (i < 0 || i >= static_cast<int>(allProfiles.size())) return {};
  const int n = allProfiles[static_cast<size_t>(i)].GetNameIndex();
  return n >= 0 && n < static_cast<int>(AllNames.size()) ? AllNames[static_cast<size_t>(n)].GetName() : std::string();
}

int ProfileLoader::GetPictureIndexInAllAvatars(int i) const {
  return i >= 0 && i < static_cast<int>(allProfiles.size()) ? allProfiles[static_cast<size_t>(i)].GetAvatarIndex() : -1;
}

std::shared_ptr<engine::Sprite> ProfileLoader::GetSpriteInAllAvatarsByIndex(int i) const {
  return i >= 0 && i < static_cast<int>(AllAvatars.size()) ? AllAvatars[static_cast<size_t>(i)].GetAvatarSprite() : nullptr;
}

engine::RectTransform* ProfileLoader::GetHolderByIndex(int index) const {
  return index >= 0 && index < static_cast<int>(ProfileSlots.size()) ? ProfileSlots[static_cast<size_t>(index)].GetTransform() : nullptr;
}

void ProfileLoader::HideProfilePicByIndex(int i) {
  if (auto* b = Badge(i)) b->HideProfilePic();
}

void ProfileLoader::ShowProfilePicByIndex(int i) {
  if (auto* b = Badge(i)) b->ShowProfilePic();
}

engine::Vector2 ProfileLoader::GetProfilePicPosByIndex(int i) const {
  auto* b = Badge(i);
  if (!b || !b->AvatarImage) return {};
  const Vector3 p = b->AvatarImage->transform().localPosition();
  return {p.x, p.y};
}

engine::Vector2 ProfileLoader::GetProfilePicWorldPosByIndex(int i) const {
  auto* b = Badge(i);
  if (!b || !b->AvatarImage) return {};
  const Vector3 p = b->AvatarImage->transform().position();
  return {p.x, p.y};
}

// ---- BotProfileMP

void BotProfileMP::Awake() {
  instance = this;
  if (pictureStore.empty()) pictureStore = TableSettings::Load().pictureStore;
  _players.clear();
  _imageIndex.clear();
  _girlPresent = false;
}

void BotProfileMP::OnDestroy() {
  if (instance == this) instance = nullptr;
}

std::vector<std::string> BotProfileMP::GetAllNamesByGender(bool isMale) const {
  std::vector<std::string> out;
  for (const auto& n : AllNames)
    if (n.IsMale() == isMale) out.push_back(n.GetName());
  return out;
}

// About 7 in 10 draws are male until a girl has been handed out, and after that every result is
// male. A draw of 0.85 gives a girl the first time and a boy later on. With no names for the
// gender, the name comes back empty but a picture is still drawn.
std::pair<std::string, std::string> BotProfileMP::GetRandomProfileMP() {
  const double draw = engine::Random::NextUInt() / 4294967296.0;
  const bool male = draw < 0.7 || _girlPresent;
  if (!male) _girlPresent = true;
  const auto names = GetAllNamesByGender(male);
  std::string name;
  // Makes up to 65 tries, the first and kMaxRedraws more. If none finds a free name, the last one
  // drawn stands, so a short list leads to repeats and not to an endless loop.
  for (int tries = 0; !names.empty() && tries <= kMaxRedraws; ++tries) {
    name = names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
    if (std::find(_players.begin(), _players.end(), name) == _players.end()) break;
  }
  int number = 1;
  for (int tries = 0; tries <= kMaxRedraws; ++tries) {
    number = engine::Random::Range(1, male ? 83 : 52);
    // Numbers are remembered without their gender, so male picture 7 also makes female picture 7
    // count as taken.
    if (std::find(_imageIndex.begin(), _imageIndex.end(), number) == _imageIndex.end()) break;
  }
  _imageIndex.push_back(number);
  _players.push_back(name);
  const std::string address = pictureStore + (male ? "male/male_image_" : "female/female_image_") + std::to_string(number) + ".jpg";
  return {name, address};
}

}  // namespace CardTable
