#pragma once

#include "engine/core/component.h"

namespace engine {

// Marks a short-lived message laid over whatever screen is showing (a toast). It must never hide
// a control of the screen beneath it; the test harness checks that on every screenshot.
class Notice : public Component {};

// Marks what stands for the platform's own drawing over the app (an advert network's banner): no
// shade of the app's can dim it, so the harness's shade check looks past it.
class PlatformOverlay : public Component {};

// Marks the dark layer a modal window lays over the screens beneath it; the window is the layer's
// parent. While it shows, it must dim the whole screen, header and footer included, and nothing
// but the window (or a notice) may lie over it; the test harness checks that on every screenshot.
class ModalShade : public Component {};

}  // namespace engine
