/*
 * Runs a sideways carousel of stakes and hands the chosen one to whoever opened it. Setup creates
 * the panels once; each Open then refreshes amounts, locks and click actions and starts a snap to
 * the chosen panel. Presses and drags on a panel go through its ScrollEventHandler to the scroll
 * view and to StartDrag and StopDrag, while Update scales the panels around minButtonIndex. The
 * flag checkForInput decides who sets that index: the panel nearest the centre when true, or Open
 * and the step methods when false. A click leads to Pick, which reports the mode and closes the
 * picker.
 */
#include "ui_kit/mode_picker/scroll_snap_system.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/platform/preferences.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/ui_node.h"
#include "hub/ads/ad_manager.h"

using namespace engine;

// ---- ScrollablePanel ----

void ScrollablePanel::InitializePanel(std::shared_ptr<Sprite> topIconSprite, std::shared_ptr<Sprite> bgSprite,
                                      int prizeAmount, int entryFeeAmount, std::function<void()> events,
                                      ScrollSnapSystem* scrollSnapSystem) {
  if (topImage) topImage->SetSprite(std::move(topIconSprite));
  if (bgImage) bgImage->SetSprite(std::move(bgSprite));
  if (prizeText) prizeText->SetText("Prize: " + std::to_string(prizeAmount));
  if (entryFeeText) entryFeeText->SetText("Entry Fee: " + std::to_string(entryFeeAmount));
  if (scrollEventHandler) scrollEventHandler->scrollSnapSystem = scrollSnapSystem;
  if (button) {
    // Open calls this again at each opening, so the earlier action has to go first; otherwise a
    // second opening would leave two actions on one click.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([events = std::move(events)] {
      if (events) events();
    });
  }
}

// Dims the panel through its own group; the overlay's group ignores its parents, so the lock stays
// at full strength.
void ScrollablePanel::SetLock(bool value) {
  _lock = value;
  if (auto* g = GetComponent<CanvasGroup>()) g->SetAlpha(value ? 0.35f : 1.0f);
  if (LockOverlay) LockOverlay->SetActive(value);
}

void ScrollablePanel::OnClick() {
  // Finishes a punch still under way, so the new one starts from the resting scale and not from a
  // half-shrunk one that it would then return to.
  scalePunchTween.Complete();
  Transform& target = punchTarget ? *punchTarget : transform();
  scalePunchTween = tween::PunchScale(target, Vector3(-0.05f, -0.05f, -0.05f), 0.2f, 10, 1);
}

// ---- ScrollEventHandler ----

namespace {
bool Moved(Vector2 a, Vector2 b) { return Vector2::Distance(a, b) > 0; }
}  // namespace

void ScrollEventHandler::OnBeginDrag(PointerEventData& e) {
  if (!scrollSnapSystem || !scrollSnapSystem->scrollRect) return;
  if (Moved(mouseDownPos, mouseUpPos)) {
    scrollSnapSystem->scrollRect->OnBeginDrag(e);
    // OnDrag forwards only while this is set, so the scroll view is not sent a drag whose
    // beginning it never received.
    passingEvent = true;
  }
}

void ScrollEventHandler::OnDrag(PointerEventData& e) {
  if (!scrollSnapSystem) return;
  // Marks the gesture as a swipe. Pick clears the mark and returns without choosing, so a click
  // that ends a swipe does not select a stake.
  scrollSnapSystem->wasGragginng = true;
  if (scrollSnapSystem->scrollRect && Moved(mouseDownPos, mouseUpPos) && passingEvent)
    scrollSnapSystem->scrollRect->OnDrag(e);
}

void ScrollEventHandler::OnEndDrag(PointerEventData& e) {
  if (scrollSnapSystem && scrollSnapSystem->scrollRect) scrollSnapSystem->scrollRect->OnEndDrag(e);
  passingEvent = false;
}

void ScrollEventHandler::OnPointerDown(PointerEventData& e) {
  mouseDownPos = e.position;
  // Called on the press, not on the first movement, so a row still gliding or snapping stops under
  // the finger at once.
  if (scrollSnapSystem) scrollSnapSystem->StartDrag();
}

void ScrollEventHandler::OnPointerUp(PointerEventData& e) {
  mouseUpPos = e.position;
  if (scrollSnapSystem) scrollSnapSystem->StopDrag();
}

