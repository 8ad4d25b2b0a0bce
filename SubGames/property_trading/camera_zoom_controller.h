#pragma once
// Fits the main camera to the screen's shape where a scene holds it: the width seen is kept, and
// the camera moves by the change of size (or of width) times `adaptPosition`.

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace PropertyTrading {

class cameraZoomController : public engine::Component {
 public:
  bool maintainWidth = true;
  int adaptPosition = 0;
  engine::Vector3 cameraPos;
  float defaultHeight = 0;
  float defaultAspectRatio = 0;
  float defaultWidth = 5;

  void Start() override;
  void AdjustCamera();
};

}  // namespace PropertyTrading
