/*
 * Builds the objects that stay alive while other scenes come and go, and wires them together. The
 * managers share one root object, while the overlays get canvases of their own, stacked by fixed
 * sorting orders. The overlay builders share a pattern: lay out the rects, add the controlling
 * component, then hand it pointers to the parts it drives, so the parts must exist before the
 * wiring. The loading overlay, the settings pop-up and the dialog start out hidden and wait for
 * their components to show them.
 */
#include "app/persistent_scene.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/render/picture.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/layout.h"
#include "engine/ui/notice.h"
#include "hub/analytics/analytics_scene.h"
#include "hub/coins/coin_ui_sync.h"
#include "hub/game_management/game_manager.h"
#include "hub/persistence/data_manager.h"
#include "hub/profile/user_profile_handler.h"
#include "hub/scene_management/loading_screen.h"
#include "hub/scene_management/scene_loader.h"
#include "hub/settings/settings_popup.h"
#include "hub/toast/toast_notification.h"
#include "hub/rewards/rewards_scene.h"
#include "identity/identity_scene.h"
#include "lobby/live_tv/live_tv_manager.h"
#include "ui_kit/app_services/app_services.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/dialogs/confirmation_panel.h"
#include "ui_kit/mode_picker/coin_match_screens.h"
#include "ui_kit/internet/internet_checker.h"
#include "ui_kit/vibration/vibration_system.h"
#include "ui_kit/widgets/ui_builder.h"

