/*
 * Declares the chat contract a seat implements and the components that send, pick and animate
 * emoji. EmojiPanel reaches ChatManager through its static instance, and ChatManager reaches seats
 * through IPlayerChat, so a seat class must derive from both Player and that interface to take
 * part.
 */
#pragma once
// Emoji at the card table: a seat sends one of four, shows it in its bubble, and by chance a
// computer seat answers with one of its own.

#include <functional>
#include <string>
#include <vector>

#include "card_table/game.h"
#include "engine/core/component.h"
#include "engine/ui/selectable.h"
#include "ui_kit/audio/audio_manager.h"

namespace MORVIK_KIT {

class IPlayerChat {
 public:
  virtual ~IPlayerChat() = default;
  virtual std::string GetReaction(const std::string& initialMessage) = 0;
  // The callback must run once the message has been shown; the exchange stays open until then.
  virtual void ShowChatMessageInUI(const std::string& messageToShow, std::function<void()> callback) = 0;
};

}  // namespace MORVIK_KIT

namespace CardTable {

class IPlayerProfile {
 public:
  virtual ~IPlayerProfile() = default;
};

class ChatManager : public engine::Component {
 public:
  static inline ChatManager* instance = nullptr;
  bool m_AllowMultipleAtATime = false;
  float m_ReactionChance = 0.5f;
  std::vector<engine::Ref<MORVIK_KIT::Player>> players;
  // True from an accepted message until its answer is over.
  bool emojiSequenceRunning = false;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    // The check keeps a newer manager registered when an older one is destroyed.
    if (instance == this) instance = nullptr;
  }
  bool TrytoBroadcastMessage(int senderIndex, const std::string& message, MORVIK_KIT::Player* player = nullptr);
  void GetPlayersReaction(int sender, const std::string& initialMessage, MORVIK_KIT::Player* player);
  void InitPlayersToChat();

 private:
  MORVIK_KIT::IPlayerChat* Chat(int seat);
};

class EmojiPanel : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> m_Panel;
  engine::Ref<engine::Button> m_BtnAngry, m_BtnCry, m_BtnLaugh, m_BtnWink;
  bool isShown = false;
  void Start() override;
  void OnDestroy() override;
  void ShowPanel();
  void HidePanel();
};

class ChatVisual : public engine::Component {
 public:
  // Angry, cry, wink, laugh.
  std::vector<engine::Ref<engine::RectTransform>> chatAnimators;
  std::vector<CustomAudioClip> m_EmojiAudioClips;
  // Holds a single continuation, replaced by each PlayMessageAnimation call.
  std::function<void()> callback;
  void PlayMessageAnimation(const std::string& message, std::function<void()> done);
  engine::Routine StopAllAnimation();
};

class ChatUI : public engine::Component {};

}  // namespace CardTable