// ---- ScrollSnapSystem ----

void ScrollSnapSystem::Awake() { Instance = this; }

void ScrollSnapSystem::OnDestroy() {
  // The tween moves the container and must not go on after the picker is gone.
  snapTween.Kill();
  if (Instance == this) Instance = nullptr;
}

void ScrollSnapSystem::Start() { Setup(); }

// Runs once, from Start or from Open, whichever comes first. It ends by closing the picker, so
// without the guard a Start that follows Open would hide the carousel just opened.
void ScrollSnapSystem::Setup() {
  if (setUp_) return;
  setUp_ = true;
  if (group) group->SetAlpha(1);
  Init();
  FixOffsets();
  // One slot for each panel, because Update indexes both lists together. With no panels the list
  // stays empty and Update returns at once.
  distances.assign(buttonRects.size(), 0.0f);
  if (buttonRects.size() >= 2 && buttonRects[0] && buttonRects[1]) {
    // Needs FixOffsets to have run, since panels are created at the same place. Panels at 0 and
    // 400, for example, give 400; any fraction is dropped.
    initialButtonDistance = static_cast<int>(
        std::fabs(buttonRects[1]->localPosition().x - buttonRects[0]->localPosition().x));
  } else {
    Log::Error("ScrollSnapSystem: at least two panels are needed");
    initialButtonDistance = static_cast<int>(offset);
  }
  checkForInput = false;
  // No callback fires here, because Open stores the callbacks only after Setup has returned.
  Close();
  if (auto* ads = QuorKit::AdsSystem::AdManager::Instance) ads->HideBannerAd();
}

void ScrollSnapSystem::Init() {
  scrollRect = GetComponent<ScrollRect>();
  buttons.clear();
  buttonRects.clear();
  if (!container || !panelPrefab) {
    Log::Error("ScrollSnapSystem: the container or the panel template is missing");
    return;
  }
  // Stands in until Open gives each panel its real action, so a click before then picks nothing.
  const std::function<void()> doNothing = [] {};
  for (auto& entry : panels) {
    GameObject& made = panelPrefab.Instantiate(container.get());
    made.SetName("Panel" + std::to_string(buttonRects.size()));
    entry.onClickEvent = doNothing;
    auto* panel = made.GetComponent<ScrollablePanel>();
    if (panel) panel->InitializePanel(entry.topSprite, entry.bgSprite, entry.prizeAmount, entry.entryFeeAmount,
                                      entry.onClickEvent, this);
    // Buttons and rects are added in step with the entries, so one index means the same panel in
    // all three lists.
    buttons.emplace_back(panel && panel->button ? panel->button.get() : made.GetComponent<Button>());
    buttonRects.emplace_back(AsRect(&made.transform()));
  }
}

// Spaces the children evenly by their order in the container: with an offset of 400 they stand at
// 0, 400, 800 and so on. Their height is left alone.
void ScrollSnapSystem::FixOffsets() {
  Log::Info("FixingOffset");
  if (!container) return;
  for (int i = 0; i < container->childCount(); ++i) {
    auto* rt = AsRect(container->GetChild(i));
    if (!rt) continue;
    rt->SetAnchoredPosition({offset * static_cast<float>(i), rt->anchoredPosition().y});
  }
}

bool ScrollSnapSystem::IsOpen() const { return gameObject().activeSelf(); }