namespace QuorApp {

using namespace engine;
using QuorKit::GameManagementSystem::AppTemplate;
using Ui::Palette;

namespace {

// Sorting orders of the canvases, where a higher one lies on top. A confirmation at 950 can open
// over the settings at 900, a toast at 980 stays readable over both, and the loading overlay at
// 1000 covers all three.
constexpr int kPopupOrder = 900;
constexpr int kDialogOrder = 950;
constexpr int kToastOrder = 980;
constexpr int kLoadingOrder = 1000;

// A full-screen dark layer that takes every touch beneath a window.
UIImage& Shade(Transform& parent) { return Ui::Shade(parent); }

// The selectable avatars: the pictures in assets/avatars, or the figure of a seat without a
// picture where one is missing.
std::vector<std::shared_ptr<Sprite>> MakeAvatars() {
  std::vector<std::shared_ptr<Sprite>> avatars;
  // The files are numbered from 1, so i = 0 loads avatars/1.svg and i = 7 loads avatars/8.svg. A
  // missing picture is replaced and not skipped, which keeps the list at eight entries and the
  // later avatars at their own indices.
  for (int i = 0; i < 8; ++i) {
    auto picture = LoadPicture("avatars/" + std::to_string(i + 1) + ".svg");
    avatars.push_back(picture ? picture : LoadPicture("UI/seat_avatar.svg"));
  }
  return avatars;
}

void BuildManagers(GameObject& root, std::shared_ptr<const AppTemplate> app) {
  root.AddComponent<QuorKit::GameManagementSystem::QuorPrerequisite>();
  root.AddComponent<QuorKit::GameManagementSystem::ForceFrameRate>();
  // Added before the game manager, which is given a pointer to it below. Both sit on the same root
  // object, so the pointer stays good as long as that object keeps its components.
  auto& loader = root.AddComponent<QuorKit::SceneManagementSystem::SceneLoader>();
  auto& gm = root.AddComponent<QuorKit::GameManagementSystem::GameManager>();
  gm.m_AppTemplate = std::move(app);
  gm.m_SceneLoader = &loader;
  root.AddComponent<QuorKit::GameManagementSystem::DataManager>();
  root.AddComponent<QuorKit::UI::UserProfileHandler>().AvaterList = MakeAvatars();
  root.AddComponent<AudioManager>();
  root.AddComponent<CommonUIAudioClips>().BUTTON_CLICK = CustomAudioClip{AudioClip::Click(), 0.8f};
  root.AddComponent<VibrationSystem>();
  root.AddComponent<BackButtonPressHandler>();
  root.AddComponent<QuorKit::Sound::SoundManager>();
  // A child of the root, so the camera lives as long as the managers. Its background has the
  // colour of the backdrop panels, so an area no canvas covers does not stand out.
  auto& camera = GameObject::Create("CameraPercistent", &root.transform()).AddComponent<Camera>();
  camera.backgroundColor = Palette::Backdrop();
}

void BuildLoadingScreen() {
  auto& canvas = Ui::RootCanvas("LoadingCanvas", kLoadingOrder);
  auto& overlay = Ui::Fill("Overlay", canvas.transform());
  // The group sits on the parent of the background, so one alpha value fades the logo, the texts
  // and the bar together.
  auto& group = overlay.gameObject().AddComponent<CanvasGroup>();
  auto& background = Ui::Fill("Background", overlay);
  Ui::Panel(background, Palette::Backdrop());
  Ui::Picture(Ui::Rect("Logo", background, {0.5f, 0.5f}, {0, 300}, {260, 260}), "UI/logo.svg");
  Ui::Label(Ui::Rect("Title", background, {0.5f, 0.5f}, {0, 110}, {640, 100}), "Quor Games", 64, Palette::Accent(),
            TextAnchor::MiddleCenter, true);
  auto& text = Ui::Label(Ui::Rect("LoadingText", background, {0.5f, 0.5f}, {0, -40}, {640, 60}), "Loading...", 34);

  auto& bar = Ui::Rect("ProgressBar", background, {0.5f, 0.5f}, {0, -120}, {480, 26});
  // The radii here are half the heights, which gives round ends: 13 for the bar of height 26, and
  // 10 for the fill, whose inset of 3 leaves it 26 - 2 * 3 = 20 high.
  Ui::Panel(bar, Color::Hex("#26386E"), 13);
  auto& fill = Ui::Fill("Fill", bar, 3);
  // A right anchor of 0 folds the fill onto the left end of the bar, so the progress starts out
  // empty.
  fill.SetAnchorMax({0, 1});
  Ui::Panel(fill, Palette::Accent(), 10);
  auto& slider = bar.gameObject().AddComponent<Slider>();
  slider.fillRect = &fill;
  // The slider only displays progress; a touch must not drag it.
  slider.SetInteractable(false);

  auto& screen = overlay.gameObject().AddComponent<QuorKit::SceneManagementSystem::LoadingScreen>();
  screen.m_Background = &background.gameObject();
  screen.m_TransitionUIParent = &group;
  screen.m_LoadingText = &text;
  screen.m_Slider = &slider;
  // The overlay is down when the app starts; the first screen change brings it up.
  group.alpha = 0;
  // Being transparent does not stop a group from catching touches. With this off, the screens
  // beneath the overlay get them.
  group.blocksRaycasts = false;
  background.gameObject().SetActive(false);
  bar.gameObject().SetActive(false);
}

// Adds a row of 320 by 56 to the list. Its position is left at zero because the list's layout
// group places the rows. The result is a Ref, which can be tested for whether the button still
// exists.
Ref<Button> PopupButton(Transform& list, const std::string& name, const std::string& label, Color fill) {
  auto& rt = Ui::Rect(name, list, {0.5f, 1}, {0, 0}, {320, 56});
  auto& button = Ui::TextButton(rt, label, fill, 26);
  rt.gameObject().AddComponent<ButtonSound>();
  return &button;
}

// Builds a row with a caption on the left and a switch on the right. The switch holds two complete
// faces of equal size, ON and OFF, and the ToggleButton on the row gets both as its states. A
// press goes from the Button on the switch to OnToggleClicked.
ToggleButton& PopupToggle(Transform& list, const std::string& name, const std::string& label) {
  auto& row = Ui::Rect(name, list, {0.5f, 1}, {0, 0}, {320, 56});
  Ui::Label(Ui::Rect("Label", row, {0, 0.5f}, {100, 0}, {200, 56}), label, 26, Palette::Text(),
            TextAnchor::MiddleLeft, true);
  auto& knob = Ui::Rect("Switch", row, {1, 0.5f}, {-56, 0}, {104, 48});
  auto& on = Ui::Fill("On", knob);
  Ui::Panel(on, Palette::Positive(), 24);
  Ui::Label(Ui::Fill("Text", on), "ON", 24, Palette::Text(), TextAnchor::MiddleCenter, true);
  auto& off = Ui::Fill("Off", knob);
  Ui::Panel(off, Color::Hex("#56607A"), 24);
  Ui::Label(Ui::Fill("Text", off), "OFF", 24, Palette::MutedText(), TextAnchor::MiddleCenter, true);
  // A fully clear image on the switch itself gives the Button one steady surface to be pressed,
  // whichever of the two faces is showing.
  auto& hit = knob.gameObject().AddComponent<UIImage>();
  hit.SetColor(Color::clear());
  auto& press = knob.gameObject().AddComponent<Button>();
  auto& toggle = row.gameObject().AddComponent<ToggleButton>();
  toggle.m_OnState = &on.gameObject();
  toggle.m_OffState = &off.gameObject();
  // The listener holds a Ref and tests it, so a press that comes after the toggle is gone is
  // dropped.
  Ref<ToggleButton> ref(toggle);
  press.onClick.AddListener([ref] {
    if (ref) ref->OnToggleClicked();
  });
  return toggle;
}

void BuildSettingsPopup() {
  auto& canvas = Ui::RootCanvas("PopupCanvas", kPopupOrder);
  auto& popupRect = Ui::Fill("SettingsPopup", canvas.transform());
  // Transparent until shown; it hides itself when it starts.
  popupRect.gameObject().AddComponent<CanvasGroup>().alpha = 0;
  Shade(popupRect);
  // As tall as the rows a game asks for: the heading, the switches and buttons shown, the version.
  // Its top stays where a window of every row has it, so its buttons keep above the toasts' place.
  // Shown at 1.4 times this size, which still fits a landscape screen with every row.
  constexpr float kShownScale = 1.4f, kTallest = 470;
  // The offset is 470 / 2 * 1.4 = 329, half the height of the tallest window as shown. With the
  // pivot at the top centre, a window of 470 is centred on the screen, and a shorter one gives up
  // height at its bottom edge only.
  auto& window = Ui::Rect("Window", popupRect, {0.5f, 0.5f}, {0, kTallest / 2 * kShownScale}, {400, kTallest});
  window.SetPivot({0.5f, 1});
  Ui::Panel(window, Palette::Window(), 24).gameObject().AddComponent<Outline>().effectColor = Palette::WindowEdge();
  // The group stacks the window's children in the order they are created: heading, list, version
  // text. It overrides the positions given to them, so moving one of them means creating it
  // earlier or later.
  auto& rows = window.gameObject().AddComponent<VerticalLayoutGroup>();
  rows.padding = {0, 0, 10, 14};
  rows.spacing = 4;
  rows.childAlignment = TextAnchor::UpperCenter;
  window.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Ui::Label(Ui::Rect("Heading", window, {0.5f, 1}, {0, -38}, {300, 56}), "SETTINGS", 32, Palette::Accent(),
            TextAnchor::MiddleCenter, true);

  auto& list = Ui::Rect("Items", window, {0.5f, 1}, {0, -240}, {340, 340});
  auto& layout = list.gameObject().AddComponent<VerticalLayoutGroup>();
  layout.spacing = 8;
  layout.childAlignment = TextAnchor::UpperCenter;
  // The list fits its own rows and the window in turn fits the list, so hiding a row shrinks both.
  // Without this inner fitter the list would keep its height of 340 and leave a gap.
  list.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;

  auto& popup = popupRect.gameObject().AddComponent<SettingsPopup>();
  popup.Window = &window;
  popup.WindowScale = kShownScale;
  // Each of these calls adds its row to the list as it is assigned, so the order of the statements
  // is the order of the rows on the screen.
  popup.SoundToggle = &PopupToggle(list, "Sound", "Sound");
  popup.MusicToggle = &PopupToggle(list, "Music", "Music");
  popup.VibrationToggle = &PopupToggle(list, "Vibration", "Vibration");
  popup.RestartButton = PopupButton(list, "Restart", "RESTART", Palette::Neutral());
  popup.MainMenuButton = PopupButton(list, "MainMenu", "MAIN MENU", Palette::Neutral());
  popup.RulesButton = PopupButton(list, "Rules", "RULES", Palette::Neutral());
  popup.PrivacyButton = PopupButton(list, "Privacy", "PRIVACY POLICY", Palette::Neutral());
  popup.AboutButton = PopupButton(list, "About", "ABOUT US", Palette::Neutral());
  popup.LogOutButton = PopupButton(list, "LogOut", "LOG OUT", Palette::Negative());
  popup.PrivacyURL = "https://quor.games/privacy";
  popup.AboutURL = "https://quor.games/about";

  popup.m_VersionText = &Ui::Label(Ui::Rect("Version", window, {0.5f, 0}, {0, 22}, {300, 30}), "", 18,
                                   Palette::MutedText());
  auto& close = Ui::Rect("Close", window, {1, 1}, {-32, -32}, {48, 48});
  // Without this the layout group would take the close button for one more row and move it from
  // its corner to below the version text.
  close.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
  popup.BackButton = &Ui::PictureButton(close, Ui::Icons::Close);
}

// Opens by scaling the window up and closes by scaling it down, then hides the content.
void BuildDialogAnimator(Animator& anim, RectTransform& window, ConfirmationPanel& panel) {
  // The state callbacks run long after this function returns, so they hold Refs and test them
  // before touching the window or the panel.
  Ref<RectTransform> w(window);
  Ref<ConfirmationPanel> p(panel);
  // Unscaled time lets the dialog open and close while a game is paused with a time scale of zero.
  anim.unscaledTime = true;
  anim.AddState("Idle", 0.01f);
  // OutBack overshoots: the window grows a little past its full size before it settles at a scale
  // of 1.
  anim.AddState("Forward", 0.2f, [w](float t) {
    if (w) w->SetLocalScale(Vector3::one() * Evaluate(Ease::OutBack, t));
  });
  // InQuad is t squared, so halfway through the scale is still 1 - 0.25 = 0.75; the window shrinks
  // slowly at first, then quickly down to 0.
  auto& closing = anim.AddState("Backward", 0.15f, [w](float t) {
    if (w) w->SetLocalScale(Vector3::one() * (1 - Evaluate(Ease::InQuad, t)));
  });
  // The panel is told when the shrinking has finished. Hiding the content any earlier would cut
  // the animation off.
  closing.onComplete = [p] {
    if (p) p->HandleEvent();
  };
  // Neither transition names a source state, so opening and closing do not depend on the state the
  // animator happens to be in.
  anim.AddTransition({.from = "", .to = "Forward", .conditions = {{"Forward", Animator::ConditionKind::Trigger}}});
  anim.AddTransition({.from = "", .to = "Backward", .conditions = {{"Backward", Animator::ConditionKind::Trigger}}});
}

// The panel component and the animator sit on the outer rect, while everything visible lies under
// Content. Content can therefore be switched off without switching off the components that have to
// bring it back.
void BuildConfirmationPanel() {
  auto& canvas = Ui::RootCanvas("DialogCanvas", kDialogOrder);
  auto& panelRect = Ui::Fill("ConfirmationPanel", canvas.transform());
  auto& content = Ui::Fill("Content", panelRect);
  auto& shade = Shade(content);
  // The dark layer is a button too, and the panel receives it below, so a press beside the window
  // can reach the panel as well.
  auto& hideOnBlack = shade.gameObject().AddComponent<Button>();
  auto& window = Ui::Rect("Window", content, {0.5f, 0.5f}, {0, 0}, {580, 400});
  Ui::Panel(window, Palette::Window(), 24).gameObject().AddComponent<Outline>().effectColor = Palette::WindowEdge();
  auto& heading = Ui::Label(Ui::Rect("Heading", window, {0.5f, 1}, {0, -48}, {540, 60}), "CONFIRM", 34,
                            Palette::Accent(), TextAnchor::MiddleCenter, true);
  auto& message = Ui::Label(Ui::Rect("Message", window, {0.5f, 0.5f}, {0, 20}, {520, 150}), "", 32);
  // The two buttons are 220 wide with centres at -130 and 130, so they span -240 to -20 and 20 to
  // 240: a gap of 40 between them, inside a window that reaches from -290 to 290.
  auto& yesRect = Ui::Rect("Yes", window, {0.5f, 0}, {-130, 70}, {220, 76});
  auto& yes = Ui::TextButton(yesRect, "YES", Palette::Positive(), 30);
  yesRect.gameObject().AddComponent<ButtonSound>();
  auto& noRect = Ui::Rect("No", window, {0.5f, 0}, {130, 70}, {220, 76});
  auto& no = Ui::TextButton(noRect, "NO", Palette::Negative(), 30);
  noRect.gameObject().AddComponent<ButtonSound>();

  auto& panel = panelRect.gameObject().AddComponent<ConfirmationPanel>();
  panel.ContentHolder = &content.gameObject();
  panel.HeadingText = &heading;
  panel.MessageText = &message;
  panel.positiveBtn = &yes;
  panel.negativeBtn = &no;
  panel.m_HideButtonOnBlackImage = &hideOnBlack;
  auto& anim = panelRect.gameObject().AddComponent<Animator>();
  // Needs the finished panel, because the closing state calls back into it; the panel then gets
  // the animator in return.
  BuildDialogAnimator(anim, window, panel);
  panel.anim = &anim;
  // Hidden from the first frame: its closing animation at start has nothing to show.
  content.gameObject().SetActive(false);
}

// A second fade overlay; it starts hidden and nothing fades it.
void BuildSceneTransition() {
  // One above the loading overlay, which puts this canvas on top of all the others built in this
  // function's neighbours.
  auto& canvas = Ui::RootCanvas("TransitionCanvas", kLoadingOrder + 1);
  auto& image = Ui::Panel(Ui::Fill("Fade", canvas.transform()), Color::black());
  // The image fills the screen on a very high canvas, so taking touches would cut off everything
  // beneath it.
  image.raycastTarget = false;
  auto& transition = canvas.gameObject().AddComponent<QuorKit::SceneManagementSystem::SceneTransition>();
  transition.m_Canvas = &image.gameObject();
  transition.m_Image = &image;
}

void BuildToast() {
  auto& canvas = Ui::RootCanvas("ToastCanvas", kToastOrder);
  // The toast rises from below the bottom edge to its one place per orientation, clear of
  // every screen's header and footer.
  auto& target = Ui::Rect("ToastTarget", canvas.transform(), {0.5f, 0}, {0, 176}, {10, 10});
  target.gameObject().AddComponent<QuorKit::Utility::ToastPlace>();
  // Anchored to the bottom edge with its centre at -80 and a height of 96, the strip has its top
  // at -80 + 48 = -32, wholly out of sight. At the target's first position, 176, it would span 128
  // to 224.
  auto& strip = Ui::Rect("Toast", canvas.transform(), {0.5f, 0}, {0, -80}, {660, 96});
  // A notice takes no touches: what lies under it still answers.
  auto& panel = Ui::Panel(strip, Color::Hex("#14204A"), 22);
  panel.raycastTarget = false;
  panel.gameObject().AddComponent<Outline>().effectColor = Palette::Accent();
  // Long notices (a coin change with its three figures) take a smaller size to stay on the strip.
  auto& text = Ui::Fit(Ui::Label(Ui::Fill("Text", strip, 14), "Toast Notification", 28), 18);
  // The text lies over the panel and needs the same setting, or it would take the touches the
  // panel lets through.
  text.raycastTarget = false;
  strip.gameObject().AddComponent<Notice>();
  auto& toast = strip.gameObject().AddComponent<QuorKit::Utility::ToastNotification>();
  toast.m_TargetPoint = &target;
  toast.m_Text = &text;
}

}  // namespace

void BuildPersistentScene(Scene&, std::shared_ptr<const AppTemplate> app) {
  auto& root = GameObject::Create("Hub");
  // The managers come before the overlays and the other parts, so components added further down
  // find them in place. The template pointer is moved because nothing after this call uses it.
  BuildManagers(root, std::move(app));
  BuildLoadingScreen();
  BuildSettingsPopup();
  BuildConfirmationPanel();
  BuildToast();
  BuildSceneTransition();
  QuorKit::Analytics::BuildAnalyticsParts();
  QuorKit::UI::BuildCoinMatchScreens();
  BuildInternetChecker();
  IdentityAndSocial::BuildIdentityParts();
  QuorKit::UI::BuildRewardParts();
  QuorKit::UI::BuildAppServices();
  LiveTV::BuildLiveTVParts();
}

}  // namespace QuorApp
