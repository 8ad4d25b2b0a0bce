/*
 * Builds the table's short sounds out of synthesised notes and noise bursts, and plays sounds on
 * request. The clip set is made on first use and kept; the clip tables are filled from it, and a
 * table clip then goes out through the shared audio manager. Named sounds take another path: each
 * is bound at wake-up to the channel of its type, then looked up by name when played. Both paths
 * are silent while music is off in the global settings.
 */
#include "card_table/card_sounds.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/single_instance.h"

namespace CardTable {

// The argument picks a field, not a clip, so the table is read only after the checks have shown
// that one exists.
void CommonCardGameAudioClipDB::Play(CustomAudioClip CommonCardGameAudioClipDB::*clip) {
  if (!GlobalSettings::instance().globalSettingsData.MusicOn || !instance || !AudioManager::instance) return;
  AudioManager::instance->PlayAudioClip(instance->*clip);
}

namespace {
using engine::AudioClip;
using W = AudioClip::Wave;

std::shared_ptr<const AudioClip> Note(W wave, float from, float to, float seconds, float volume = 0.7f) {
  // The second envelope value follows the length: a note of 0.2 seconds gets 0.12.
  return AudioClip::Synthesize({.wave = wave, .frequency = from, .endFrequency = to, .seconds = seconds, .volume = volume,
                                .envelope = {0.004f, seconds * 0.6f}});
}
CustomAudioClip Jingle(std::vector<std::shared_ptr<const AudioClip>> notes, const char* name, float volume) {
  return {AudioClip::Sequence(notes, name), volume};
}
}  // namespace

const CardClips& CardClips::Synthesized() {
  // A function-local static runs this builder once, on the first call, and the returned reference
  // stays good until the program ends.
  static const CardClips clips = [] {
    CardClips c;
    c.trumpBreak = Jingle({AudioClip::NoiseBurst(0.04f, 0.5f), Note(W::Saw, 220, 110, 0.22f, 0.5f)}, "trump_break", 0.7f);
    c.loseMatch = Jingle({Note(W::Triangle, 392, 0, 0.2f), Note(W::Triangle, 330, 0, 0.2f), Note(W::Triangle, 262, 196, 0.45f)},
                         "lose_match", 0.7f);
    c.clientTurn = Jingle({Note(W::Sine, 660, 0, 0.08f, 0.5f), Note(W::Sine, 880, 0, 0.12f, 0.5f)}, "client_turn", 0.7f);
    c.matchWin = Jingle({Note(W::Triangle, 523, 0, 0.14f), Note(W::Triangle, 659, 0, 0.14f), Note(W::Triangle, 784, 0, 0.14f),
                         Note(W::Triangle, 1047, 0, 0.35f)},
                        "match_win", 0.8f);
    // Cards: a dry slap for a played card, a riffle for a hand being sorted, flicks for a deal.
    c.cardDeal = Jingle({AudioClip::NoiseBurst(0.05f, 0.55f, {0.001f, 0.04f})}, "card_deal", 0.7f);
    c.cardSort = Jingle({AudioClip::NoiseBurst(0.03f, 0.35f), AudioClip::NoiseBurst(0.03f, 0.3f), AudioClip::NoiseBurst(0.04f, 0.35f)},
                        "card_sort", 0.6f);
    c.buttonClick = {AudioClip::Click(), 0.8f};
    c.cardDealOneByOne = Jingle({AudioClip::NoiseBurst(0.025f, 0.4f, {0.001f, 0.02f}), Note(W::Triangle, 1200, 900, 0.03f, 0.2f)},
                                "card_deal_one_by_one", 0.6f);
    c.leadWin = Jingle({Note(W::Sine, 784, 0, 0.09f, 0.5f), Note(W::Sine, 1175, 0, 0.16f, 0.5f)}, "lead_win", 0.7f);
    // The middle note has volume 0 and serves as the gap: 0.02 seconds of tick, 0.2 of silence,
    // 0.02 of tock.
    c.tickTock = Jingle({Note(W::Square, 1400, 0, 0.02f, 0.3f), Note(W::Sine, 0, 0, 0.2f, 0), Note(W::Square, 1000, 0, 0.02f, 0.3f)},
                        "tick_tock", 0.5f);
    c.emojiAngry = Jingle({Note(W::Saw, 180, 120, 0.3f, 0.5f)}, "emoji_angry", 0.6f);
    c.emojiCry = Jingle({Note(W::Sine, 600, 300, 0.4f, 0.5f)}, "emoji_cry", 0.6f);
    c.emojiWink = Jingle({Note(W::Sine, 700, 1100, 0.15f, 0.5f), Note(W::Sine, 1100, 0, 0.08f, 0.4f)}, "emoji_wink", 0.6f);
    c.emojiLaugh = Jingle({Note(W::Triangle, 500, 650, 0.09f), Note(W::Triangle, 520, 680, 0.09f), Note(W::Triangle, 540, 700, 0.12f)},
                          "emoji_laugh", 0.6f);
    return c;
  }();
  return clips;
}

void BasicAudioManager::Awake() {
  if (!engine::KeepFirstInstance(instance, *this)) return;
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  // One source for each AudioType, pushed in the enum's order, because Channel uses the enum value
  // as the index.
  for (int t = 0; t < 4; ++t) channels_.push_back(&gameObject().AddComponent<engine::AudioSource>());
  for (auto& s : allSounds) {
    engine::AudioSource* channel = Channel(s.audioType);
    s.source = channel;
    channel->volume = s.volume;
    channel->loop = s.loop;
  }
}

void BasicAudioManager::Start() {
  // A duplicate never takes the settings. Until this has run the pointer is null, and Play skips
  // its music check.
  if (instance == this) gSettingData = &GlobalSettings::instance().globalSettingsData;
}

void BasicAudioManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

engine::AudioSource* BasicAudioManager::Channel(AudioType type) const {
  const auto i = static_cast<size_t>(type);
  // Null for a type past the last channel, and for every type before Awake has filled the list.
  return i < channels_.size() ? channels_[i].get() : nullptr;
}

void BasicAudioManager::Play(const std::string& name) {
  if (gSettingData && !gSettingData->MusicOn) return;
  for (auto& s : allSounds) {
    // The first entry with a matching name wins; a later one with the same name is never reached.
    if (s.name != name) continue;
    engine::AudioSource* channel = s.source.get();
    if (!channel) return;
    // A clip already sounding is left to run on, not restarted. A different clip of the same type
    // takes the channel over.
    if (channel->isPlaying() && channel->clip == s.audioClip) return;
    channel->clip = s.audioClip;
    channel->Play();
    return;
  }
  engine::Log::Info("The Sound with the name " + name + " was not found !");
}

}  // namespace CardTable
