/*
 * Builds the spin wheel panel, the coin flight and the sign-up reward panel in code, and wires
 * them to the components that run them. BuildRewardParts creates the canvas, SpinWheelSystem and
 * RewardSystem first; the helpers then create the widgets and store pointers to them in those
 * components' fields. Button listeners hold a Ref to their component and test it before calling.
 * Siblings are created from back to front, so the order of the calls matters for what covers what.
 * Both panels end up inactive, and the components show them later.
 */
#include "hub/rewards/rewards_scene.h"

#include <array>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/render/sprite.h"
#include "engine/ui/layout.h"
#include "hub/rewards/reward_system.h"
#include "hub/rewards/spin_wheel_system.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/widgets/ui_builder.h"

namespace QuorKit::UI {

using namespace engine;
using Ui::Palette;

namespace {

constexpr int kRewardOrder = 500;
constexpr float kWheelSize = 440;

// The probability is a weight relative to the sum of all weights. The six below add up to 100, so
// a weight of 30 is a 30 percent chance.
struct SliceArt {
  int probability;
  int value;
};
// Weights and prizes of the six slices, clockwise from the top, in the order the wheel's picture
// (UI/wheel_face.svg) colours them. Every prize is a whole number of the flight's 50 coins.
constexpr std::array<SliceArt, 6> kSlices = {{
    {30, 100},
    {25, 250},
    {20, 500},
    {12, 1000},
    {9, 2000},
    {4, 5000},
}};

std::shared_ptr<Sprite> CoinSprite() { return LoadPicture(Ui::Icons::Coin); }

// Keeps a prize upright while its wheel turns, so every value reads the right way up.
class Upright : public Component {
 public:
  void LateUpdate() override { transform().SetRotation(Quaternion::identity()); }
};

// Darkens the whole screen, the lobby header too: the coins fly over the shade to the header.
void Shade(RectTransform& parent) { Ui::Shade(parent); }

Button& MakeButton(RectTransform& rt, const std::string& label, Color fill, int size) {
  auto& button = Ui::TextButton(rt, label, fill, size);
  rt.gameObject().AddComponent<ButtonSound>();
  return button;
}

// Rim, cap and pointer are siblings of the wheel under the area, so they stay still while
// SpinWheelSystem turns the wheel with its face and prizes.
void BuildWheel(RectTransform& area, SpinWheelSystem& wheel) {
  Ui::Picture(Ui::Rect("Rim", area, {0.5f, 0.5f}, {0, 0}, {kWheelSize + 60, kWheelSize + 60}), "UI/wheel_rim.svg");
  auto& center = Ui::Rect("Wheel", area, {0.5f, 0.5f}, {0, 0}, {kWheelSize, kWheelSize});
  Ui::Picture(Ui::Fill("Face", center), "UI/wheel_face.svg");
  wheel.center = &center;
  const float step = 360.f / static_cast<float>(kSlices.size());
  for (size_t j = 0; j < kSlices.size(); ++j) {
    const auto& art = kSlices[j];
    auto& arm = Ui::Fill(Format("Piece{0}", j), center);
    // Six slices give a step of 60 degrees, and the minus sign goes clockwise: slice 2 lies at
    // -120. Turning the wheel by +120 brings it back to the top, which is the angle
    // SpinWheelSystem::Spin aims for.
    arm.SetLocalEulerAngles({0, 0, -step * static_cast<float>(j)});
    auto& holder = Ui::Rect("Prize", arm, {0.5f, 0.5f}, {0, kWheelSize * 0.29f}, {140, 110});
    // Sits on the holder and not on the arm, because the arm's rotation is what places the prize
    // around the wheel.
    holder.gameObject().AddComponent<Upright>();
    auto& piece = holder.gameObject().AddComponent<SpinnerPiece>();
    piece.itemImage = &Ui::Panel(Ui::Rect("Icon", holder, {0.5f, 0.5f}, {0, 24}, {46, 46}), Color::white());
    piece.itemImage->preserveAspect = true;
    piece.itemImage->raycastTarget = false;
    auto& value = Ui::Rect("Value", holder, {0.5f, 0.5f}, {0, -22}, {140, 44});
    piece.itemValueText = &Ui::Label(value, "", 32, Palette::Text(), TextAnchor::MiddleCenter, true);
    value.gameObject().AddComponent<Outline>().effectColor = Color::Hex("#0E1A3D");
    wheel.spinnerPieces.push_back(&piece);
    // Index j ties the slice's weight and prize to the piece pushed just above; FillSlices pairs
    // the two lists by that index, so both must keep the same order.
    wheel.spinWheelPieceData[j] = {art.probability, CoinSprite(), art.value};
  }
  Ui::Picture(Ui::Rect("Cap", area, {0.5f, 0.5f}, {0, 0}, {110, 110}), "UI/wheel_cap.svg");

  // Over the rim, its tip just inside the slices, clear of the top prize.
  auto& pointer = Ui::Rect("Pointer", area, {0.5f, 0.5f}, {0, kWheelSize / 2 + 40}, {54, 72});
  // The pivot at the pointer's root, so a flick swings its tip.
  pointer.SetPivot({0.5f, 0.9f});
  Ui::Picture(Ui::Fill("Shape", pointer), "UI/wheel_pointer.svg");
  // OnSpinStep punches this rect's rotation at each tick.
  wheel.tickHolder = &pointer;
}

void BuildButtons(RectTransform& window, SpinWheelSystem& wheel) {
  Ref<SpinWheelSystem> ref(wheel);
  // The spin button and the watch button take the same place in the window; SpinWheelSystem
  // switches between them.
  auto& spinRect = Ui::Rect("SpinButton", window, {0.5f, 0}, {0, 70}, {320, 90});
  auto& spin = MakeButton(spinRect, "SPIN", Palette::Positive(), 40);
  spin.onClick.AddListener([ref] {
    if (ref) ref->OnClickSpin();
  });
  wheel.spinButton = &spin;
  auto& sparks = Ui::Fill("Sparkle", spinRect).gameObject().AddComponent<UiParticles>();
  sparks.palette = {Palette::Accent(), Color::white()};
  sparks.burstCount = 14;
  sparks.speed = {120, 260};
  sparks.size = {6, 12};
  sparks.gravity = {0, -200};
  sparks.spread = 180;
  wheel.m_SpinIconParticle = &sparks;

  auto& watch = MakeButton(Ui::Rect("WatchAdButton", window, {0.5f, 0}, {0, 70}, {470, 90}), "WATCH AD TO SPIN",
                           Palette::Neutral(), 34);
  watch.onClick.AddListener([ref] {
    if (ref) ref->WatchRewardAds();
  });
  wheel.watchAdButton = &watch;

  auto& timer = Ui::Rect("TimerPanel", window, {0.5f, 0}, {0, 160}, {470, 66});
  Ui::Panel(timer, Color::Hex("#0E1A3D"), 35);
  Ui::Label(Ui::Rect("Heading", timer, {0, 0.5f}, {150, 0}, {260, 60}), "NEXT FREE SPIN", 24, Palette::MutedText(),
            TextAnchor::MiddleCenter, true);
  wheel.timerText = &Ui::Label(Ui::Rect("TimerText", timer, {1, 0.5f}, {-95, 0}, {170, 60}), "", 30, Palette::Accent(),
                               TextAnchor::MiddleCenter, true);
  // Shown together with the watch button while the wait runs, and hidden by ShowSpinButton.
  wheel.timerPanel = &timer.gameObject();
}

void BuildCoinFlight(RectTransform& root, SpinWheelSystem& wheel, RectTransform& target) {
  // The holder is a sibling of the wheel's content and not its child, so the content's slide, fade
  // and hiding leave the flying coins alone. Coin positions are worked out in its local space.
  auto& holder = Ui::Fill("CoinHolder", root);
  wheel.coinHolder = &holder;
  wheel.coinTargetPosition = &target;
  // Loaded once here and captured, so building a coin does not load the picture again.
  auto sprite = CoinSprite();
  wheel.coin = Template<>([sprite](Transform* parent) -> GameObject& {
    auto& rt = Ui::Rect("Coin", *parent, {0.5f, 0.5f}, {0, 0}, {40, 40});
    auto& image = Ui::Panel(rt, Color::white());
    image.SetSprite(sprite);
    image.raycastTarget = false;
    return rt.gameObject();
  });
  auto& sound = root.gameObject().AddComponent<AudioSource>();
  sound.clip = AudioClip::Click(0.5f);
  wheel.coinAudioSrc = &sound;
}

RectTransform& BuildSpinWheel(RectTransform& root, SpinWheelSystem& wheel) {
  auto& content = Ui::Fill("SpinWheel", root);
  auto& group = content.gameObject().AddComponent<CanvasGroup>();
  // Starts in the closed state, transparent and letting input through. OpenSpinWheelPanel raises
  // the alpha and turns blocksRaycasts on; closing reverses both.
  group.alpha = 0;
  group.blocksRaycasts = false;
  wheel.content = &content;
  wheel.canvasGroup = &group;
  Shade(content);

  auto& glow = Ui::Fill("Glow", content).gameObject().AddComponent<UiParticles>();
  glow.palette = {Palette::Accent(), Color::Hex("#FFE7A3")};
  glow.burstCount = 40;
  glow.lifetime = {2.5f, 4.f};
  glow.speed = {40, 140};
  glow.size = {6, 14};
  glow.gravity = {0, 20};
  glow.spread = 180;
  glow.originJitter = {600, 1100};
  wheel.particle = &glow;

  // Above the toasts' place at the bottom, so a toast never covers the wheel's buttons.
  auto& window = Ui::Rect("Window", content, {0.5f, 0.5f}, {0, 0}, {680, 820});
  Ui::Panel(window, Palette::Window(), 28).gameObject().AddComponent<Outline>().effectColor = Palette::WindowEdge();
  Ui::Label(Ui::Rect("Title", window, {0.5f, 1}, {0, -64}, {520, 80}), "SPIN & WIN", 54, Palette::Accent(),
            TextAnchor::MiddleCenter, true);
  Ref<SpinWheelSystem> ref(wheel);
  auto& closeRect = Ui::Rect("Close", window, {1, 1}, {-50, -50}, {64, 64});
  auto& close = Ui::PictureButton(closeRect, Ui::Icons::Close);
  closeRect.gameObject().AddComponent<ButtonSound>();
  close.onClick.AddListener([ref] {
    if (ref) ref->CloseSpinWheelPanel();
  });

  // Raised 44 units above the window's middle, which leaves the lower part for the timer and the
  // buttons.
  auto& area = Ui::Rect("WheelArea", window, {0.5f, 0.5f}, {0, 44}, {kWheelSize + 60, kWheelSize + 60});
  BuildWheel(area, wheel);
  auto& win = Ui::Fill("WinEffect", area).gameObject().AddComponent<UiParticles>();
  win.palette = {Palette::Accent(), Palette::Positive(), Color::Hex("#EC407A"), Color::white()};
  win.burstCount = 80;
  wheel.winParticle = &win;

  BuildButtons(window, wheel);
  content.gameObject().SetActive(false);
  return content;
}

void BuildRewardPanel(RectTransform& root, SpinWheelSystem& wheel, RewardSystem& reward) {
  auto& panel = Ui::Fill("RewardPanel", root);
  Shade(panel);
  auto& window = Ui::Rect("Window", panel, {0.5f, 0.5f}, {0, 0}, {580, 640});
  Ui::Panel(window, Palette::Window(), 28).gameObject().AddComponent<Outline>().effectColor = Palette::WindowEdge();
  Ui::Label(Ui::Rect("Heading", window, {0.5f, 1}, {0, -60}, {520, 70}), "SIGN-UP REWARD", 44, Palette::Accent(),
            TextAnchor::MiddleCenter, true);
  // One line at any window size, rather than a lone "here." under it.
  auto& message = Ui::Label(Ui::Rect("Message", window, {0.5f, 1}, {0, -130}, {520, 60}),
                            "Welcome! Your free coins are here.", 28, Palette::MutedText());
  message.wrap = false;
  Ui::Fit(message, 20);
  auto& coinImage = Ui::Panel(Ui::Rect("Coin", window, {0.5f, 0.5f}, {0, 40}, {180, 180}), Color::white());
  coinImage.SetSprite(LoadPicture(Ui::Icons::CoinStack));
  coinImage.preserveAspect = true;
  reward.m_CoinImage = &coinImage;
  // The label is fixed text, while CollectReward pays the amount the coin database holds under
  // KeyCoin_LoginBonus; a change to one needs the same change to the other.
  Ui::Label(Ui::Rect("Amount", window, {0.5f, 0.5f}, {0, -120}, {400, 70}), "3000", 56, Palette::Text(),
            TextAnchor::MiddleCenter, true);
  auto& collect = MakeButton(Ui::Rect("CollectButton", window, {0.5f, 0}, {0, 80}, {320, 96}), "COLLECT",
                             Palette::Positive(), 38);
  Ref<RewardSystem> ref(reward);
  collect.onClick.AddListener([ref] {
    if (ref) ref->CollectReward();
  });
  reward.m_CollectRewardButton = &collect;
  // The panel goes to the wheel component, since RewardSystem shows and hides it through
  // ShowRewardPanel and HideRewardPanel there.
  wheel.RewardPanel = &panel.gameObject();
  panel.gameObject().SetActive(false);
}

}  // namespace

void BuildRewardParts() {
  auto& canvas = Ui::RootCanvas("RewardCanvas", kRewardOrder);
  auto& root = Ui::AsRect(canvas.gameObject());
  auto& systems = GameObject::Create("Rewards", &canvas.transform());
  auto& wheel = systems.AddComponent<SpinWheelSystem>();
  // Fast at first, slowing to a stop without swinging back past the slice.
  wheel.spinCurve = Curve({{0, 0, 0, 3}, {1, 1, 0, 0}});
  auto& reward = systems.AddComponent<RewardSystem>();
  systems.AddComponent<PopUpManager>();

  // Where the lobby header shows its coin icon, in the same reference units.
  auto& headerCoin = Ui::Rect("HeaderCoin", root, {0.5f, 1}, {52, -70}, {44, 44});
  // One marker serves both rewards: the sign-up coins and the wheel's coins fly to it. It must
  // exist before BuildCoinFlight, which takes it as the target.
  reward.headerCoin = &headerCoin;


  // The coin holder comes after the wheel so that coins pass over it, and the reward panel comes
  // last, on top of both.
  BuildSpinWheel(root, wheel);
  BuildCoinFlight(root, wheel, headerCoin);
  BuildRewardPanel(root, wheel, reward);

  // A source apart from the coin sound's, because OnSpinStep changes this one's pitch, and
  // OnCoinArrived skips its sound while the coin source is still playing.
  auto& tick = systems.AddComponent<AudioSource>();
  tick.clip = AudioClip::Click(0.4f);
  wheel.tickAudioSource = &tick;
}

}  // namespace QuorKit::UI
