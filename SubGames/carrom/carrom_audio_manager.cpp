/*
 * Synthesizes the carrom sounds in code and plays them through a small pool of audio sources that
 * grows on demand. MakeCarromAudioSets fills one clip list for each sound type, and PlayAudio
 * picks a clip by strength or at random and gives it to a free source. The striker's rolling sound
 * is kept apart, as one looping source whose volume is adjusted while it plays. The debug overlay
 * at the end only collects line ends, stored in pairs.
 */
#include "SubGames/carrom/carrom_audio_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "SubGames/carrom/carrom_gizmos.h"
#include "engine/core/engine.h"
#include "engine/core/single_instance.h"
#include "engine/math/mathf.h"
#include "hub/settings/global_settings.h"

namespace CARROM {

using engine::AudioClip;

namespace {

// A knock or a note that sweeps from one pitch to another and dies away.
std::shared_ptr<const AudioClip> Tone(AudioClip::Wave wave, float from, float to, float seconds, float volume,
                                      const char* name) {
  // The second envelope value grows with the length, 0.08 for a 0.1-second tone, so short knocks
  // and long notes die away over the same share of their time.
  return AudioClip::Synthesize({.wave = wave, .frequency = from, .endFrequency = to, .seconds = seconds,
                                .volume = volume, .envelope = {0.002f, seconds * 0.8f}},
                               name);
}

std::shared_ptr<const AudioClip> Chain(std::vector<std::shared_ptr<const AudioClip>> parts, const char* name) {
  return AudioClip::Sequence(parts, name);
}

}  // namespace

// The result is indexed by the value of AudioType, so those values must run from 0 without gaps. A
// type that gets no clip keeps an empty list, which PlayAudio skips.
std::array<AudioSet, kAudioTypeCount> MakeCarromAudioSets() {
  using W = AudioClip::Wave;
  std::array<AudioSet, kAudioTypeCount> sets;
  for (int i = 0; i < kAudioTypeCount; ++i) sets[i].audioType = static_cast<AudioType>(i);
  auto add = [&](AudioType type, std::shared_ptr<const AudioClip> clip) {
    sets[static_cast<int>(type)].audioClipList.push_back(std::move(clip));
  };
  // Wooden knocks: a short low tone over a click of noise, a few pitches each for variety.
  for (float f : {900.0f, 1050.0f, 1200.0f})
    add(AudioType::BREAK, Chain({AudioClip::NoiseBurst(0.03f, 0.6f), Tone(W::Triangle, f, f * 0.6f, 0.08f, 0.6f, "k")},
                                "break"));
  for (float f : {700.0f, 820.0f})
    add(AudioType::STRIKER_PAWN_COLLISION, Tone(W::Triangle, f, f * 0.5f, 0.07f, 0.7f, "striker_pawn"));
  for (float f : {220.0f, 260.0f})
    add(AudioType::SIDE_COLLISION, Tone(W::Sine, f, f * 0.7f, 0.12f, 0.8f, "side"));
  add(AudioType::POT, Chain({Tone(W::Sine, 520, 260, 0.1f, 0.7f, "drop"), Tone(W::Sine, 180, 120, 0.16f, 0.6f, "thud")},
                            "pot"));
  // Pitches go from low to high. PlayAudio maps a greater strength to a later clip, so the order
  // decides how a harder hit sounds.
  for (float f : {1100.0f, 1300.0f, 1500.0f})
    add(AudioType::PAWN_TO_PAWN, Tone(W::Triangle, f, f * 0.7f, 0.05f, 0.6f, "pawn_pawn"));
  add(AudioType::STRIKER_SHOOT, Chain({AudioClip::NoiseBurst(0.02f, 0.5f), Tone(W::Triangle, 600, 300, 0.06f, 0.6f, "flick")},
                                      "shoot"));
  add(AudioType::STRIKER_BACK_TO_RESET, Tone(W::Sine, 380, 520, 0.08f, 0.4f, "reset"));
  add(AudioType::TURN_CHANGE, Chain({Tone(W::Sine, 660, 660, 0.07f, 0.4f, "t1"), Tone(W::Sine, 880, 880, 0.09f, 0.4f, "t2")},
                                    "turn"));
  // The notes C, E, G and the C above, with the last held longer; 0.66 seconds in all.
  add(AudioType::WIN_SOUND, Chain({Tone(W::Triangle, 523, 523, 0.12f, 0.6f, "c"), Tone(W::Triangle, 659, 659, 0.12f, 0.6f, "e"),
                                   Tone(W::Triangle, 784, 784, 0.12f, 0.6f, "g"),
                                   Tone(W::Triangle, 1046, 1046, 0.3f, 0.6f, "c2")},
                                  "win"));
  // A soft rumble that loops seamlessly while the striker rests or rolls.
  add(AudioType::STRIKER_MOVING,
      AudioClip::Synthesize({.wave = W::Noise, .seconds = 0.5f, .volume = 0.25f, .envelope = {0, 0}}, "rolling"));
  return sets;
}

// Begins with two sources, so two sounds can overlap before the pool has to grow.
void AudioManager::Awake() {
  instance = this;
  mAllSourcePool.clear();
  AddNewSource();
  AddNewSource();
  mIsOn = true;
}

void AudioManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

// Both settings must be on: switching off either effects or music silences every sound here.
bool AudioManager::SoundAllowed() {
  const auto& settings = GlobalSettings::instance().globalSettingsData;
  return settings.SFXOn && settings.MusicOn;
}

// Each source gets its own child object, numbered by the pool's size. The object owns the source
// and the pool only refers to it, so growing the list leaves returned pointers valid.
engine::AudioSource* AudioManager::AddNewSource() {
  auto& go = engine::GameObject::Create("CarromAudioSource" + std::to_string(mAllSourcePool.size()), &transform());
  auto& source = go.AddComponent<engine::AudioSource>();
  mAllSourcePool.push_back(&source);
  return &source;
}

// The rolling source is passed over even when it is not playing, so a knock cannot take over its
// clip and loop setting. With the pool at its limit and all busy the result is null, and the
// caller drops the sound.
engine::AudioSource* AudioManager::GetAvailableSource() {
  for (auto& s : mAllSourcePool)
    if (s && !s->isPlaying() && s.get() != StrikerMovingAudioSource.get()) return s.get();
  if (static_cast<int>(mAllSourcePool.size()) < m_PoolSizeMax) return AddNewSource();
  return nullptr;
}

void AudioManager::PlayAudio(AudioType type, float volume, float strength, float maxStrength) {
  if (!SoundAllowed()) return;
  const int i = static_cast<int>(type);
  if (i < 0 || i >= kAudioTypeCount) return;
  const auto& clips = mAllSet[i].audioClipList;
  if (clips.empty()) return;
  const int n = static_cast<int>(clips.size());
  int index = 0;
  // Strength picks the clip by proportion: with 3 clips, 5 out of 10 gives 1.5 and so index 1.
  // Full strength gives 3, one past the end, which the min brings back to 2. A zero in either
  // value means a random choice.
  if (strength != 0 && maxStrength != 0)
    index = std::min(static_cast<int>(engine::Mathf::Lerp(0, static_cast<float>(n), strength / maxStrength)), n - 1);
  else
    index = engine::Random::Range(0, n);
  if (type == AudioType::STRIKER_MOVING) {
    // A roll that already has its source is left alone, so repeated calls do not stack loops.
    if (StrikerMovingAudioSource) return;
    auto* source = GetAvailableSource();
    if (!source) return;
    StrikerMovingAudioSource = source;
    source->clip = clips[index];
    source->loop = true;
    source->volume = volume;
    source->pitch = 0.8f;
    source->Play();
    mCurrentAudioSource = source;
    return;
  }
  auto* source = GetAvailableSource();
  if (!source) return;
  source->clip = clips[index];
  // Loop and pitch are set back each time, because a reused source may have played the rolling
  // sound, which loops at pitch 0.8.
  source->loop = false;
  source->pitch = 1;
  source->Play();
  source->volume = volume;
  mCurrentAudioSource = source;
}

// Can be called repeatedly as the striker moves: the first call starts the loop and later ones
// only change its volume. Strength 0 selects the random branch, which has a single clip to choose
// from.
void AudioManager::StrikerMovingSoundVolume(float volume) {
  if (!SoundAllowed()) return;
  if (StrikerMovingAudioSource)
    StrikerMovingAudioSource->volume = volume;
  else
    PlayAudio(AudioType::STRIKER_MOVING, volume, 0, 1);
}

}  // namespace CARROM