void ScrollSnapSystem::Open(std::function<void(std::shared_ptr<GameMode>)> OnSelectedction,
                            std::function<void()> OnClose) {
  // Has to come before the callbacks are stored, because a first Setup calls Close, which would
  // clear them and run the close callback.
  Setup();
  onClose = std::move(OnClose);
  onSelected_ = std::move(OnSelectedction);
  // Activated before the snap is started, since StartSnapRoutine does nothing on an inactive
  // object.
  gameObject().SetActive(true);

  modes_.clear();
  // Keeps the modes in the database's order, and missing ones keep their place, so that a panel's
  // index is also its mode's index.
  for (const auto& [key, mode] : CoinDatabase::Instance().GameModes()) modes_.push_back(mode);
  auto affordable = CoinDatabase::Instance().GetCurrentGameMode(CoinSystemHandler::CurrentCoin());
  // Stakes dearer than the mode returned for the current coins are locked. If that mode costs 500,
  // stakes of 100 and 500 stay open and 1000 is locked; with no mode, the lowest possible int
  // locks every ordinary fee.
  const int threshold = affordable ? affordable->EntryFee : std::numeric_limits<int>::min();

  for (size_t i = 0; i < modes_.size(); ++i) {
    if (i >= panels.size() || !modes_[i]) continue;
    Panel& entry = panels[i];
    entry.entryFeeAmount = modes_[i]->EntryFee;
    entry.prizeAmount = modes_[i]->WinAmount;
    const int index = static_cast<int>(i);
    Ref<ScrollSnapSystem> self(this);
    entry.onClickEvent = [self, index] {
      if (self) self->Pick(index);
    };
    if (!container || static_cast<int>(i) >= container->childCount()) continue;
    auto* panel = container->GetChild(static_cast<int>(i))->gameObject().GetComponent<ScrollablePanel>();
    if (!panel) continue;
    panel->InitializePanel(entry.topSprite, entry.bgSprite, entry.prizeAmount, entry.entryFeeAmount,
                           entry.onClickEvent, this);
    panel->SetLock(threshold < entry.entryFeeAmount);
  }
  // An affordable stake starts the carousel at the first panel; otherwise the previously centred
  // panel is kept.
  if (affordable) minButtonIndex = 0;
  // Until the snap ends, the centre is the one chosen here, not the panel nearest the old place.
  checkForInput = false;
  StopRoutine(autoMoveRoutine);
  StartSnapRoutine();
}

// Stores the panel's icon, then either uses up a swipe mark or completes the choice. The selection
// callback runs before the close callback, which follows through Close.
void ScrollSnapSystem::Pick(int index) {
  if (index < 0 || index >= static_cast<int>(panels.size())) return;
  CurrentSelectedAreanaIcon = panels[index].topSprite;
  if (wasGragginng) {
    wasGragginng = false;
    return;
  }
  if (index >= static_cast<int>(modes_.size()) || !modes_[index]) return;
  std::shared_ptr<GameMode> mode = modes_[index];
  // Written before the callback, so that code it runs can already read the chosen amounts.
  Preferences::SetInt("EntryFee", mode->EntryFee);
  Preferences::SetInt("WinAmount", mode->WinAmount);
  // Calls a copy, because the callback may itself close or reopen the picker, which replaces
  // onSelected_ while it is still running.
  auto picked = onSelected_;
  if (picked) picked(mode);
  Close();
}

void ScrollSnapSystem::Close() {
  StopRoutine(autoMoveRoutine);
  autoMoveRoutine = {};
  snapTween.Kill();
  isDragging = false;
  gameObject().SetActive(false);
  onSelected_ = nullptr;
  // Moved out and cleared before the call, which comes last: a nested Close cannot run it twice,
  // and a callback that opens the picker again keeps its new callbacks.
  auto closed = std::move(onClose);
  onClose = nullptr;
  if (closed) closed();
}

void ScrollSnapSystem::Update() {
  if (distances.empty() || !centerRef) return;
  // Compares world positions, so the container's movement and the row's scale are already
  // included. With the centre at 0 and panels at -300, 50 and 400, the distances are 300, 50 and
  // 400 and index 1 is nearest; on an exact tie the later panel wins.
  const float centre = centerRef->position().x;
  float smallest = std::numeric_limits<float>::max();
  for (size_t i = 0; i < buttonRects.size(); ++i) {
    distances[i] = buttonRects[i] ? std::fabs(centre - buttonRects[i]->position().x) : smallest;
    smallest = std::min(smallest, distances[i]);
  }
  if (checkForInput)
    for (size_t i = 0; i < distances.size(); ++i)
      if (distances[i] == smallest) minButtonIndex = static_cast<int>(i);

  // Covers part of the remaining way each frame, about 8% at 60 frames a second. The clamp makes a
  // frame longer than 0.2 s land on the target instead of passing it.
  const float step = Mathf::Clamp01(5 * Time::deltaTime);
  for (size_t i = 0; i < buttonRects.size(); ++i) {
    const bool centred = static_cast<int>(i) == minButtonIndex;
    // Only the centred panel takes clicks, so tapping one at the side does not choose its stake.
    if (i < buttons.size() && buttons[i]) buttons[i]->SetInteractable(centred);
    if (!buttonRects[i]) continue;
    const float target = centred ? 1.0f : 0.7f;
    const Vector3 s = buttonRects[i]->localScale();
    // A panel already at its target is left alone, which avoids writing its transform every frame.
    if (s.x == target && s.y == target) continue;
    buttonRects[i]->SetLocalScale(Vector3::Lerp(s, Vector3(target, target, target), step));
  }
}

