/*
 * Plays the emoji chat of a ludo table. A tap on a face button locks the chat button and goes
 * through ShowEmoji to the head of seat 0, whose PlayMessageAnimation shows face and bubble and
 * plays the sound. When that ends, OnStopEmoji unlocks the button and, in rush mode, lets a random
 * other seat answer through ShowEmojiByAI. Heads, bubbles and their positions are separate lists
 * that share the seat number as index.
 */
#include "SubGames/ludo/rush/rush_chat.h"

#include "SubGames/ludo/rush/rush_ludo.h"
#include "engine/core/engine.h"
#include "engine/core/single_instance.h"
#include "engine/platform/preferences.h"
#include "engine/tween/shortcuts.h"
#include "hub/settings/global_settings.h"

namespace Ludo {

using engine::Ref;
using engine::Vector3;
namespace tw = engine::tween;

const char* ToString(EmojiType type) {
  switch (type) {
    case EmojiType::Angry: return "Angry";
    case EmojiType::Cry: return "Cry";
    case EmojiType::Wink: return "Wink";
    case EmojiType::Laugh: return "Laugh";
  }
  // Reached only by a number cast to EmojiType that names no face. The strings above end up in the
  // analytics event names, as in Emoji_Type_Angry, so changing one changes the event.
  return "";
}

void ChatVisualLudo::PlayMessageAnimation(EmojiType emojiType, std::function<void()> onStop, int playerIndex) {
  if (isEmojiRunning) return;
  const auto index = static_cast<size_t>(emojiType);
  // Tested before isEmojiRunning is set: only the end of the sequence clears that flag, so a
  // missing face would otherwise block this head for good.
  if (index >= chatAnimators.size() || !chatAnimators[index]) return;
  isEmojiRunning = true;
  auto* chat = ChatManagerLudo::instance;
  auto& face = *chatAnimators[index];
  if (chat) {
    static_cast<engine::RectTransform&>(face.transform()).SetAnchoredPosition(chat->GetEmojiPositionByIndex(playerIndex));
    chat->SetEmojiBGPositionByIndex(playerIndex);
  }
  face.SetActive(true);
  face.transform().SetAsLastSibling();
  face.transform().SetLocalScale(Vector3{0, 0, 1});
  tw::Scale(face.transform(), Scale, ScalingDuration);
  if (chat && GlobalSettings::instance().globalSettingsData.MusicOn && AudioManager::instance &&
      index < chat->m_EmojiAudioClips.size())
    AudioManager::instance->PlayAudioClip(chat->m_EmojiAudioClips[index]);
  // The callback runs 1.26 seconds later with the default ScalingDuration, when the scene may be
  // gone. It therefore holds Refs and tests them, and looks the manager up afresh.
  Ref<ChatVisualLudo> self(this);
  Ref<engine::GameObject> faceRef(&face);
  // The face grows, stays a second in all, and shrinks while the last wait runs, so the end
  // comes ScalingDuration after the second.
  engine::Sequence::Create()
      .AppendInterval(1)
      .Append(tw::Scale(face.transform(), Vector3{0, 0, 1}, ScalingDuration))
      .AppendCallback([self, faceRef, onStop = std::move(onStop), playerIndex] {
        if (faceRef) faceRef->SetActive(false);
        if (auto* c = ChatManagerLudo::instance) c->DeactivateEmojiBGByIndex(playerIndex);
        if (self) self->isEmojiRunning = false;
        // Only the face of seat 0 reports its end. If a bot's face did too, OnStopEmoji would have
        // another bot answer it, and the answers would never stop.
        if (onStop && playerIndex == 0) onStop();
      });
}

void ChatManagerLudo::Awake() { instance = this; }

void ChatManagerLudo::Start() {
  auto bind = [this](const Ref<engine::Button>& button, EmojiType type) {
    if (!button) return;
    button->onClick.AddListener([this, type] {
      if (EmojiButton) EmojiButton->SetInteractable(false);
      ShowEmoji(type);
    });
  };
  bind(m_BtnAngry, EmojiType::Angry);
  bind(m_BtnCry, EmojiType::Cry);
  bind(m_BtnLaugh, EmojiType::Laugh);
  bind(m_BtnWink, EmojiType::Wink);
  if (EmojiButton) EmojiButton->onClick.AddListener([this] { ShowPanel(); });
  // RushLudoGameManager::Awake stores 1 under this key and has to run before this read; with 0 no
  // bot answers and no event is sent.
  RushModeIndex = engine::Preferences::GetInt("RushModeIndex", 0);
  ChatHeads.clear();
  EmojiBGList.clear();
  for (int seat = 0; seat < 4; ++seat) {
    // Without a prefab the list stays empty, and the index checks of the methods below then skip
    // the bubble.
    if (EmojiBGPrefab) {
      auto& bubble = EmojiBGPrefab(transform());
      bubble.SetActive(false);
      EmojiBGList.emplace_back(&bubble);
    }
  }
  for (int seat = 0; seat < 4; ++seat) {
    if (!ChatHeadPrefab) break;
    auto& head = ChatHeadPrefab(transform());
    ChatHeads.emplace_back(head.GetComponent<ChatVisualLudo>());
  }
}

void ChatManagerLudo::OnDestroy() {
  // The listeners hold a raw `this`, so a button that outlived the manager would call into a dead
  // object.
  for (auto* b : {m_BtnAngry.get(), m_BtnCry.get(), m_BtnLaugh.get(), m_BtnWink.get(), EmojiButton.get()})
    if (b) b->onClick.RemoveAllListeners();
  engine::ReleaseInstance(instance, *this);
}

void ChatManagerLudo::ShowPanel() {
  if (!m_Panel) return;
  // The chat button works as a toggle. The panel stays active while it shrinks, so a tap in that
  // tenth of a second starts the shrinking again and does not reopen it.
  if (m_Panel->activeSelf()) {
    HidePanel();
    return;
  }
  m_Panel->SetActive(true);
  m_Panel->transform().SetLocalScale(Vector3{0, 0, 1});
  panelTween_.Kill();
  panelTween_ = tw::Scale(m_Panel->transform(), 1.0f, 0.15f);
}

void ChatManagerLudo::HidePanel() {
  if (!m_Panel || !m_Panel->activeSelf()) return;
  Ref<engine::GameObject> panel(m_Panel.get());
  // The panel may still be growing from ShowPanel; two tweens would write the same scale.
  panelTween_.Kill();
  panelTween_ = tw::Scale(m_Panel->transform(), 0.0f, 0.1f).OnComplete([panel] {
    if (panel) panel->SetActive(false);
  });
}

void ChatManagerLudo::SetActiveChatSystem(bool activity) {
  // Switches the panel's parent, so whatever sits beside the panel goes with it and the panel
  // keeps its own open or closed state.
  if (m_Panel && m_Panel->transform().parent()) m_Panel->transform().parent()->gameObject().SetActive(activity);
}

engine::Vector2 ChatManagerLudo::GetEmojiPositionByIndex(int index) const {
  return index >= 0 && index < static_cast<int>(EmojiPositions.size()) ? EmojiPositions[index] : engine::Vector2{};
}

void ChatManagerLudo::SetEmojiBGPositionByIndex(int index) {
  if (index < 0 || index >= static_cast<int>(EmojiBGList.size()) || !EmojiBGList[index]) return;
  auto& bubble = *EmojiBGList[index];
  if (index < static_cast<int>(EmojiBGPositions.size())) {
    static_cast<engine::RectTransform&>(bubble.transform()).SetAnchoredPosition(EmojiBGPositions[index].position);
    bubble.transform().SetLocalScale(EmojiBGPositions[index].scale);
  }
  bubble.SetActive(true);
  bubble.transform().SetAsLastSibling();
}

void ChatManagerLudo::DeactivateEmojiBGByIndex(int index) {
  if (index >= 0 && index < static_cast<int>(EmojiBGList.size()) && EmojiBGList[index]) EmojiBGList[index]->SetActive(false);
}

void ChatManagerLudo::ShowEmoji(EmojiType emojiType) {
  if (!ChatHeads.empty() && ChatHeads[0]) ChatHeads[0]->PlayMessageAnimation(emojiType, [this] { OnStopEmoji(); }, 0);
  HidePanel();
  if (RushModeIndex == 1)
    if (auto* gm = RushLudoGameManager::instance) gm->AnalyticsFunction(std::string("Emoji_Type_") + ToString(emojiType));
}

void ChatManagerLudo::ShowEmojiByAI(EmojiType emojiType, int playerIndex) {
  if (playerIndex < 0 || playerIndex >= static_cast<int>(ChatHeads.size()) || !ChatHeads[playerIndex]) return;
  Ref<ChatManagerLudo> self(this);
  ChatHeads[playerIndex]->PlayMessageAnimation(emojiType, [self] {
    if (self) self->OnStopEmoji();
  }, playerIndex);
}

void ChatManagerLudo::OnStopEmoji() {
  if (EmojiButton) EmojiButton->SetInteractable(true);
  if (RushModeIndex != 1) return;
  auto* gm = RushLudoGameManager::instance;
  if (!gm || !gm->match || gm->ActivePlayerList().size() < 2) return;
  const auto& seats = gm->ActivePlayerList();
  // Starts at 1 to pass over the first seat, the person's. With seats 0 and 2 the range (1, 2) can
  // only give 1, which is seat 2.
  const int at = engine::Random::Range(1, static_cast<int>(seats.size()));
  const auto emoji = static_cast<EmojiType>(engine::Random::Range(0, 4));
  ShowEmojiByAI(emoji, gm->players[seats[at]] ? gm->players[seats[at]]->playerNo : seats[at]);
}

}  // namespace Ludo
