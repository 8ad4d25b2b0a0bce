/*
 * Lays out a front screen with a header over a backdrop and a short message in the middle where
 * games would be listed. The builder only places widgets and attaches components; those do the
 * work afterwards, one greeting the player with a toast when the screen starts and another serving
 * the coin label. The settings button reaches a pop-up built elsewhere through its shared
 * instance.
 */
#include "app/main_lobby.h"

#include "engine/core/engine.h"
#include "hub/coins/coin_ui_sync.h"
#include "hub/settings/settings_popup.h"
#include "hub/toast/toast_notification.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/widgets/ui_builder.h"

namespace QuorApp {

using namespace engine;
using Ui::Palette;

namespace {

class MainLobbyScreen : public Component {
 public:
  void Start() override { QuorKit::Utility::ToastNotification::Post("Welcome to Quor Games!", true, 2); }
};

}  // namespace

void BuildMainLobby(Scene&) {
  auto& canvas = Ui::RootCanvas("LobbyCanvas", 0);
  auto& screen = Ui::Fill("Screen", canvas.transform());
  Ui::Panel(screen, Palette::Backdrop());
  screen.gameObject().AddComponent<MainLobbyScreen>();

  auto& header = Ui::Rect("Header", screen, {0.5f, 1}, {0, -70}, {720, 140});
  Ui::Panel(header, Palette::Window());
  Ui::Label(Ui::Rect("Title", header, {0, 0.5f}, {190, 0}, {340, 80}), "Quor Games", 46, Palette::Accent(),
            TextAnchor::MiddleLeft, true);

  auto& coins = Ui::Rect("Coins", header, {1, 0.5f}, {-240, 0}, {200, 64});
  Ui::Panel(coins, Color::Hex("#0E1A3D"), 32);
  Ui::Panel(Ui::Rect("Icon", coins, {0, 0.5f}, {32, 0}, {44, 44}), Palette::Accent()).SetSprite(Sprite::Circle());
  // Left empty here because the CoinUISync added to the same object below looks after the amount.
  auto& amount = Ui::Label(Ui::Rect("Amount", coins, {0, 0.5f}, {120, 0}, {130, 60}), "", 30, Palette::Text(),
                           TextAnchor::MiddleLeft, true);
  amount.gameObject().AddComponent<CoinUISync>();

  auto& settingsRect = Ui::Rect("Settings", header, {1, 0.5f}, {-60, 0}, {76, 76});
  auto& settings = Ui::TextButton(settingsRect, "=", Palette::Neutral(), 40);
  settingsRect.gameObject().AddComponent<ButtonSound>();
  settings.onClick.AddListener([] {
    // The instance is looked up at the press and not captured when the screen is built, so the
    // button does nothing while no pop-up exists.
    if (SettingsPopup::Instance) SettingsPopup::Instance->Show(SettingsGroupID::MAINLOBBY);
  });

  Ui::Label(Ui::Rect("Empty", screen, {0.5f, 0.5f}, {0, 0}, {600, 200}), "Games are on their way.", 34,
            Palette::MutedText());
}

}  // namespace QuorApp
