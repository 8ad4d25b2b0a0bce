/*
 * Shows emoji bubbles for a short time and decides which seat shows which face. The chat system
 * turns a seat event or a button press into a face, and hands it to the bubble at that board
 * position as a number. The bubble grows by tweens, hides itself after a delay and ignores
 * requests until then. The chat's active flag silences bot reactions and the person's faces alike.
 */
#include "SubGames/ludo/ludo_emoji.h"

#include "SubGames/ludo/ludo_game_manager.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "hub/settings/global_settings.h"

namespace Ludo {

namespace tw = engine::tween;
using engine::Vector3;

// ---- LudoEmoji

void LudoEmoji::Start() {
  audioSource = &gameObject().AddComponent<engine::AudioSource>();
  if (backround) {
    auto& t = backround->transform();
    // A scale of -1 mirrors the bubble on that axis, so one picture serves the four corners; the
    // top corners also sit at y 30 instead of 1. NONE leaves the position as it was.
    switch (mEmojiPosition) {
      case EmojiPosition::TOP_LEFT: t.SetLocalScale({-1, -1, 1}); t.SetLocalPosition({1, 30, 1}); break;
      case EmojiPosition::TOP_RIGHT: t.SetLocalScale({1, -1, 1}); t.SetLocalPosition({1, 30, 1}); break;
      case EmojiPosition::BOTTOM_RIGHT: t.SetLocalScale({1, 1, 1}); t.SetLocalPosition({1, 1, 1}); break;
      case EmojiPosition::BOTTOM_LEFT: t.SetLocalScale({-1, 1, 1}); t.SetLocalPosition({1, 1, 1}); break;
      case EmojiPosition::NONE: t.SetLocalScale({1, 1, 1}); break;
    }
  }
  transform().SetLocalScale(Vector3::zero());
  Hide();
}

void LudoEmoji::Hide() {
  for (auto* face : {&angryEmoji, &cryEmoji, &laughEmoji, &winkEmoji})
    if (*face) (*face)->SetActive(false);
  if (emojiTran) emojiTran->transform().SetLocalScale(Vector3::zero());
  transform().SetLocalScale(Vector3::zero());
  isEmojiFree = true;
}

void LudoEmoji::Show(int emojiType) {
  if (!isEmojiFree) return;
  // Must come before the flag is cleared, because Hide() sets isEmojiFree to true. It also runs
  // while emojiTran still names the previous face.
  Hide();
  isEmojiFree = false;
  std::shared_ptr<const engine::AudioClip> clip;
  switch (static_cast<EmojiType>(emojiType)) {
    case EmojiType::ANGRY: emojiTran = angryEmoji, clip = angryClip; break;
    case EmojiType::CRY: emojiTran = cryEmoji, clip = cryClip; break;
    case EmojiType::LAUGH: emojiTran = laughEmoji, clip = laughClip; break;
    case EmojiType::WINK: emojiTran = winkEmoji, clip = winkClip; break;
    // No hide is scheduled on this path, so the bubble must be freed here or it would refuse later
    // requests.
    default: isEmojiFree = true; return;
  }
  if (emojiTran) {
    emojiTran->SetActive(true);
    emojiTran->transform().SetLocalScale(Vector3::zero());
    emojiTran->transform().SetLocalPosition({0, 15, 0});
  }
  if (audioSource && clip && GlobalSettings::instance().globalSettingsData.MusicOn) audioSource->PlayOneShot(clip, 1);
  corner_ = tw::Scale(transform(), 1.0f, 0.5f);
  // The callbacks run later and test this reference first, since the bubble may be gone by then.
  engine::Ref<LudoEmoji> self(this);
  auto hideLater = [self] {
    if (self) self->hide_ = engine::Tween::DelayedCall(0.8f, [self] { if (self) self->Hide(); });
  };
  // With a face, the timer starts when the face has grown: 0.2 s delay + 0.5 s growth + 0.8 s wait
  // hides the bubble after about 1.5 s. Without a face object it hides after 0.8 s.
  if (emojiTran)
    face_ = tw::Scale(emojiTran->transform(), 1.0f, 0.5f).SetDelay(0.2f).OnComplete(hideLater);
  else
    hideLater();
}

// ---- LudoChatingSystem

void LudoChatingSystem::Awake() {
  instance = this;
  if (EmojiButton) EmojiButton->SetActive(false);
}

void LudoChatingSystem::OnDestroy() { engine::ReleaseInstance(instance, *this); }

void LudoChatingSystem::SetActive(bool active) {
  isActive = active;
  if (EmojiButton) EmojiButton->SetActive(active);
}

void LudoChatingSystem::AddPlayerEmojiPosition(int boardPosition) { playerPositionIndex.push_back(boardPosition); }

LudoChatingSystem::EmojiType LudoChatingSystem::GetHappyEmoji() const {
  // Two of the draws give a face and the others give NONE, so a bot often does not react.
  const int draw = engine::Random::Range(0, 5);
  return draw == 2 ? EmojiType::LAUGH : draw == 1 ? EmojiType::WINK : EmojiType::NONE;
}

LudoChatingSystem::EmojiType LudoChatingSystem::GetSadEmoji() const {
  const int draw = engine::Random::Range(0, 5);
  return draw == 2 ? EmojiType::ANGRY : draw == 1 ? EmojiType::CRY : EmojiType::NONE;
}

void LudoChatingSystem::ShowEmoji(int seatPosition, EmojiState state) {
  auto* gm = LudoGameManager::instance;
  if (!gm || seatPosition < 0 || seatPosition >= kSeats) return;
  // Seats not played by a bot show no automatic reaction.
  if (gm->match->allPlayer[seatPosition].mPlayerType != PlayerType::AI) return;
  switch (state) {
    case EmojiState::HOME:
    case EmojiState::SAFE:
    case EmojiState::KILL: ShowEmoji(seatPosition, GetHappyEmoji()); break;
    case EmojiState::DEATH: ShowEmoji(seatPosition, GetSadEmoji()); break;
    default: break;
  }
}

void LudoChatingSystem::ShowEmoji(int boardPosition, EmojiType type) {
  if (type == EmojiType::NONE || !isActive) return;
  if (boardPosition < 0 || boardPosition >= static_cast<int>(ludoEmojis.size()) || !ludoEmojis[boardPosition]) return;
  ludoEmojis[boardPosition]->Show(static_cast<int>(type));
}

void LudoChatingSystem::ShowEmojiButton(int emojiType) {
  // Accepts the four faces, 0 to 3; 4 is NONE and is refused. The person's own bubble is the one
  // at position 0.
  if (!isActive || emojiType < 0 || emojiType > 3) return;
  ShowEmoji(0, static_cast<EmojiType>(emojiType));
  engine::Ref<LudoChatingSystem> self(this);
  engine::Tween::DelayedCall(1.0f, [self] {
    if (self) self->ShowRandomEmoji();
  });
}

void LudoChatingSystem::ShowRandomEmoji() {
  if (!isActive || playerPositionIndex.empty()) return;
  const int position = playerPositionIndex[engine::Random::Range(0, static_cast<int>(playerPositionIndex.size()))];
  // Drawing the person's own position means nobody answers. With positions 0 and 2 seated, a draw
  // of index 0 ends here and index 1 lets seat 2 reply.
  if (position == 0) return;
  ShowEmoji(position, static_cast<EmojiType>(engine::Random::Range(0, 4)));
}

}  // namespace Ludo
