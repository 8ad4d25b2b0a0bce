#pragma once
// Small builders for authoring screens in code with one look across the app. Positions are
// canvas units (720 x 1280 portrait reference), y up, relative to the anchor.

#include <string>
#include <string_view>

#include "engine/render/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace Ui {

using engine::Color;
using engine::Vector2;

struct Palette {
  static Color Backdrop() { return Color::Hex("#0B1633"); }
  static Color Window() { return Color::Hex("#1C2C5B"); }
  static Color WindowEdge() { return Color::Hex("#3A5BA8"); }
  static Color Accent() { return Color::Hex("#F5B82E"); }
  static Color Positive() { return Color::Hex("#2FA84F"); }
  static Color Negative() { return Color::Hex("#D64545"); }
  static Color Neutral() { return Color::Hex("#3F6FD8"); }
  static Color Text() { return Color::white(); }
  static Color MutedText() { return Color::Hex("#B8C4E6"); }
  static Color Shade() { return Color(0, 0, 0, 0.6f); }
};

// A root canvas of the app's reference resolution.
engine::Canvas& RootCanvas(const std::string& name, int sortingOrder, engine::Transform* parent = nullptr);

// A rectangle anchored at `anchor` (0..1 of the parent) with its centre at `position` from it.
engine::RectTransform& Rect(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 position,
                            Vector2 size);
// A rectangle filling its parent, inset by `inset` on every side.
engine::RectTransform& Fill(const std::string& name, engine::Transform& parent, float inset = 0);

engine::UIImage& Panel(engine::RectTransform& rect, Color color, float cornerRadius = 0);
// The dark layer named "Shade" under a modal window's contents, filling `window`, the window's
// root, which must itself fill the screen. It takes every touch beneath the window.
engine::UIImage& Shade(engine::Transform& window, Color color = Palette::Shade());
engine::Text& Label(engine::RectTransform& rect, const std::string& text, int fontSize, Color color = Palette::Text(),
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = false);
// Lets a label shrink, down to `minSize`, to stay inside its rectangle: names and titles of any
// length. Returns the label.
engine::Text& Fit(engine::Text& text, int minSize);
// A rounded button with a centred label (the label object is named "Text").
engine::Button& TextButton(engine::RectTransform& rect, const std::string& label, Color fill, int fontSize = 30,
                           Color textColor = Palette::Text());

// The app's one icon set and shared pictures, drawn in assets/UI/.
namespace Icons {
inline constexpr const char* Close = "UI/close.svg";
inline constexpr const char* Back = "UI/back.svg";
inline constexpr const char* Settings = "UI/gear.svg";
// The same gear on the round button the back arrow is drawn on, for a header without frames.
inline constexpr const char* SettingsButton = "UI/gear_button.svg";
inline constexpr const char* Coin = "UI/coin.svg";
inline constexpr const char* CoinStack = "UI/coin_stack.svg";
inline constexpr const char* Crown = "UI/crown.svg";
}  // namespace Icons

// A picture from the assets drawn over the rectangle at its own proportions; it takes no touches
// unless asked.
engine::UIImage& Picture(engine::RectTransform& rect, std::string_view assetPath, bool touchable = false);
// A button drawn as a picture (a close cross, a back arrow, a gear).
engine::Button& PictureButton(engine::RectTransform& rect, std::string_view assetPath);

// Buttons with the app's click sound, centred at `at` in `parent`: a text button, or a picture
// button drawn with one of the icons.
engine::Button& SoundTextButton(engine::RectTransform& parent, const std::string& name, const std::string& label,
                                Vector2 at, Vector2 size, Color fill, int fontSize = 30);
engine::Button& SoundPictureButton(engine::RectTransform& parent, const std::string& name, std::string_view assetPath,
                                   Vector2 at, Vector2 size);

engine::RectTransform& AsRect(engine::GameObject& go);

}  // namespace Ui
