/*
 * Carries an emoji from the seat that sends it to a possible answer from a computer seat. A panel
 * button sends as seat 0 through ChatManager, which asks the sending seat to show the message and,
 * once that is done, picks an AI seat to reply. emojiSequenceRunning stays set from the first
 * message until the reply has been shown or the exchange ends without one. ChatVisual animates a
 * message's bubble and runs the continuation it was given when the bubbles are gone.
 */
#include "card_table/chat.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/shortcuts.h"
#include "hub/settings/global_settings.h"

namespace CardTable {

using engine::Log;
using engine::Vector3;
using MORVIK_KIT::IPlayerChat;
using MORVIK_KIT::Player;
using MORVIK_KIT::PlayerType;

// The seats are taken from the pool on the same object and kept once found. While the list is
// empty, each call tries again, so a pool filled late is still picked up.
void ChatManager::InitPlayersToChat() {
  if (!players.empty()) return;
  if (auto* pool = gameObject().GetComponent<MORVIK_KIT::PlayerPool>()) players = pool->GetPlayers();
}

IPlayerChat* ChatManager::Chat(int seat) {
  if (seat < 0 || seat >= static_cast<int>(players.size())) return nullptr;
  auto* chat = dynamic_cast<IPlayerChat*>(players[static_cast<size_t>(seat)].get());
  if (!chat) Log::Error("Seat " + std::to_string(seat) + " cannot chat");
  return chat;
}

// Returns true once the message is handed to the seat, not when it has been shown. Seat 0 is
// exempt from the one-at-a-time rule; another seat is refused while an exchange runs, unless
// m_AllowMultipleAtATime is set.
bool ChatManager::TrytoBroadcastMessage(int senderIndex, const std::string& message, Player* player) {
  InitPlayersToChat();
  if (!m_AllowMultipleAtATime && emojiSequenceRunning && senderIndex != 0) return false;
  IPlayerChat* sender = Chat(senderIndex);
  if (!sender) return false;
  emojiSequenceRunning = true;
  engine::Ref<ChatManager> self(this);
  engine::Ref<Player> who(player);
  sender->ShowChatMessageInUI(message, [self, senderIndex, message, who] {
    if (self) self->GetPlayersReaction(senderIndex, message, who.get());
  });
  return true;
}

// Each way out without an answer clears emojiSequenceRunning, or later messages from seats other
// than 0 would stay blocked. Seat 0 skips the random draw, so its messages always go on to look
// for an answering seat.
void ChatManager::GetPlayersReaction(int sender, const std::string& initialMessage, Player* player) {
  if (sender != 0 && engine::Random::Range(0.0f, 1.0f) < m_ReactionChance) {
    emojiSequenceRunning = false;
    return;
  }
  std::vector<int> candidates;
  for (const auto& p : players)
    if (p && p->playerType == PlayerType::AI && p->indexInPlayerPool != sender) candidates.push_back(p->indexInPlayerPool);
  // Nobody can answer: the exchange is over.
  if (candidates.empty()) {
    emojiSequenceRunning = false;
    return;
  }
  // The seat passed in answers if it is among the candidates; otherwise one is drawn at random.
  int answering = -1;
  if (player && std::find(candidates.begin(), candidates.end(), player->indexInPlayerPool) != candidates.end())
    answering = player->indexInPlayerPool;
  else
    answering = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
  IPlayerChat* chat = Chat(answering);
  if (!chat) {
    emojiSequenceRunning = false;
    return;
  }
  engine::Ref<ChatManager> self(this);
  chat->ShowChatMessageInUI(chat->GetReaction(initialMessage), [self] {
    if (self) self->emojiSequenceRunning = false;
  });
}

void EmojiPanel::Start() {
  engine::Ref<EmojiPanel> self(this);
  // The emoji names are string literals, so the captured pointer stays valid for as long as the
  // listener. The panel closes whether or not the message was accepted.
  auto wire = [self](engine::Button* b, const char* emoji) {
    if (!b) return;
    b->onClick.AddListener([self, emoji] {
      if (ChatManager::instance) ChatManager::instance->TrytoBroadcastMessage(0, emoji);
      if (self) self->HidePanel();
    });
  };
  wire(m_BtnAngry.get(), "Angry");
  wire(m_BtnCry.get(), "Cry");
  wire(m_BtnLaugh.get(), "Laugh");
  wire(m_BtnWink.get(), "Wink");
}

void EmojiPanel::OnDestroy() {
  for (auto* b : {m_BtnAngry.get(), m_BtnCry.get(), m_BtnLaugh.get(), m_BtnWink.get()})
    if (b) b->onClick.RemoveAllListeners();
}

// Works as a toggle: a call while the panel is shown hides it.
void EmojiPanel::ShowPanel() {
  if (isShown) {
    HidePanel();
    return;
  }
  if (!m_Panel) return;
  isShown = true;
  m_Panel->gameObject().SetActive(true);
  engine::Tween::KillTarget(*m_Panel);
  m_Panel->SetLocalScale(Vector3(0, 0, 1));
  engine::tween::Scale(*m_Panel, Vector3::one(), 0.15f);
}

// The panel is deactivated only after the shrink ends, so the closing animation stays visible.
void EmojiPanel::HidePanel() {
  isShown = false;
  if (!m_Panel) return;
  engine::Tween::KillTarget(*m_Panel);
  engine::Ref<engine::RectTransform> panel(m_Panel.get());
  engine::tween::Scale(*m_Panel, Vector3(0, 0, 1), 0.1f).OnComplete([panel] {
    if (panel) panel->gameObject().SetActive(false);
  });
}

void ChatVisual::PlayMessageAnimation(const std::string& message, std::function<void()> done) {
  // The index of a name here selects both the bubble and the sound, so this order must match
  // chatAnimators and m_EmojiAudioClips.
  static const char* kOrder[4] = {"Angry", "Cry", "Wink", "Laugh"};
  for (size_t i = 0; i < 4; ++i) {
    if (message != kOrder[i] || i >= chatAnimators.size() || !chatAnimators[i]) continue;
    auto& bubble = *chatAnimators[i];
    bubble.gameObject().SetActive(true);
    bubble.SetLocalScale(Vector3(0, 0, 1));
    engine::tween::Scale(bubble, Vector3::one(), 0.2f);
    if (i < m_EmojiAudioClips.size() && GlobalSettings::instance().globalSettingsData.MusicOn && AudioManager::instance)
      AudioManager::instance->PlayAudioClip(m_EmojiAudioClips[i]);
  }
  // Reached for an unknown message too: no bubble opens, but the callback still runs about 1.26
  // seconds later.
  callback = std::move(done);
  StartRoutine(StopAllAnimation());
}

engine::Routine ChatVisual::StopAllAnimation() {
  co_await engine::Seconds{1};
  for (auto& b : chatAnimators)
    if (b) engine::tween::Scale(*b, Vector3(0, 0, 1), 0.25f);
  // Slightly longer than the 0.25 second shrink, so the bubbles are deactivated after it has
  // finished.
  co_await engine::Seconds{0.26f};
  for (auto& b : chatAnimators)
    if (b) {
      b->SetLocalScale(Vector3(10, 10, 1));
      b->gameObject().SetActive(false);
    }
  // Moved to a local first, so a callback that starts another message can store a new one without
  // replacing the function being run.
  if (auto done = std::move(callback)) done();
}

}  // namespace CardTable
