#pragma once

#include "engine/core/component.h"

namespace engine {

// Marks a short-lived message laid over whatever screen is showing (a toast). It must never hide
// a control of the screen beneath it; the test harness checks that on every screenshot.
class Notice : public Component {};

}  // namespace engine