// Moves the container to the given anchored x, ending any earlier snap so that two tweens do not
// pull on it. The `speed` argument is used as a time: StopDrag and SnapRoutine both pass snapTime.
void ScrollSnapSystem::SnapButtonToCenter(int position, float speed) {
  if (!container) return;
  if (scrollRect) scrollRect->StopMovement();
  snapTween.Kill();
  Ref<ScrollRect> scroll = scrollRect;
  // The scroll view's glide would otherwise carry on under the tween after a release.
  snapTween = tween::AnchorMoveX(*container, static_cast<float>(position), speed)
                  .SetEase(Ease::OutBack)
                  .OnUpdate([scroll] {
                    if (scroll) scroll->StopMovement();
                  });
}

// Gives the row to the finger: the automatic move and the tween stop, and Update again takes the
// nearest panel as the centred one.
void ScrollSnapSystem::StartDrag() {
  isDragging = true;
  StopRoutine(autoMoveRoutine);
  autoMoveRoutine = {};
  snapTween.Kill();
  checkForInput = true;
}

void ScrollSnapSystem::StopDrag() {
  isDragging = false;
  // Also runs after a plain tap, because every press goes through StartDrag. It stays out when a
  // step has cleared the flag, since that step's own routine does the snapping.
  if (checkForInput) SnapButtonToCenter(SnapPosition(), snapTime);
}

void ScrollSnapSystem::MoveToNextButton() {
  if (panels.empty()) return;
  StopRoutine(autoMoveRoutine);
  // Without this, Update would put the index back to the panel still nearest the centre before the
  // row had moved.
  checkForInput = false;
  // Wraps past the end: with five panels, index 4 goes to 5 % 5 = 0.
  minButtonIndex = (minButtonIndex + 1) % static_cast<int>(panels.size());
  StartSnapRoutine();
}

void ScrollSnapSystem::MoveToPreviousButton() {
  if (panels.empty()) return;
  StopRoutine(autoMoveRoutine);
  checkForInput = false;
  const int n = static_cast<int>(panels.size());
  // Adding n keeps the value from going negative, since -1 % 5 is -1 in C++. From index 0 of five
  // this gives 4 % 5 = 4, the last panel.
  minButtonIndex = (minButtonIndex - 1 + n) % n;
  StartSnapRoutine();
}

void ScrollSnapSystem::OnScroll(engine::PointerEventData& e) {
  // Towards the player or to the right: the next panel.
  wheel_ += std::fabs(e.scrollDelta.y) >= std::fabs(e.scrollDelta.x) ? -e.scrollDelta.y : e.scrollDelta.x;
  // Small deltas add up and the remainder is kept: three of 0.4 towards the next panel make 1.2,
  // which steps once and leaves 0.2. One large delta can step several times.
  for (; wheel_ >= 1; wheel_ -= 1) MoveToNextButton();
  for (; wheel_ <= -1; wheel_ += 1) MoveToPreviousButton();
}

void ScrollSnapSystem::StartSnapRoutine() {
  if (!gameObject().activeInHierarchy()) return;
  autoMoveRoutine = StartRoutine(SnapRoutine());
}

// Restarts the snap every frame until snapTime has run out, each time towards the current
// SnapPosition. The last tween started still finishes after the routine has ended.
Routine ScrollSnapSystem::SnapRoutine() {
  float t = snapTime;
  while (t > 0) {
    // StartDrag already stops a running routine; this covers one started while the pointer is held
    // down, for instance by the wheel.
    if (isDragging) {
      checkForInput = true;
      co_return;
    }
    t -= Time::deltaTime;
    SnapButtonToCenter(SnapPosition(), snapTime);
    co_await NextFrame{};
  }
  // The chosen panel has had its time to arrive, so the nearest panel sets the index again.
  checkForInput = true;
}
