// The theme menu of the ludo scene: a heading and a two-column list of theme entries, each a
// preview with a mark for its state.
#include "SubGames/ludo/ludo_scene.h"
#include "SubGames/ludo/ludo_theme.h"
#include "SubGames/ludo/ludo_ui_manager.h"
#include "engine/core/engine.h"
#include "engine/ui/layout.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/widgets/ui_builder.h"

namespace Ludo {

using engine::Color;
using engine::RectTransform;
using engine::Sprite;
using engine::Vector2;
using Ui::Palette;

namespace {

constexpr float kEntry = 280;
constexpr float kSpacing = 24;
constexpr float kPreview = 220;

// Places a tinted image relative to its parent's centre. It takes no raycasts, so a press on it is
// left to the entry's button.
engine::UIImage& Picture(const std::string& name, RectTransform& parent, Vector2 at, Vector2 size, Color tint) {
  auto& image = Ui::Panel(Ui::Rect(name, parent, {0.5f, 0.5f}, at, size), tint);
  image.raycastTarget = false;
  return image;
}

// A strip across the bottom of the preview naming the state.
void Badge(RectTransform& parent, const std::string& text, Color fill) {
  // The preview is centred at y 20 and is 220 high, so its lower edge is at 20 - 110 = -90. Adding
  // half the strip's height, 22, puts the strip's centre at -68 and its bottom flush with that
  // edge. The 20 has to match the preview position used in EntryTemplate.
  auto& strip = Ui::Rect("Badge", parent, {0.5f, 0.5f}, {0, 20 - kPreview / 2 + 22}, {kPreview, 44});
  Ui::Panel(strip, fill, 10).raycastTarget = false;
  Ui::Label(Ui::Fill("Text", strip), text, 24, Palette::Text(), engine::TextAnchor::MiddleCenter, true).raycastTarget = false;
}

// The state marks: each state's object holds its preview image and its badge.
RectTransform& StateMark(const std::string& name, RectTransform& entry) { return Ui::Fill(name, entry); }

// Loads the pictures once, outside the builder, so every entry made from the template shares the
// same sprites. An empty path gives a null sprite, which the header allows for the frame.
engine::Template<> EntryTemplate(const ThemeDefinition& def) {
  auto preview = LoadThemePicture(def.preview);
  auto board = LoadThemePicture(def.board);
  auto background = LoadThemePicture(def.gamePlayBg);
  auto frame = LoadThemePicture(def.boardBg);
  // Definitions from the parser always have a valid status, so LOCK is used only for one built
  // some other way.
  const auto status = ThemeStatusNamed(def.mThemeStatus).value_or(LudoTheme::ThemeStatus::LOCK);
  // Captures by value because the template outlives the definition it was made from, which belongs
  // to a temporary list in BuildThemeMenu.
  return engine::Template<>([def, preview, board, background, frame, status](engine::Transform* parent) -> engine::GameObject& {
    // The cast is unchecked, so the template must be instantiated under a RectTransform.
    auto& rt = Ui::Rect("Theme_" + def.mThemeCode, static_cast<RectTransform&>(*parent), {0.5f, 0.5f}, {0, 0},
                        {kEntry, kEntry});
    Ui::Panel(rt, Palette::Backdrop(), 22);
    rt.gameObject().AddComponent<ButtonSound>();
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    // Raised by 20 to leave room for the name: the preview spans y -90 to 130 within an entry
    // spanning -140 to 140.
    const Vector2 at = {0, 20};
    const Vector2 size = {kPreview, kPreview};

    auto& locked = StateMark("Lock", rt);
    // LudoTheme has no field for this darkened image, so its sprite is set only here and is not
    // refreshed by Start.
    Picture("Preview", locked, at, size, Color(0.4f, 0.4f, 0.45f, 1)).SetSprite(preview);
    Ui::Picture(Ui::Rect("Padlock", locked, {0.5f, 0.5f}, {0, 50}, {84, 98}), "Ludo/Art/padlock.svg");
    Badge(locked, "LOCKED", Color(0.25f, 0.25f, 0.3f, 0.95f));

    auto& video = StateMark("VideoLock", rt);
    auto& videoImage = Picture("Preview", video, at, size, Color::white());
    Picture("Play", video, {0, 40}, {84, 84}, Color(0, 0, 0, 0.55f)).SetSprite(Sprite::Circle());
    Ui::Picture(Ui::Rect("PlayMark", video, {0.5f, 0.5f}, {4, 40}, {52, 52}), "UI/play.svg");
    Badge(video, "WATCH AD", Palette::Neutral());

    auto& unlocked = StateMark("Unlock", rt);
    auto& unlockImage = Picture("Preview", unlocked, at, size, Color::white());
    Badge(unlocked, "TAP TO USE", Color(0, 0, 0, 0.55f));

    auto& selected = StateMark("Selected", rt);
    // As large as the whole entry and with the same corner value, 22, as the backdrop, so the
    // outline follows the entry's edge. The sprite is white so that the accent tint gives it its
    // colour.
    Picture("Highlight", selected, {0, 0}, {kEntry, kEntry}, Palette::Accent())
        .SetSprite(Sprite::RoundedRectangle(22, Color::clear(), Color::white(), 8));
    auto& selectedImage = Picture("Preview", selected, at, size, Color::white());
    Badge(selected, "SELECTED", Palette::Positive());

    // A child of the entry itself, not of a state mark, so the name stays visible in all four
    // states. It is centred at -140 + 24 = -116 and spans -134 to -98, just below the preview.
    auto& name = Ui::Label(Ui::Rect("Name", rt, {0.5f, 0.5f}, {0, -kEntry / 2 + 24}, {kEntry - 20, 36}), def.mThemeName, 28,
                           Palette::Text(), engine::TextAnchor::MiddleCenter, true);
    name.raycastTarget = false;

    auto& theme = rt.gameObject().AddComponent<LudoTheme>();
    theme.mThemeName = def.mThemeName;
    theme.mThemeCode = def.mThemeCode;
    theme.mThemeStatus = status;
    theme.themeImage = preview;
    theme.boardSprite = board;
    theme.gamePlayBgSprite = background;
    theme.boardBgSprite = frame;
    // The lock state is given as the mark object itself, but the other three as preview images
    // inside their marks. SetThemeStatus switches those images' parents, so each must remain a
    // direct child of its mark.
    theme.lockTheme = &locked.gameObject();
    theme.videoLockTheme = &videoImage;
    theme.unlockTheme = &unlockImage;
    theme.selectedTheme = &selectedImage;
    theme.themeText = &name;
    theme.button = &button;
    // Start assigns the same sprites again; setting them here gives the entry its pictures as soon
    // as it is built.
    for (auto* image : {&videoImage, &unlockImage, &selectedImage}) image->SetSprite(preview);
    // All four marks have been created by now, and this leaves only the one for the status active.
    // It must come after the references above are assigned, because null ones are skipped.
    theme.SetThemeStatus(status);
    return rt.gameObject();
  });
}

}  // namespace

void BuildThemeMenu(RectTransform& menu, LudoUiManager& ui) {
  // Laid out above the bottom banner advert.
  Ui::Label(Ui::Rect("Heading", menu, {0.5f, 0.5f}, {0, 550}, {600, 90}), "THEMES", 64, Palette::Accent(),
            engine::TextAnchor::MiddleCenter, true);
  // Room for two columns and three rows: 2 * 280 + 24 = 584 wide and 3 * 280 + 2 * 24 = 888 high.
  // Centred at y 40, it reaches up to 484, below the heading's lower edge at 505. A seventh theme
  // would need a fourth row, which this height does not include.
  auto& list = Ui::Rect("ThemeList", menu, {0.5f, 0.5f}, {0, 40}, {2 * kEntry + kSpacing, 3 * kEntry + 2 * kSpacing});
  auto& grid = list.gameObject().AddComponent<engine::GridLayoutGroup>();
  grid.cellSize = {kEntry, kEntry};
  grid.spacing = {kSpacing, kSpacing};
  grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 2;
  ui.themeListTran = &list;
  // Only templates are stored here, in authored order; no entry is created yet. The pictures are
  // loaded during this loop, and a second call would append the same templates again.
  for (const auto& def : LoadThemeDefinitions()) ui.themeTemplates.push_back(EntryTemplate(def));
}

}  // namespace Ludo
