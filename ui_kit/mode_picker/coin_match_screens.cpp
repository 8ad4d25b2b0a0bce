#include "ui_kit/mode_picker/coin_match_screens.h"

#include "hub/game_end/game_end_scene.h"
#include "hub/matchmaking/matchmaking_scene.h"
#include "ui_kit/mode_picker/mode_picker_scene.h"

namespace QuorKit::UI {

void BuildCoinMatchScreens() {
  // Above the game scenes and below the pop-ups, dialogs, toasts and the loading overlay; the
  // matchmaking screen over the carousel that leads to it.
  BuildGameEndPanel(720);
  BuildModePicker(760);
  BuildMatchmakingScreen(780);
}

}  // namespace QuorKit::UI
