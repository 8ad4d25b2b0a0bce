#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "hub/coins/coin_database.h"

class ScrollSnapSystem;
class ScrollEventHandler;

// One stake panel of the carousel: two pictures, the prize and fee texts and the lock look.
class ScrollablePanel : public engine::Component {
 public:
  engine::Ref<engine::UIImage> topImage;
  engine::Ref<engine::UIImage> bgImage;
  engine::Ref<engine::Text> prizeText;
  engine::Ref<engine::Text> entryFeeText;
  engine::Ref<ScrollEventHandler> scrollEventHandler;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> LockOverlay;
  // What the press feedback punches; the panel itself when unset (the carousel scales the panel).
  engine::Ref<engine::Transform> punchTarget;

  void InitializePanel(std::shared_ptr<engine::Sprite> topIconSprite, std::shared_ptr<engine::Sprite> bgSprite,
                       int prizeAmount, int entryFeeAmount, std::function<void()> events,
                       ScrollSnapSystem* scrollSnapSystem);

  bool Lock() const { return _lock; }
  void SetLock(bool value);
  // Press feedback.
  void OnClick();

 private:
  bool _lock = true;
  engine::Tween scalePunchTween;
};

// Hands a panel's presses and drags on to the carousel and its scroll view, so a drag that
// starts on a panel's button still scrolls the row.
class ScrollEventHandler : public engine::Component,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
 public:
  engine::Ref<ScrollSnapSystem> scrollSnapSystem;
  engine::Vector2 mouseDownPos;
  engine::Vector2 mouseUpPos;
  bool passingEvent = false;

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
};

// The app's one stake carousel: a row of stake panels that scrolls under the finger and snaps
// the nearest panel to the centre line; a tap on the centred panel picks its stake.
class ScrollSnapSystem : public engine::Component, public engine::IScrollHandler {
 public:
  struct Panel {
    std::shared_ptr<engine::Sprite> topSprite;
    std::shared_ptr<engine::Sprite> bgSprite;
    int prizeAmount = 0;
    int entryFeeAmount = 0;
    std::function<void()> onClickEvent;
  };

  static inline ScrollSnapSystem* Instance = nullptr;

  engine::Ref<engine::RectTransform> centerRef;
  engine::Ref<engine::RectTransform> container;
  engine::Template<> panelPrefab;
  std::vector<Panel> panels;
  float snapTime = 0.4f;
  float offset = 410;
  std::vector<float> distances;
  int minButtonIndex = 0;
  bool isDragging = false;
  engine::Ref<engine::ScrollRect> scrollRect;
  int initialButtonDistance = 0;
  std::vector<engine::Ref<engine::Button>> buttons;
  std::vector<engine::Ref<engine::RectTransform>> buttonRects;
  bool checkForInput = true;
  engine::RoutineHandle autoMoveRoutine;
  engine::Tween snapTween;
  std::shared_ptr<engine::Sprite> CurrentSelectedAreanaIcon;
  std::function<void()> onClose;
  bool wasGragginng = false;
  // The picker's own group; its opacity is set when the picker starts.
  engine::Ref<engine::CanvasGroup> group;

  // Shows the picker for one choice; the answer comes through the callbacks. The pick callback
  // gets one of the shared stakes; the close callback (may be empty) runs on every close, after
  // the pick callback when a stake was picked.
  void Open(std::function<void(std::shared_ptr<GameMode>)> OnSelectedction, std::function<void()> OnClose);
  void Close();
  bool IsOpen() const;

  void MoveToNextButton();
  void MoveToPreviousButton();
  // The mouse wheel steps a panel a notch (the carousel's scroll view moves nothing for it).
  void OnScroll(engine::PointerEventData& e) override;
  void StartDrag();
  void StopDrag();
  void SnapButtonToCenter(int position, float speed);
  void Init();
  void FixOffsets();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Setup();
  void Pick(int index);
  void StartSnapRoutine();
  engine::Routine SnapRoutine();
  int SnapPosition() const { return -(minButtonIndex * initialButtonDistance); }

  bool setUp_ = false;
  float wheel_ = 0;  // notches not yet stepped
  std::function<void(std::shared_ptr<GameMode>)> onSelected_;
  std::vector<std::shared_ptr<GameMode>> modes_;
};
