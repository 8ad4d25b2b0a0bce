/*
 * Builds the card table's interface in code, as trees of rects with components whose references
 * are filled in on the spot. Modal windows other than the settings panel come from one helper,
 * which puts the window inside a shaded full-screen root; the panel's component sits on that root,
 * and the builders reach it through the window's parent. Panels that animate in and out share a
 * second helper for their state machine. Windows and the message box are handed back switched off,
 * so the caller decides when they appear. Some buttons are just stored in the component's fields,
 * while others get their click handlers here.
 */
#include "card_table/table_widgets_scene.h"

#include <algorithm>
#include <cmath>

#include "card_table/card_sounds.h"
#include "engine/render/picture.h"
#include "engine/ui/notice.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/widgets/ui_builder.h"

namespace CardTable {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using Ui::Palette;

namespace {
// The machine loops in Idle until the show or hide trigger is set. The trigger names differ
// between panels, so the owner must set the same strings that were passed in here. Neither
// transition names a source state.
engine::Animator& PanelMachine(engine::GameObject& go, const char* show, const char* hide) {
  auto& a = go.AddComponent<engine::Animator>();
  a.AddState("Idle", 1, nullptr, true);
  a.AddState("Shown", 0.2f);
  a.AddState("Hidden", 0.01f);
  using C = engine::Animator::ConditionKind;
  a.AddTransition({.from = "", .to = "Shown", .conditions = {{show, C::Trigger}}});
  engine::Ref<engine::GameObject> ref(go);
  a.AddTransition({.from = "", .to = "Hidden", .conditions = {{hide, C::Trigger}}});
  // Hiding ends with the whole object switched off, so it has to be activated again before a later
  // show can be seen. The event tests its Ref because the object may be gone by then.
  a.AddEvent("Hidden", 0.01f, [ref] {
    if (ref) ref->SetActive(false);
  });
  return a;
}

// Returns the inner window, not the full-screen root that holds the shade. Callers cast
// `w.parent()` to get that root, so the window must stay its direct child.
RectTransform& Window(RectTransform& screen, const std::string& name, Vector2 size) {
  auto& root = Ui::Fill(name, screen);
  Ui::Shade(root).gameObject().AddComponent<engine::ModalShade>();
  auto& w = Ui::Rect("Window", root, {0.5f, 0.5f}, {0, 0}, size);
  Ui::Panel(w, Palette::Window(), 28);
  // The edge is inset by 4 and its corner value is 24 against the window's 28, so both curves
  // share a centre. Its fill is clear, and it takes no taps.
  auto& edge = Ui::Panel(Ui::Fill("Edge", w, 4), Color::clear(), 24);
  edge.raycastTarget = false;
  auto& o = edge.gameObject().AddComponent<engine::Outline>();
  o.effectColor = Palette::WindowEdge();
  o.distance = {2, 2};
  return w;
}

// Four cells stand at x = -210, -70, 70 and 210, a step of 140. A width of 130 leaves 10 between
// neighbours, and the outer edges at 275 to either side stay inside the 600-wide rows.
engine::Text& Cell(RectTransform& parent, const std::string& name, float x, int size, Color c = Palette::Text()) {
  return Ui::Label(Ui::Rect(name, parent, {0.5f, 0.5f}, {x, 0}, {130, 44}), "", size, c, engine::TextAnchor::MiddleCenter, true);
}

// A score column's head: the seat's picture over its name.
AvatarUI& HeaderBadge(RectTransform& parent, const std::string& name, float x) {
  auto& rt = Ui::Rect(name, parent, {0.5f, 0.5f}, {x, 0}, {130, 92});
  auto& badge = rt.gameObject().AddComponent<AvatarUI>();
  Ui::Panel(Ui::Rect("Border", rt, {0.5f, 0.5f}, {0, 14}, {62, 62}), Palette::WindowEdge(), 31).raycastTarget = false;
  auto& picture = Ui::Panel(Ui::Rect("Avatar", rt, {0.5f, 0.5f}, {0, 14}, {56, 56}), Color::white(), 28);
  picture.raycastTarget = false;
  picture.preserveAspect = true;
  badge.AvatarImage = &picture;
  badge.AvatarName = &Ui::Fit(Ui::Label(Ui::Rect("Name", rt, {0.5f, 0.5f}, {0, -32}, {130, 28}), "", 22, Palette::Accent(),
                                        engine::TextAnchor::MiddleCenter, true), 12);
  return badge;
}
}  // namespace

namespace {
// A marker that swells and settles over a state's time; held part-way, it still shows.
std::function<void(float)> Pop(engine::Ref<engine::GameObject> marker) {
  return [marker](float t) {
    // The factor is 1 at t = 0, 1.3 at t = 0.5 and 1 again at t = 1. Capping t at 1 keeps an
    // overshoot from carrying the sine below zero and shrinking the marker.
    if (marker) marker->transform().SetLocalScale(Vector3::one() * (1 + 0.3f * std::sin(std::min(t, 1.0f) * 3.1415927f)));
  };
}

// The badge's machine: the turn glow breathes while it plays; the dealer's chip and the top
// scorer's star pop in when their triggers are set.
engine::Animator& BadgeMachine(engine::GameObject& badge, engine::GameObject& glow, engine::GameObject& dealer,
                               engine::GameObject& star) {
  // The states change scales and do not switch the markers on. The glow, chip and star are built
  // inactive, so whoever plays a state must also activate its object for anything to be seen.
  auto& a = badge.AddComponent<engine::Animator>();
  using C = engine::Animator::ConditionKind;
  engine::Ref<engine::GameObject> g(glow);
  a.AddState("Idle", 1, nullptr, true);
  // As t runs from 0 to 1 the scale goes 1, 1.08, 1, 0.92 and back to 1, so the loop joins without
  // a jump. No transition made here leads to this state.
  a.AddState("AvatarGlowAnim", 1.2f, [g](float t) {
    if (g) g->transform().SetLocalScale(Vector3::one() * (1 + 0.08f * std::sin(t * 6.2831853f)));
  }, true);
  a.AddState("Dealer", 0.35f, Pop(&dealer));
  a.AddState("Topper", 0.35f, Pop(&star));
  for (const char* trigger : {"Dealer", "Topper"}) a.AddTransition({.from = "", .to = trigger, .conditions = {{trigger, C::Trigger}}});
  // A pop is not looped; after one full run it returns to Idle by exit time, without a trigger.
  for (const char* popped : {"Dealer", "Topper"})
    a.AddTransition({.from = popped, .to = "Idle", .hasExitTime = true, .exitTime = 1});
  return a;
}
}  // namespace

// Wraps a builder that makes a complete badge under whatever parent it is given, so each badge
// gets objects and a machine of its own. The builder captures nothing, so the template does not
// depend on this call's locals.
engine::Template<> BadgeTemplate() {
  return engine::Template<>([](engine::Transform* parent) -> engine::GameObject& {
    auto& rt = Ui::Rect("Badge", *parent, {0.5f, 0.5f}, {0, 0}, {112, 140});
    auto& badge = rt.gameObject().AddComponent<AvatarUI>();
    auto& glow = Ui::Picture(Ui::Rect("Glow", rt, {0.5f, 0.5f}, {0, 18}, {150, 150}), "UI/glow.svg");
    glow.gameObject().SetActive(false);
    // The discs shrink in the order they are made: 104 for the ring, 92 for the border, 84 for the
    // picture. All are centred at (0, 18), so the ring shows 6 wide and the border 4 wide.
    auto& ring = Ui::Panel(Ui::Rect("Loader", rt, {0.5f, 0.5f}, {0, 18}, {104, 104}), Palette::Accent(), 52);
    ring.SetFilled(engine::UIImage::FillMethod::Radial360, engine::UIImage::RadialTop);
    ring.SetFillAmount(0);
    ring.raycastTarget = false;
    auto& border = Ui::Panel(Ui::Rect("Border", rt, {0.5f, 0.5f}, {0, 18}, {92, 92}), Palette::WindowEdge(), 46);
    border.raycastTarget = false;
    auto& picture = Ui::Panel(Ui::Rect("Avatar", rt, {0.5f, 0.5f}, {0, 18}, {84, 84}), Color::white(), 42);
    picture.raycastTarget = false;
    picture.preserveAspect = true;
    auto& plate = Ui::Rect("NamePlate", rt, {0.5f, 0.5f}, {0, -44}, {124, 30});
    Ui::Panel(plate, Color(0.04f, 0.08f, 0.2f, 0.85f), 15).raycastTarget = false;
    auto& name = Ui::Fit(Ui::Label(Ui::Fill("Name", plate, 2), "", 20, Palette::Text(), engine::TextAnchor::MiddleCenter, true), 12);
    auto& box = Ui::Rect("ScoreBox", rt, {0.5f, 0.5f}, {80, 10}, {60, 34});
    Ui::Panel(box, Palette::Accent(), 17).raycastTarget = false;
    auto& score = Ui::Label(Ui::Fill("Score", box), "----", 20, Palette::Backdrop(), engine::TextAnchor::MiddleCenter, true);
    auto& indicator = Ui::Panel(Ui::Rect("Border2", rt, {0.5f, 0.5f}, {0, 18}, {100, 100}), Color::clear(), 50);
    indicator.raycastTarget = false;
    auto& io = indicator.gameObject().AddComponent<engine::Outline>();
    io.effectColor = Palette::Positive();
    io.distance = {3, 3};
    indicator.gameObject().SetActive(false);
    auto& dealer = Ui::Picture(Ui::Rect("Dealer", rt, {0.5f, 0.5f}, {-42, 54}, {40, 40}), "CardTable/dealer_chip.svg");
    dealer.gameObject().SetActive(false);
    auto& star = Ui::Picture(Ui::Rect("Star", rt, {0.5f, 0.5f}, {40, 52}, {32, 32}), "UI/star_on.svg");
    star.gameObject().SetActive(false);
    badge.AvatarImage = &picture;
    badge.AvatarName = &name;
    badge.ScoreText = &score;
    badge.BorderImage = &border;
    // Beside the picture, below the top scorer's star; or under the name.
    badge.SidePanelPosition = {80, 10};
    // The name plate is 30 high and centred at -44, so it ends at -59, and a box 34 high centred
    // at -76 begins right there. The side position equals the one ScoreBox was built with.
    badge.TopDownPosition = {0, -76};
    auto& loader = rt.gameObject().AddComponent<AvatarLoader>();
    loader.loader = &ring;
    loader.Border2 = &indicator.gameObject();
    loader.Glow = &glow.gameObject();
    loader.Dealer = &dealer.gameObject();
    loader.StarImage = &star.gameObject();
    loader.anim = &BadgeMachine(rt.gameObject(), glow.gameObject(), dealer.gameObject(), star.gameObject());
    return rt.gameObject();
  });
}

BidPanel& BuildBidPanel(RectTransform& screen) {
  auto& w = Window(screen, "BidPanel", {560, 300});
  auto& root = *static_cast<RectTransform*>(w.parent());
  auto& panel = root.gameObject().AddComponent<BidPanel>();
  Ui::Label(Ui::Rect("Title", w, {0.5f, 1}, {0, -36}, {400, 44}), "YOUR CALL", 32, Palette::Accent(), engine::TextAnchor::MiddleCenter, true);
  auto& valueBox = Ui::Rect("BidBox", w, {0.5f, 1}, {0, -92}, {120, 56});
  Ui::Panel(valueBox, Palette::Backdrop(), 16).raycastTarget = false;
  panel.bidEditText = &Ui::Label(Ui::Fill("Bid", valueBox), "Nil", 34, Palette::Text(), engine::TextAnchor::MiddleCenter, true);
  auto& sliderRt = Ui::Rect("Slider", w, {0.5f, 0.5f}, {0, -10}, {380, 30});
  // The track keeps its raycast target while fill and handle give theirs up, so touches land on
  // the object that carries the Slider.
  Ui::Panel(sliderRt, Palette::Backdrop(), 15);
  auto& fill = Ui::Panel(Ui::Fill("Fill", sliderRt, 4), Palette::Neutral(), 11);
  fill.raycastTarget = false;
  auto& handle = Ui::Panel(Ui::Rect("Handle", sliderRt, {0, 0.5f}, {0, 0}, {40, 40}), Palette::Accent(), 20);
  handle.raycastTarget = false;
  auto& slider = sliderRt.gameObject().AddComponent<engine::Slider>();
  slider.fillRect = fill.rectTransform();
  slider.handleRect = handle.rectTransform();
  panel.m_BidSlider = &slider;
  auto& strip = Ui::Rect("Bidbits", w, {0.5f, 0.5f}, {0, -48}, {380, 26});
  panel.m_BidbitsHolder = &strip;
  auto& bit = Ui::Rect("Bidbit", strip, {0, 0.5f}, {0, 0}, {30, 26});
  Ui::Label(bit, "0", 18, Palette::MutedText(), engine::TextAnchor::MiddleCenter, true);
  panel.m_Bidbits = &bit;
  // No click handlers are attached to these four buttons here; wiring them is left to the panel,
  // which gets the references.
  panel.minusBtn = &Ui::SoundTextButton(w, "Minus", "-", {-240, -10}, {64, 64}, Palette::Neutral(), 30);
  panel.plusBtn = &Ui::SoundTextButton(w, "Plus", "+", {240, -10}, {64, 64}, Palette::Neutral(), 30);
  panel.hintBtn = &Ui::SoundTextButton(w, "Hint", "HINT", {-110, -100}, {170, 64}, Palette::Neutral(), 26);
  panel.confirmBtn = &Ui::SoundTextButton(w, "Confirm", "CALL", {110, -100}, {170, 64}, Palette::Positive(), 28);
  root.gameObject().SetActive(false);
  return panel;
}

BasicScoreBoard& BuildScoreBoard(RectTransform& screen) {
  auto& w = Window(screen, "ScoreBoard", {640, 560});
  auto& root = *static_cast<RectTransform*>(w.parent());
  auto& board = root.gameObject().AddComponent<BasicScoreBoard>();
  board.anim = &PanelMachine(root.gameObject(), "Forward", "Backward");
  auto& header = Ui::Rect("Header", w, {0.5f, 1}, {0, -62}, {600, 92});
  auto& names = Ui::Fill("Names", header);
  // The name cells, picture columns, row cells and totals all follow this order of seats. A value
  // placed in another order would land under the wrong head.
  const char* who[4] = {"YOU", "TOP", "LEFT", "RIGHT"};
  for (int i = 0; i < 4; ++i) Cell(names, who[i], -210 + 140.0f * i, 24, Palette::Accent()).SetText(who[i]);
  board.ScorerTextzHolder = &names.gameObject();
  // The same columns with the seats' pictures and names, once the game hands them in.
  auto& faces = Ui::Fill("Avatars", header);
  engine::Ref<AvatarUI>* columns[4] = {&board.ClientAvatar, &board.TopPlayerAvatar, &board.LeftPlayerAvatar, &board.RightPlayerAvatar};
  for (int i = 0; i < 4; ++i) *columns[i] = &HeaderBadge(faces, who[i], -210 + 140.0f * i);
  // Names and pictures lie over each other in the same header, so one of the two groups has to be
  // hidden.
  faces.gameObject().SetActive(false);
  board.ScorerAvatarHolder = &faces.gameObject();
  auto& view = Ui::Rect("Rows", w, {0.5f, 0.5f}, {0, 5}, {600, 290});
  auto& content = Ui::Rect("Content", view, {0.5f, 1}, {0, 0}, {600, 10});
  // With the pivot on the top edge, the content grows downwards as the fitter raises its height.
  // Rows of 44 with 6 between them take 244 for five and 294 for six, so the sixth no longer fits
  // the view's 290 and has to be scrolled to.
  content.SetPivot({0.5f, 1});
  auto& layout = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  layout.spacing = 6;
  auto& fitter = content.gameObject().AddComponent<engine::ContentSizeFitter>();
  fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
  scroll.content = &content;
  scroll.viewport = &view;
  scroll.horizontal = false;
  board.m_ScrollRect = &scroll;
  board.Content = &content;
  board.rowTemplate = engine::Template<>([](engine::Transform* parent) -> engine::GameObject& {
    auto& row = Ui::Rect("ScoreRow", *parent, {0.5f, 1}, {0, 0}, {600, 44});
    Ui::Panel(row, Color(1, 1, 1, 0.07f), 10).raycastTarget = false;
    auto& h = row.gameObject().AddComponent<BasicScoreHandler>();
    h.ClientScore = &Cell(row, "Client", -210, 26);
    h.TopScore = &Cell(row, "Top", -70, 26);
    h.LeftScore = &Cell(row, "Left", 70, 26);
    h.RightScore = &Cell(row, "Right", 210, 26);
    return row.gameObject();
  });
  auto& totals = Ui::Rect("Totals", w, {0.5f, 0}, {0, 130}, {600, 50});
  Ui::Panel(totals, Palette::Backdrop(), 14).raycastTarget = false;
  for (int i = 0; i < 4; ++i) board.TotalScores.push_back(&Cell(totals, std::string("Total") + who[i], -210 + 140.0f * i, 30, Palette::Accent()));
  board.ScoreBtn = &Ui::SoundTextButton(w, "Continue", "CONTINUE", {0, -220}, {260, 70}, Palette::Positive(), 28);
  root.gameObject().SetActive(false);
  return board;
}

BasicFinalScoreBoard& BuildFinalBoard(RectTransform& screen) {
  auto& w = Window(screen, "FinalScoreBoard", {640, 520});
  auto& root = *static_cast<RectTransform*>(w.parent());
  auto& board = root.gameObject().AddComponent<BasicFinalScoreBoard>();
  // This board shows on `Win` and hides on `hide`, in lower case, unlike the `Forward` and
  // `Backward` of the score, settings and rules panels. A lost match has a state of its own,
  // reached by `Lose`.
  board.anim = &PanelMachine(root.gameObject(), "Win", "hide");
  board.anim->AddState("Lost", 0.2f);
  board.anim->AddTransition({.from = "", .to = "Lost", .conditions = {{"Lose", engine::Animator::ConditionKind::Trigger}}});
  auto& glow = Ui::Rect("Glow", w, {0.5f, 1}, {0, -40}, {220, 220});
  board.win_glow1 = &Ui::Picture(Ui::Fill("WinGlow1", glow), "UI/glow.svg");
  board.win_glow2 = &Ui::Picture(Ui::Fill("WinGlow2", glow, 20), "UI/glow.svg");
  board.lose_glow = &Ui::Picture(Ui::Fill("LoseGlow", glow, 30), "UI/glow.svg");
  board.winimg = &Ui::Picture(Ui::Rect("Crown", w, {0.5f, 1}, {0, -40}, {110, 110}), Ui::Icons::Crown);
  board.looseimg = &Ui::Picture(Ui::Rect("Sad", w, {0.5f, 1}, {0, -40}, {100, 100}), "UI/face_sad.svg");
  // Which of the two shows is the concrete game's choice.
  board.winimg->gameObject().SetActive(false);
  board.looseimg->gameObject().SetActive(false);
  auto& effect = Ui::Rect("WinEffect", w, {0.5f, 1}, {0, -40}, {10, 10});
  auto& ps = effect.gameObject().AddComponent<engine::ParticleSystem>();
  board.winEffect = &ps;
  auto& row = Ui::Rect("Scores", w, {0.5f, 0.5f}, {0, -40}, {600, 60});
  const char* who[4] = {"YOU", "TOP", "LEFT", "RIGHT"};
  auto& labels = Ui::Rect("Who", w, {0.5f, 0.5f}, {0, 16}, {600, 40});
  for (int i = 0; i < 4; ++i) {
    Cell(labels, who[i], -210 + 140.0f * i, 22, Palette::MutedText()).SetText(who[i]);
    board.scores.push_back(&Cell(row, std::string("Score") + who[i], -210 + 140.0f * i, 34, Palette::Accent()));
  }
  // The handlers keep a Ref instead of a plain reference, so a click that arrives after the board
  // is destroyed does nothing.
  engine::Ref<BasicFinalScoreBoard> ref(board);
  Ui::SoundTextButton(w, "PlayAgain", "PLAY AGAIN", {120, -190}, {240, 76}, Palette::Positive(), 26).onClick.AddListener([ref] {
    if (ref) ref->LoadCurrentGameScene();
  });
  Ui::SoundTextButton(w, "MainMenu", "LOBBY", {-140, -190}, {200, 76}, Palette::Neutral(), 26).onClick.AddListener([ref] {
    if (ref) ref->LoadMainMenu();
  });
  root.gameObject().SetActive(false);
  return board;
}

BasicSettingsPanel& BuildSettingsPanel(RectTransform& screen, RulesPanel* rules) {
  auto& root = Ui::Fill("SettingsPanel", screen);
  // The shade is kept in a variable because it becomes a button as well: a tap on it calls
  // OnBlackBackgroundClicked. Window would not do here, since it returns just the inner rect.
  auto& shade = Ui::Shade(root);
  shade.gameObject().AddComponent<engine::ModalShade>();
  auto& panel = root.gameObject().AddComponent<BasicSettingsPanel>();
  panel.Rules = rules;
  auto& tapBeside = shade.gameObject().AddComponent<engine::Button>();
  engine::Ref<BasicSettingsPanel> ref(panel);
  tapBeside.onClick.AddListener([ref] {
    if (ref) ref->OnBlackBackgroundClicked();
  });
  panel.anim = &PanelMachine(root.gameObject(), "Forward", "Backward");
  auto& w = Ui::Rect("Window", root, {0.5f, 0.5f}, {0, 0}, {460, 470});
  Ui::Panel(w, Palette::Window(), 28);
  Ui::Label(Ui::Rect("Title", w, {0.5f, 1}, {0, -40}, {300, 50}), "SETTINGS", 32, Palette::Accent(), engine::TextAnchor::MiddleCenter, true);
  panel.CrossButton = &Ui::SoundPictureButton(w, "Cross", Ui::Icons::Close, {190, 195}, {56, 56});
  // Builds one labelled switch line and returns its component, which the scene object owns, so the
  // reference outlives the lambda. Off and On cover the same area and both are left active; the
  // ToggleSlider holds both and is told of each tap.
  auto toggle = [&](const std::string& name, const std::string& label, float y) -> ToggleSlider& {
    auto& line = Ui::Rect(name, w, {0.5f, 0.5f}, {0, y}, {380, 60});
    Ui::Label(Ui::Rect("Label", line, {0.5f, 0.5f}, {-80, 0}, {220, 50}), label, 28, Palette::Text(), engine::TextAnchor::MiddleLeft, true);
    auto& sw = Ui::Rect("Switch", line, {0.5f, 0.5f}, {130, 0}, {110, 50});
    auto& off = Ui::Panel(Ui::Fill("Off", sw), Palette::Negative(), 25);
    Ui::Label(Ui::Fill("Text", *off.rectTransform()), "OFF", 22, Palette::Text(), engine::TextAnchor::MiddleCenter, true);
    auto& on = Ui::Panel(Ui::Fill("On", sw), Palette::Positive(), 25);
    Ui::Label(Ui::Fill("Text", *on.rectTransform()), "ON", 22, Palette::Text(), engine::TextAnchor::MiddleCenter, true);
    auto& t = sw.gameObject().AddComponent<ToggleSlider>();
    t.m_OffState = &off.gameObject();
    t.m_OnState = &on.gameObject();
    engine::Ref<ToggleSlider> tr(t);
    sw.gameObject().AddComponent<engine::Button>().onClick.AddListener([tr] {
      if (tr) tr->OnToggleClicked();
    });
    return t;
  };
  panel.SoundToggle = &toggle("Sound", "SOUND", 100);
  panel.VibrationToggle = &toggle("Vibration", "VIBRATION", 30);
  panel.RestartButton = &Ui::SoundTextButton(w, "Restart", "RESTART", {-105, -70}, {190, 66}, Palette::Neutral(), 24);
  panel.RulesButton = &Ui::SoundTextButton(w, "Rules", "RULES", {105, -70}, {190, 66}, Palette::Neutral(), 24);
  panel.MainMenuButton = &Ui::SoundTextButton(w, "MainMenu", "MAIN MENU", {0, -160}, {300, 66}, Palette::Negative(), 24);
  root.gameObject().SetActive(false);
  return panel;
}

RulesPanel& BuildRulesPanel(RectTransform& screen, const std::string& rules) {
  auto& w = Window(screen, "RulesPanel", {720, 420});
  auto& root = *static_cast<RectTransform*>(w.parent());
  auto& panel = root.gameObject().AddComponent<RulesPanel>();
  panel.anim = &PanelMachine(root.gameObject(), "Forward", "Backward");
  Ui::Label(Ui::Rect("Title", w, {0.5f, 1}, {0, -44}, {400, 50}), "RULES", 32, Palette::Accent(), engine::TextAnchor::MiddleCenter, true);
  // The text box spans 114 down to -186 from the window's centre. The title above it ends at 141,
  // and the window's lower edge is at -210.
  auto& body = Ui::Label(Ui::Rect("Text", w, {0.5f, 0.5f}, {0, -36}, {640, 300}), rules, 24, Palette::Text(), engine::TextAnchor::UpperLeft);
  body.wrap = true;
  Ui::Fit(body, 14);
  engine::Ref<RulesPanel> ref(panel);
  Ui::SoundPictureButton(w, "Cross", Ui::Icons::Close, {320, 170}, {56, 56}).onClick.AddListener([ref] {
    if (ref) ref->HidePanel();
  });
  root.gameObject().SetActive(false);
  return panel;
}

BasicMessageBox& BuildMessageBox(RectTransform& parent, Vector2 at) {
  auto& rt = Ui::Rect("MessageBox", parent, {0.5f, 0.5f}, at, {300, 56});
  // With no shade and no raycast target, a shown message leaves the taps to whatever lies beneath
  // it.
  Ui::Panel(rt, Color(0.04f, 0.08f, 0.2f, 0.9f), 28).raycastTarget = false;
  auto& box = rt.gameObject().AddComponent<BasicMessageBox>();
  box.Message = &Ui::Fit(Ui::Label(Ui::Fill("Message", rt, 6), "", 26, Palette::Accent(), engine::TextAnchor::MiddleCenter, true), 14);
  rt.gameObject().SetActive(false);
  return box;
}

EmojiPanel& BuildEmojiPanel(RectTransform& screen, Vector2 buttonAt) {
  // The component and the open button sit on a host that is left active; the tray alone is hidden,
  // or the button would vanish along with it.
  auto& host = Ui::Rect("Emoji", screen, {0.5f, 0.5f}, buttonAt, {80, 80});
  auto& panel = host.gameObject().AddComponent<EmojiPanel>();
  auto& open = Ui::SoundPictureButton(host, "EmojiButton", "UI/face_smile.svg", {0, 0}, {72, 72});
  engine::Ref<EmojiPanel> ref(panel);
  open.onClick.AddListener([ref] {
    if (ref) ref->ShowPanel();
  });
  // Opens to the left of its button, growing out of it.
  auto& tray = Ui::Rect("Panel", host, {0.5f, 0.5f}, {-176, 0}, {272, 78});
  // The tray is 272 wide and centred at -176, so its right edge is at -40. Moving the pivot to
  // that edge changes what the anchored position refers to, so the position is set again to -40
  // and the tray stays in place.
  tray.SetPivot({1, 0.5f});
  tray.SetAnchoredPosition({-40, 0});
  Ui::Panel(tray, Palette::Window(), 24);
  panel.m_Panel = &tray;
  const char* faces[4] = {"UI/face_angry.svg", "UI/face_sad.svg", "UI/face_grin.svg", "CardTable/emoji_wink.svg"};
  // Pictures, fields and names run in step: Angry, Cry, Laugh, Wink. The chat bubbles below put
  // Wink before Laugh, so an index from one list must not be used in the other.
  engine::Ref<engine::Button>* slots[4] = {&panel.m_BtnAngry, &panel.m_BtnCry, &panel.m_BtnLaugh, &panel.m_BtnWink};
  const char* names[4] = {"Angry", "Cry", "Laugh", "Wink"};
  for (int i = 0; i < 4; ++i) *slots[i] = &Ui::SoundPictureButton(tray, names[i], faces[i], {-102 + 68.0f * i, 0}, {58, 58});
  tray.gameObject().SetActive(false);
  return panel;
}

ChatVisual& BuildChatBubbles(RectTransform& parent, Vector2 at) {
  auto& host = Ui::Rect("Chat", parent, {0.5f, 0.5f}, at, {100, 96});
  auto& visual = host.gameObject().AddComponent<ChatVisual>();
  const CardClips& clips = CardClips::Synthesized();
  // Sounds, pictures and names share the order Angry, Cry, Wink, Laugh, and the bubbles are pushed
  // in that order too, so index i means the same emoji in the clips and in the animator list.
  visual.m_EmojiAudioClips = {clips.emojiAngry, clips.emojiCry, clips.emojiWink, clips.emojiLaugh};
  const char* faces[4] = {"UI/face_angry.svg", "UI/face_sad.svg", "CardTable/emoji_wink.svg", "UI/face_grin.svg"};
  const char* names[4] = {"Angry", "Cry", "Wink", "Laugh"};
  for (int i = 0; i < 4; ++i) {
    auto& b = Ui::Fill(names[i], host);
    Ui::Picture(Ui::Fill("Bubble", b), "CardTable/chat_bubble.svg");
    Ui::Picture(Ui::Rect("Face", b, {0.5f, 0.5f}, {0, 10}, {60, 60}), faces[i]);
    b.gameObject().SetActive(false);
    visual.chatAnimators.push_back(&b);
  }
  return visual;
}

}  // namespace CardTable
