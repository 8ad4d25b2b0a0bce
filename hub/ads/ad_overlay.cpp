/*
 * Draws adverts for the network and reports back how they ended. AdOverlayPresenter passes
 * requests to the single AdOverlay; a full-screen advert then counts down in Update, and every way
 * of ending it goes through Finish, which reports the close. Without an overlay, full-screen
 * adverts go to the headless fallback and banner calls do nothing. BuildAdOverlay makes the two
 * canvases, wires the buttons and leaves both surfaces hidden until a request arrives.
 */
#include "hub/ads/ad_overlay.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/core/time.h"
#include "engine/ui/notice.h"
#include "engine/ui/rect_transform.h"
#include "hub/ads/ad_manager.h"
#include "ui_kit/widgets/ui_builder.h"

namespace QuorKit::AdsSystem {

namespace {

using Ui::Palette;

// Above the loading overlay and every pop-up: an advert owns the screen while it runs.
constexpr int kFullScreenOrder = 2000;
// Over the game scenes but under the hub's own screens (the end panel, the stake picker and
// matchmaking, which take the banner away; one that arrives late stays beneath them) and the pop-ups.
constexpr int kBannerOrder = 600;
// Canvas units per density-independent unit of the 720-wide reference.
constexpr float kUnitsPerDp = 2;

}  // namespace

void AdOverlay::Awake() { engine::KeepFirstInstance(Instance, *this); }

void AdOverlay::OnDestroy() {
  // An advert still up when the app goes is closed, so its network hears the end.
  if (showing_) Finish();
  engine::ReleaseInstance(Instance, *this);
}

void AdOverlay::ShowFullScreen(const engine::AdPresenter::FullScreen& advert,
                               engine::AdPresenter::FullScreenEvents events) {
  // Ends the advert on screen first, so its closed callback runs before events_ is overwritten.
  if (showing_) Finish();
  advert_ = advert;
  events_ = std::move(events);
  showing_ = true;
  countdownEnded_ = false;
  // A negative length counts as zero, and such an advert ends on the next Update.
  remaining_ = std::max(0.0f, advert.countdownSeconds);
  ShowCountdown();
  if (m_FullScreen) m_FullScreen->SetActive(true);
}

void AdOverlay::Update() {
  if (!showing_) return;
  // Real seconds: a fast-forwarded match must not shorten an advert.
  remaining_ -= engine::Time::unscaledDeltaTime;
  if (remaining_ > 0) {
    ShowCountdown();
    return;
  }
  countdownEnded_ = true;
  // Called before Finish, which empties events_. Close skips this call, so an advert closed early
  // does not report a finished countdown.
  if (events_.countdownEnded) events_.countdownEnded();
  Finish();
}

void AdOverlay::ShowCountdown() {
  if (!m_CountdownText) return;
  // Rounds up: 4.2 seconds left reads 5 and 0.3 reads 1, so 0 is not shown while time remains.
  const int seconds = static_cast<int>(std::ceil(remaining_));
  const bool rewarded = advert_.format == engine::AdFormat::Rewarded;
  m_CountdownText->SetText((rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds));
}

void AdOverlay::Close() {
  if (showing_) Finish();
}

void AdOverlay::Tapped() {
  if (showing_ && events_.clicked) events_.clicked();
}

void AdOverlay::Finish() {
  showing_ = false;
  if (m_FullScreen) m_FullScreen->SetActive(false);
  // The state is reset and the callback moved out before it runs, so a callback that opens the
  // next advert finds showing_ false and its new events are not wiped.
  auto closed = std::move(events_.closed);
  events_ = {};
  if (closed) closed();
}

void AdOverlay::UpdateBanner(const engine::AdPresenter::Banner& banner) {
  if (!m_Banner) return;
  bannerId_ = banner.id;
  auto& rt = Ui::AsRect(*m_Banner);
  engine::BannerDimensions size = engine::DimensionsOf(banner.size);
  if (AdManager::Instance) size = AdManager::Instance->BannerViewSize;
  const bool top = banner.position == engine::BannerPosition::Top;
  const float y = top ? 1.0f : 0.0f;
  const float height = static_cast<float>(size.height) * kUnitsPerDp;
  // A width of 0 stretches the strip between the side anchors, where the zero size delta adds
  // nothing. A fixed 400 by 40 becomes 800 by 80 canvas units, centred.
  if (size.width <= 0) {
    rt.SetAnchorMin({0, y});
    rt.SetAnchorMax({1, y});
    rt.SetSizeDelta({0, height});
  } else {
    rt.SetAnchorMin({0.5f, y});
    rt.SetAnchorMax({0.5f, y});
    rt.SetSizeDelta({static_cast<float>(size.width) * kUnitsPerDp, height});
  }
  // Pivot and anchors share the edge y, so at zero offset the strip sits on that edge and extends
  // inward.
  rt.SetPivot({0.5f, y});
  rt.SetAnchoredPosition({0, 0});
  m_Banner->SetActive(banner.visible);
}

void AdOverlay::RemoveBanner(int id) {
  // A late removal for a banner already replaced is ignored: with banner 2 on screen,
  // RemoveBanner(1) changes nothing.
  if (id != bannerId_ || !m_Banner) return;
  bannerId_ = 0;
  m_Banner->SetActive(false);
}

void AdOverlayPresenter::ShowFullScreen(const FullScreen& advert, FullScreenEvents events) {
  if (AdOverlay::Instance)
    AdOverlay::Instance->ShowFullScreen(advert, std::move(events));
  else
    fallback_.ShowFullScreen(advert, std::move(events));
}

void AdOverlayPresenter::UpdateBanner(const Banner& banner) {
  if (AdOverlay::Instance) AdOverlay::Instance->UpdateBanner(banner);
}

void AdOverlayPresenter::RemoveBanner(int id) {
  if (AdOverlay::Instance) AdOverlay::Instance->RemoveBanner(id);
}

AdOverlay& BuildAdOverlay() {
  auto& bannerCanvas = Ui::RootCanvas("AdBannerCanvas", kBannerOrder);
  auto& strip = Ui::Rect("Banner", bannerCanvas.transform(), {0.5f, 0}, {0, 0}, {720, 100});
  Ui::Panel(strip, engine::Color::Hex("#F2F2F2"));
  strip.gameObject().AddComponent<engine::PlatformOverlay>();
  Ui::Label(Ui::Fill("Text", strip, 6), "Advertisement", 30, engine::Color::Hex("#5A5A5A"),
            engine::TextAnchor::MiddleCenter, true);
  strip.gameObject().SetActive(false);

  auto& canvas = Ui::RootCanvas("AdvertCanvas", kFullScreenOrder);
  auto& screen = Ui::Fill("Advertisement", canvas.transform());
  Ui::Panel(screen, engine::Color::Hex("#101010"));
  auto& tap = screen.gameObject().AddComponent<engine::Button>();
  Ui::Label(Ui::Rect("Title", screen, {0.5f, 0.5f}, {0, 60}, {640, 120}), "Advertisement", 64, Palette::Text(),
            engine::TextAnchor::MiddleCenter, true);
  auto& countdown = Ui::Label(Ui::Rect("Countdown", screen, {0.5f, 0.5f}, {0, -50}, {640, 60}), "", 32,
                              Palette::MutedText());
  auto& closeRect = Ui::Rect("Close", screen, {1, 1}, {-56, -56}, {72, 72});
  auto& close = Ui::PictureButton(closeRect, Ui::Icons::Close);

  // The component sits on the canvas, not on the screen object that SetActive turns off, so hiding
  // the advert leaves the overlay itself active.
  auto& overlay = canvas.gameObject().AddComponent<AdOverlay>();
  overlay.m_FullScreen = &screen.gameObject();
  overlay.m_CountdownText = &countdown;
  overlay.m_Banner = &strip.gameObject();
  // The buttons hold a checked reference, so a press after the overlay is gone does nothing.
  engine::Ref<AdOverlay> ref(overlay);
  close.onClick.AddListener([ref] {
    if (ref) ref->Close();
  });
  tap.onClick.AddListener([ref] {
    if (ref && ref->IsShowingFullScreen()) ref->Tapped();
  });
  screen.gameObject().SetActive(false);
  return overlay;
}

}  // namespace QuorKit::AdsSystem