// ---- Debug overlay

void MyGizmos::Awake() {
  instance = this;
  allVecsToDraw.clear();
  quadList.clear();
}

void MyGizmos::Start() {
  // A camera assigned beforehand is kept; the main camera is only the fallback.
  if (!mCam) mCam = engine::Camera::main();
}

void MyGizmos::OnDestroy() { engine::ReleaseInstance(instance, *this); }

// Stores the positions as they are now, so moving either transform later does not move the line.
// Entries go in by twos, and adding a single one would shift every pair after it.
void MyGizmos::DrawLine_UI(const engine::Transform& a, const engine::Transform& b) {
  allVecsToDraw.push_back(a.position());
  allVecsToDraw.push_back(b.position());
}

void MyGizmos::DrawLineWithScreenPoints_UI(engine::Vector2 p1, engine::Vector2 p2) {
  allVecsToDraw.push_back({p1.x, p1.y, 10});
  allVecsToDraw.push_back({p2.x, p2.y, 10});
}

// Takes two opposite corners and stores the four sides as eight entries. From (0, 0) and (4, 2)
// the path is (4, 0), (4, 2), (0, 2) and back to the start.
void MyGizmos::DrawQuadScreenPoints_UI(engine::Vector2 p1, engine::Vector2 p2) {
  const engine::Vector3 a{p1.x, p1.y, 10}, b{p2.x, p1.y, 10}, c{p2.x, p2.y, 10}, d{p1.x, p2.y, 10};
  for (auto [from, to] : {std::pair{a, b}, {b, c}, {c, d}, {d, a}}) {
    quadList.push_back(from);
    quadList.push_back(to);
  }
}
