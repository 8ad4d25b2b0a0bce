#pragma once
// The aiming arrow, drawn in screen space: its foot on the pen, its dashed shaft as long as the
// drag (up to a full-strength length), its head growing with the strength, and the strength
// meter beside it in the colour of the strength's band. The bot animates the same arrow.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace PenFight {

class ArrowHandler : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> ArrowParent;
  // The shaft's picture is DashMaxLength tall and filled from its foot to the shaft's height.
  engine::Ref<engine::UIImage> DashRenderer;
  engine::Ref<engine::RectTransform> ArrowRenderer;
  engine::Ref<engine::UIImage> ArrowRendererImage;
  engine::Ref<engine::UIImage> StrengthMonitor;
  // Shown and hidden with the arrow: the meter's frame.
  engine::Ref<engine::GameObject> StrengthMeter;
  std::vector<engine::Color> strengthMeterColors;
  float DashMaxLength = 300;
  float ArrowMaxLength = 110;
  float DivisionUnit = -1;
  float Length = 0;

  // The arrow with its foot at screen point `arrowScreenPosition`, pointing along the screen
  // direction `lookingDirection`, as long as the distance from the foot to `screenPos`.
  void HandleArrow(engine::Vector2 arrowScreenPosition, engine::Vector2 lookingDirection, engine::Vector2 screenPos);
  void HandleStrengthMeter();
  // The strength of the arrow shown, 0 to 1.
  float MaxForce() const;
  void Reset();
  // The bot's aim: the shaft grows to `strength`, the arrow may wobble, holds, and may shrink
  // back; then `onComplete` runs.
  void SetPositionAndDirection(engine::Vector2 pos, engine::Vector2 dir, float strength, bool shouldCancel,
                               std::function<void()> onComplete);

  void Show(bool shown);
  bool shown() const;
  float shaftHeight() const { return shaftHeight_; }

  void OnDestroy() override;

 private:
  void PlaceAt(engine::Vector2 screen, engine::Vector2 direction);
  void SetShaftHeight(float h);
  float shaftHeight_ = 0;
  engine::Sequence sequence_;
};

}  // namespace PenFight
