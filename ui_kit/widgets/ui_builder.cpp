/*
 * Assembles interface objects from engine components and returns references to them so that calls
 * can be nested. Rect and Fill create the object and place it; Panel, Label and Picture then add a
 * visual component to the rectangle they are given, and the button builders combine these steps.
 * The sound variants go one step further and create the rectangle themselves.
 */
#include "ui_kit/widgets/ui_builder.h"

#include "ui_kit/audio/button_sound.h"

#include "engine/core/game_object.h"
#include "engine/render/picture.h"
#include "engine/ui/notice.h"

namespace Ui {

// The cast is unchecked, so the object must have been created with a RectTransform, as Rect, Fill
// and RootCanvas do.
engine::RectTransform& AsRect(engine::GameObject& go) { return static_cast<engine::RectTransform&>(go.transform()); }

engine::Canvas& RootCanvas(const std::string& name, int sortingOrder, engine::Transform* parent) {
  auto& go = engine::GameObject::Create<engine::RectTransform>(name, parent);
  auto& canvas = go.AddComponent<engine::Canvas>();
  canvas.sortingOrder = sortingOrder;
  return canvas;
}

engine::RectTransform& Rect(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 position,
                            Vector2 size) {
  auto& rt = AsRect(engine::GameObject::Create<engine::RectTransform>(name, &parent));
  // Equal minimum and maximum anchors pin the rectangle to one point of the parent, so the size
  // delta is its whole size and does not change with the parent's.
  rt.SetAnchors(anchor, anchor);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return rt;
}

engine::RectTransform& Fill(const std::string& name, engine::Transform& parent, float inset) {
  auto& rt = AsRect(engine::GameObject::Create<engine::RectTransform>(name, &parent));
  rt.Stretch();
  // The maximum corner takes the negative inset because it moves inwards from the opposite side:
  // an inset of 8 leaves the rectangle 16 units narrower and lower than its parent.
  rt.SetOffsetMin({inset, inset});
  rt.SetOffsetMax({-inset, -inset});
  return rt;
}

engine::UIImage& Panel(engine::RectTransform& rect, Color color, float cornerRadius) {
  auto& image = rect.gameObject().AddComponent<engine::UIImage>();
  // With a radius of zero no sprite is set, and the image keeps just its colour.
  if (cornerRadius > 0) image.SetSprite(engine::Sprite::RoundedRectangle(cornerRadius));
  image.SetColor(color);
  return image;
}

engine::Text& Fit(engine::Text& text, int minSize) {
  text.bestFit = true;
  text.minFontSize = minSize;
  return text;
}

engine::UIImage& Shade(engine::Transform& window, Color color) {
  // Uses the default radius of zero, so the layer has square corners and covers the window to its
  // edges.
  auto& image = Panel(Fill("Shade", window), color);
  image.gameObject().AddComponent<engine::ModalShade>();
  return image;
}

engine::Text& Label(engine::RectTransform& rect, const std::string& text, int fontSize, Color color,
                    engine::TextAnchor alignment, bool bold) {
  auto& label = rect.gameObject().AddComponent<engine::Text>();
  label.SetText(text);
  label.fontSize = fontSize;
  label.SetColor(color);
  label.alignment = alignment;
  label.bold = bold;
  return label;
}

engine::Button& TextButton(engine::RectTransform& rect, const std::string& label, Color fill, int fontSize,
                           Color textColor) {
  Panel(rect, fill, 18);
  auto& button = rect.gameObject().AddComponent<engine::Button>();
  // The label gets its own child object, inset by 8 so the text keeps clear of the rounded border;
  // on a 200 x 80 button it has 184 x 64 to fit in.
  Label(Fill("Text", rect, 8), label, fontSize, textColor, engine::TextAnchor::MiddleCenter, true);
  return button;
}

engine::UIImage& Picture(engine::RectTransform& rect, std::string_view assetPath, bool touchable) {
  auto& image = rect.gameObject().AddComponent<engine::UIImage>();
  image.SetSprite(engine::LoadPicture(assetPath));
  image.preserveAspect = true;
  image.raycastTarget = touchable;
  return image;
}

engine::Button& PictureButton(engine::RectTransform& rect, std::string_view assetPath) {
  // The picture is made touchable here, since Picture's default would let presses pass through the
  // button.
  Picture(rect, assetPath, true);
  return rect.gameObject().AddComponent<engine::Button>();
}

engine::Button& SoundTextButton(engine::RectTransform& parent, const std::string& name, const std::string& label,
                                Vector2 at, Vector2 size, Color fill, int fontSize) {
  auto& rt = Rect(name, parent, {0.5f, 0.5f}, at, size);
  // The sound component goes on the same object as the button, so one press reaches both.
  rt.gameObject().AddComponent<ButtonSound>();
  return TextButton(rt, label, fill, fontSize);
}

engine::Button& SoundPictureButton(engine::RectTransform& parent, const std::string& name, std::string_view assetPath,
                                   Vector2 at, Vector2 size) {
  auto& rt = Rect(name, parent, {0.5f, 0.5f}, at, size);
  rt.gameObject().AddComponent<ButtonSound>();
  return PictureButton(rt, assetPath);
}

}  // namespace Ui
